// A pooled skeleton plays its animation each time it comes out of the pool, from the start, unless it is
// told not to; one without a helper says so and plays nothing.
#include <string>

#include "core/animation/SpineUtils.h"
#include "core/components/RoutineRunner.h"
#include "framework/pool/SpinePooling.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/core/animation/SpineUtilsTestSupport.h"
#include "tests/framework/pool/PoolFixture.h"

namespace pooltest {
namespace {

using QuorrinUlts::SpinePooling;

// One row of the test table. name becomes the test's suffix, and the two flags decide how the
// prefab built in SetUp is configured.
struct TemplateCase {
    const char* name;
    bool autoPlay;
    bool withHelper;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinePoolingTest : public PoolTest, public ::testing::WithParamInterface<TemplateCase> {
protected:
    // The sprites and the skeleton data are registered before the prefab, because the prefab's
    // factory needs hero. The table and the pool manager come last, since the table refers to the
    // prefab by its path.
    void SetUp() override {
        PoolTest::SetUp();
        SpriteRegistry::Clear();
        Spine::SkeletonDataAsset::Clear();
        for (const char* name : {"body", "body_gold", "hat_red", "hat_blue"})
            RegisterSolidSprite(name, Color::white());
        auto hero = Spine::SkeletonDataAsset::RegisterJson("utils_hero", Json::parse(spinetest::kHero));
        GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        const TemplateCase c = GetParam();
        // The factory captures hero and c by value because both are locals of SetUp, while the
        // factory can still be called from the test body.
        Prefabs::Register("Pool/SpineBurst", [hero, c](GameObject& root) {
            root.AddComponent<Spine::SkeletonAnimation>(hero);
            auto* utils = root.AddComponent<QuorrinUlts::SpineUtils>();
            auto* pooled = root.AddComponent<SpinePooling>();
            // The SpineUtils component is on the object in both cases. What the WithoutHelper case
            // leaves out is the reference to it, so the pooled item has to do without a helper
            // that sits right beside it.
            if (c.withHelper) pooled->SetSpineUtils(utils);
            pooled->SetNameAnim("intro");
            pooled->SetLoop(false);
            pooled->SetAutoPlay(c.autoPlay);
        });
        WriteTable(
            R"({"Serializers": [{"key": "VfxFruit", "ItemPooling": {"resourcePaths": ["Pool/SpineBurst"]}}]})");
        pool = MakeManager();
        parent = MakeParent("Board");
    }
    void TearDown() override {
        PoolTest::TearDown();
        Spine::SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
    }
    // Null when the pool gives nothing and also when it gives another kind of item, so the test's
    // ASSERT_NE covers both.
    SpinePooling* Take() {
        return dynamic_cast<SpinePooling*>(pool->GetObject(ePoolKey::VfxFruit, parent->transform()));
    }
    // The entry on track 0, or null when there is no skeleton, no animation state or nothing
    // playing.
    static Spine::TrackEntryPtr Playing(SpinePooling* item) {
        auto* skeleton = item->GetComponent<Spine::SkeletonAnimation>();
        return skeleton && skeleton->animationState() ? skeleton->animationState()->GetCurrent(0) : nullptr;
    }
    PoolingManager* pool = nullptr;
    GameObject* parent = nullptr;
};

TEST_P(SpinePoolingTest, EachTakePlaysTheAnimationFromItsStartWhenAutoPlayIsOn) {
    const TemplateCase c = GetParam();
    const bool plays = c.autoPlay && c.withHelper;
    SpinePooling* item = Take();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->NameAnim(), "intro");
    EXPECT_FALSE(item->Loop());
    EXPECT_EQ(item->AutoPlay(), c.autoPlay);
    EXPECT_TRUE(item->AutoDisable());
    Engine::Frames(20);
    Spine::TrackEntryPtr first = Playing(item);
    EXPECT_EQ(first != nullptr, plays);
    if (first) {
        EXPECT_EQ(first->animation()->name, "intro");
        EXPECT_FALSE(first->loop());
        // Twenty frames at 60 per second put the track at about 0.333 s.
        EXPECT_NEAR(first->trackTime(), 20 / 60.0f, 1e-4f);
    }

    item->Disable();
    EXPECT_TRUE(item->IsInPool());
    EXPECT_EQ(Take(), item) << "the same object comes out again";
    Engine::Frames(5);
    Spine::TrackEntryPtr second = Playing(item);
    EXPECT_EQ(second != nullptr, plays);
    if (second) {
        // A new entry shows that the animation was started again. Had the first one gone on, its
        // time would be at least 25 / 60 and not 5 / 60.
        EXPECT_NE(second, first);
        EXPECT_NEAR(second->trackTime(), 5 / 60.0f, 1e-4f) << "played again from its start";
    }
    const int missing = log.Count(LogLevel::Error, "has no SpineUtils");
    // Two takes with autoplay on and no helper give two errors, one for each take. With autoplay
    // off the helper is not asked for, so nothing is logged.
    EXPECT_EQ(missing, c.autoPlay && !c.withHelper ? 2 : 0);
    EXPECT_EQ(log.Count(LogLevel::Error), missing);
}

INSTANTIATE_TEST_SUITE_P(Templates, SpinePoolingTest,
                         ::testing::Values(TemplateCase{"AutoPlay", true, true},
                                           TemplateCase{"AutoPlayOff", false, true},
                                           TemplateCase{"WithoutHelper", true, false}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, so the names in the table have no spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pooltest
