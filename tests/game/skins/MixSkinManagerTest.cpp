// Playing animations on world skeletons through the manager: a one-shot calls its completion once, a loop
// at every cycle, the start callback once; a missing name logs "<name> is null" and calls nothing; a call
// on an inactive skeleton is dropped for good; a call on a skeleton not yet built waits for it, and one
// whose skeleton is destroyed meanwhile never runs. The bomb's own call ends once.
#include <gtest/gtest.h>

#include "game/art/GameArt.h"
#include "game/content/GameContent.h"
#include "game/skins/MixSkinManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using LoomkitSample::GamePlay::MixSkinManager;

// At 60 frames a second pop takes 30 frames and idle 15. Nothing here starts an animation by
// itself, so track 0 of a fresh skeleton is empty until the manager fills it, and several tests
// read an empty track as "the call did nothing".
constexpr const char* kData = R"({"skins": [], "animations": [
    {"name": "pop", "duration": 0.5}, {"name": "idle", "duration": 0.25}]})";

class MixSkinManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        // The result of FromJson is dereferenced straight away, so kData has to stay valid
        // skeleton JSON.
        _asset = Spine::SkeletonDataAsset::Register(
            "mix_test", *Spine::SkeletonData::FromJson(Json::parse(kData), error));
        manager = GameObject::Create("Managers")->AddComponent<MixSkinManager>();
    }
    void TearDown() override {
        // The engine side goes down first and the asset registry is emptied last, the reverse of
        // SetUp. The registry is static, so without the Clear "mix_test" would stay registered for
        // the next test.
        EngineTest::TearDown();
        Spine::SkeletonDataAsset::Clear();
    }
    /// An active world skeleton of the test data (built at once).
    Spine::SkeletonAnimation* MakeSkeleton(const std::string& name = "Skeleton") {
        return GameObject::Create(name)->AddComponent<Spine::SkeletonAnimation>(_asset);
    }
    static void RunSeconds(float seconds) {
        // Seconds become whole frames of 1/60 s by rounding, not truncation, so an inexact float
        // product does not lose a frame: 0.45 s gives 27 frames and 0.66 s (39.6) gives 40.
        const int frames = int(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            Engine::Frame();
    }

    MixSkinManager* manager = nullptr;
    Spine::SkeletonDataAssetPtr _asset;
};

TEST_F(MixSkinManagerTest, ACompletionCallbackRunsOnceForAOneShotAndEachCycleForALoop) {
    struct Case {
        const char* name;
        bool loop;
        float timeScale;
        float seconds;
        // Whole cycles that fit into the run. Idle for 1.05 s at scale 1 makes 1.05 / 0.25 = 4.2,
        // so 4; at scale 0.5 a cycle lasts 0.5 s, so 2. Pop at scale 2 ends after 0.25 s, inside
        // its 0.3 s. The times keep clear of cycle boundaries, so one frame of rounding does not
        // change a count.
        int completions;
    };
    // pop lasts 0.5 s and idle 0.25 s (at time scale 1).
    for (Case c :
         {Case{"pop", false, 1, 0.45f, 0}, Case{"pop", false, 1, 2.0f, 1}, Case{"pop", false, 2, 0.3f, 1},
          Case{"idle", true, 1, 1.05f, 4}, Case{"idle", true, 0.5f, 1.05f, 2}}) {
        SCOPED_TRACE(std::string(c.name) + (c.loop ? " looping" : "") + " x" + std::to_string(c.timeScale) +
                     " for " + std::to_string(c.seconds) + " s");
        Spine::SkeletonAnimation* skeleton = MakeSkeleton();
        int completions = 0, starts = 0;
        manager->SetAnimation(
            skeleton, c.name, c.loop, c.timeScale, [&] { ++completions; }, [&] { ++starts; });
        // Read before any frame has run, so a call that was put off to the next frame would fail
        // here.
        Spine::TrackEntryPtr entry = skeleton->animationState()->GetCurrent(0);
        ASSERT_NE(entry, nullptr) << "an already built skeleton plays at the call";
        EXPECT_EQ(entry->animation()->name, c.name);
        EXPECT_EQ(entry->loop(), c.loop);
        EXPECT_FLOAT_EQ(entry->timeScale(), c.timeScale);
        RunSeconds(c.seconds);
        EXPECT_EQ(completions, c.completions);
        // Also 1 for the loops: a new cycle completes the entry again but does not start it again.
        EXPECT_EQ(starts, 1);
        Object::Destroy(skeleton->gameObject());
    }
}

TEST_F(MixSkinManagerTest, EmptyCallbacksAreAllowed) {
    Spine::SkeletonAnimation* skeleton = MakeSkeleton();
    manager->SetAnimation(skeleton, "pop", false, 1, nullptr, nullptr);
    RunSeconds(1);
    // A finished one-shot stays the current entry of track 0, which is why it can still be asked
    // here, after twice its length.
    EXPECT_TRUE(skeleton->animationState()->GetCurrent(0)->isComplete());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MixSkinManagerTest, AMissingAnimationLogsItsNameAndCallsNothing) {
    Spine::SkeletonAnimation* skeleton = MakeSkeleton();
    int calls = 0;
    manager->SetAnimation(
        skeleton, "jump", false, 1, [&] { ++calls; }, [&] { ++calls; });
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    // The whole list of errors is compared, so a second log from the same call would fail as well.
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"jump is null"});
    EXPECT_EQ(skeleton->animationState()->GetCurrent(0), nullptr);

    log.Clear();
    // The duration query answers 0 for a missing name and logs the same line as SetAnimation. The
    // log was cleared just before, so the line found next can come only from this query.
    EXPECT_EQ(MixSkinManager::GetTimeDurationOfAnimation(skeleton, "jump"), 0.0f);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"jump is null"});
    EXPECT_FLOAT_EQ(MixSkinManager::GetTimeDurationOfAnimation(skeleton, "pop"), 0.5f);
    EXPECT_TRUE(MixSkinManager::HasAnimation(skeleton, "idle"));
    EXPECT_FALSE(MixSkinManager::HasAnimation(skeleton, "jump"));
    // The cast says which kind of skeleton is meant, which a bare nullptr cannot. A null skeleton
    // simply has no animations.
    EXPECT_FALSE(MixSkinManager::HasAnimation(static_cast<Spine::SkeletonAnimation*>(nullptr), "pop"));
}

TEST_F(MixSkinManagerTest, ACallOnAnInactiveSkeletonIsDroppedForGood) {
    Spine::SkeletonAnimation* skeleton = MakeSkeleton();
    skeleton->gameObject()->SetActive(false);
    int calls = 0;
    manager->SetAnimation(
        skeleton, "pop", false, 1, [&] { ++calls; }, [&] { ++calls; });
    // Frames pass both while the object is hidden and after it is shown, so a call that merely
    // waited for the object to become active would play in the second run and be caught.
    RunSeconds(0.2f);
    skeleton->gameObject()->SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(skeleton->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "dropped without a log";
}

TEST_F(MixSkinManagerTest, ACallWaitsForTheSkeletonToBeBuilt) {
    // An active skeleton without data stays unbuilt until its asset comes.
    auto* skeleton = GameObject::Create("Late")->AddComponent<Spine::SkeletonAnimation>();
    // A null animation state is what "not yet built" means to these tests; the call below has
    // nothing to play on.
    ASSERT_EQ(skeleton->animationState(), nullptr);
    int completions = 0;
    manager->SetAnimation(
        skeleton, "pop", false, 1, [&] { ++completions; }, nullptr);
    RunSeconds(1);
    EXPECT_EQ(completions, 0);
    skeleton->SetSkeletonDataAsset(_asset);
    skeleton->Initialize(false);
    // The waiting call looks again once per frame, so one frame after the build is enough for pop
    // to be on track 0. The completion then comes 0.5 s later, within the second run.
    Engine::Frame();
    ASSERT_NE(skeleton->animationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->animationState()->GetCurrent(0)->animation()->name, "pop");
    RunSeconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(MixSkinManagerTest, ASkeletonDestroyedWhileItsCallWaitsNeverRunsIt) {
    auto* skeleton = GameObject::Create("Late")->AddComponent<Spine::SkeletonAnimation>();
    int calls = 0;
    manager->SetAnimation(
        skeleton, "pop", false, 1, [&] { ++calls; }, [&] { ++calls; });
    // This frame lets the wait get under way before its skeleton goes, so the destruction meets a
    // call that is really pending.
    Engine::Frame();
    Object::Destroy(skeleton->gameObject());
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
    log.Clear();
    // A null skeleton is refused inside the call, with one log and no frame needed, unlike a
    // skeleton that is destroyed later, whose call just ends.
    manager->SetAnimation(static_cast<Spine::SkeletonAnimation*>(nullptr), "pop", false, 1, nullptr, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "needs a skeleton"), 1);
}

TEST_F(MixSkinManagerTest, PendingCallsEndWithTheManagersObject) {
    auto* skeleton = GameObject::Create("Late")->AddComponent<Spine::SkeletonAnimation>();
    int completions = 0;
    manager->SetAnimation(
        skeleton, "pop", false, 1, [&] { ++completions; }, nullptr);
    // The wait lives on the manager's object, so hiding that object ends it. The skeleton is built
    // only afterwards; a wait that had survived would find it and play pop.
    manager->gameObject()->SetActive(false);
    skeleton->SetSkeletonDataAsset(_asset);
    skeleton->Initialize(false);
    RunSeconds(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(skeleton->animationState()->GetCurrent(0), nullptr);
}

TEST_F(MixSkinManagerTest, TheBombsOneShotEndsOnceAfterItsFlight) {
    // The art is registered before the bomb is built, so that its skeleton can be ready when the
    // call comes.
    LoomkitSample::Art::RegisterGameArt();
    Spine::SkeletonAnimation* bomb = LoomkitSample::Content::BuildBomb(nullptr);
    bomb->gameObject()->SetActive(true);  // as the booster shows it just before the call
    int ends = 0;
    manager->SetAnimation(
        bomb, "animation", false, 1, [&] { ++ends; }, nullptr);
    // 40 frames without an end, then 12 more with exactly one: the clip has to finish between
    // about 0.67 s and 0.87 s. The last two seconds show that the end is not reported again.
    RunSeconds(0.66f);
    EXPECT_EQ(ends, 0) << "the bomb is still flying";
    RunSeconds(0.2f);
    EXPECT_EQ(ends, 1);
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
