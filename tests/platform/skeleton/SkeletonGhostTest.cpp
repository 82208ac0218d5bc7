// The ghost trail of a world skeleton: a copy each spawn interval while the object moves, at most the
// maximum (the oldest reused), each fading at the fade speed; switched off, the copies fade out; on the
// screen, the copies lie just behind the skeleton in the ghost colour and go with a disabled renderer.
#include <cmath>
#include <ostream>

#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGhost.h"
#include "tests/platform/render/RenderSceneTest.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"

namespace {

using namespace Spine;

constexpr const char* kBall = R"({
  "skins": [{"name": "default", "sprite": "ball"}],
  "animations": [{"name": "fly", "duration": 1}]
})";

class SkeletonGhostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteRegistry::Clear();
        SkeletonDataAsset::Clear();
        RegisterSolidSprite("ball", Color::white());  // one unit square, centred
        GameObject* go = GameObject::Create("Bomb");
        skeleton =
            go->AddComponent<SkeletonAnimation>(SkeletonDataAsset::RegisterJson("ball", Json::parse(kBall)));
        ghost = go->AddComponent<SkeletonGhost>();
        ghost->SetSpawnInterval(0.25f);
        ghost->SetFadeSpeed(0);
        ghost->Step(0);  // the trail notes where the object starts
    }
    void TearDown() override {
        SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
        EngineTest::TearDown();
    }
    /// Moves the object `dx` units right, then runs one trail step of `delta` seconds.
    void MoveAndStep(float dx, float delta = 0.125f) {
        skeleton->transform()->Translate({dx, 0, 0});
        ghost->Step(delta);
    }
    /// The centre x of each copy, oldest first.
    std::vector<float> CopyCentres() const {
        std::vector<float> out;
        for (const GhostCopy& copy : ghost->copies())
            out.push_back((copy.quads.at(0).corners[0].x + copy.quads.at(0).corners[2].x) / 2);
        return out;
    }
    SkeletonAnimation* skeleton = nullptr;
    SkeletonGhost* ghost = nullptr;
};

TEST_F(SkeletonGhostTest, AMovingObjectLeavesACopyEachIntervalWhereItWas) {
    for (int i = 0; i < 8; ++i)
        MoveAndStep(1);  // two steps per interval
    EXPECT_EQ(CopyCentres(), (std::vector<float>{2, 4, 6, 8}));
    const GhostCopy& first = ghost->copies().front();
    ASSERT_EQ(first.quads.size(), 1u);
    EXPECT_EQ(first.quads[0].sprite->name(), "ball");
    EXPECT_EQ(first.quads[0].corners[0], Vector3(1.5f, -0.5f, 0));
    EXPECT_EQ(first.quads[0].corners[2], Vector3(2.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(first.alpha, 128 / 255.0f);  // the default colour's alpha
}

TEST_F(SkeletonGhostTest, AtTheMaximumTheOldestCopyMakesRoom) {
    ghost->SetMaximumGhosts(3);
    for (int i = 0; i < 10; ++i)
        MoveAndStep(1);
    EXPECT_EQ(CopyCentres(), (std::vector<float>{6, 8, 10}));
    // Lowering the maximum drops the oldest at once; 0 leaves no copies at all.
    ghost->SetMaximumGhosts(1);
    EXPECT_EQ(CopyCentres(), (std::vector<float>{10}));
    ghost->SetMaximumGhosts(0);
    for (int i = 0; i < 4; ++i)
        MoveAndStep(1);
    EXPECT_TRUE(ghost->copies().empty());
}

TEST_F(SkeletonGhostTest, AnObjectStandingStillLeavesNoCopies) {
    for (int i = 0; i < 8; ++i)
        MoveAndStep(0);
    EXPECT_TRUE(ghost->copies().empty());
    // Moving within an interval counts at its end, even when the object stopped again before it.
    MoveAndStep(3);
    MoveAndStep(0);
    EXPECT_EQ(CopyCentres(), (std::vector<float>{3}));
}

struct FadeCase {
    const char* what;
    float fadeSpeed;
    float delta;
    int steps;    // steps after the copy was left
    float alpha;  // expected opacity, or -1: gone
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.what;
}

class GhostFadeTest : public SkeletonGhostTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(GhostFadeTest, ACopyFadesAtTheFadeSpeed) {
    const FadeCase& c = GetParam();
    ghost->SetColor({255, 255, 255, 255});
    MoveAndStep(1);
    MoveAndStep(0);  // the copy is left here, at full opacity
    ASSERT_EQ(ghost->copies().size(), 1u);
    ghost->SetFadeSpeed(c.fadeSpeed);
    ghost->SetGhostingEnabled(false);  // no more copies: only the fading shows
    for (int i = 0; i < c.steps; ++i)
        ghost->Step(c.delta);
    if (c.alpha < 0) {
        EXPECT_TRUE(ghost->copies().empty());
    } else {
        ASSERT_EQ(ghost->copies().size(), 1u);
        EXPECT_NEAR(ghost->copies()[0].alpha, c.alpha, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, GhostFadeTest,
                         ::testing::Values(FadeCase{"no_fade_keeps_it", 0, 0.125f, 50, 1},
                                           FadeCase{"a_quarter_each_step", 2, 0.125f, 2, 0.5625f},
                                           FadeCase{"sixty_frames_at_speed_one", 1, 1 / 60.0f, 60,
                                                    float(std::pow(59 / 60.0f, 60))},
                                           FadeCase{"gone_under_one_byte", 2, 0.125f, 20, -1},
                                           FadeCase{"a_step_past_the_whole_fade_ends_it", 10, 0.125f, 1, -1},
                                           FadeCase{"a_paused_game_holds_it", 10, 0, 30, 1}));

TEST_F(SkeletonGhostTest, SwitchedOffTheCopiesFadeOutAndNoNewOnesCome) {
    ghost->SetFadeSpeed(2);
    for (int i = 0; i < 4; ++i)
        MoveAndStep(1);
    ASSERT_EQ(ghost->copies().size(), 2u);
    ghost->SetGhostingEnabled(false);
    for (int i = 0; i < 40 && !ghost->copies().empty(); ++i)
        MoveAndStep(1);
    EXPECT_TRUE(ghost->copies().empty());
    // Switched on again, the trail starts from where the object is then.
    ghost->SetGhostingEnabled(true);
    MoveAndStep(5);
    EXPECT_TRUE(ghost->copies().empty());
    MoveAndStep(1);
    MoveAndStep(1);
    EXPECT_EQ(ghost->copies().size(), 1u);
}

TEST_F(SkeletonGhostTest, BadSettingsAreLoggedAndIgnored) {
    ghost->SetMaximumGhosts(4);
    ghost->SetFadeSpeed(3);
    ghost->SetSpawnInterval(0.5f);
    ghost->SetSpawnInterval(0);
    ghost->SetSpawnInterval(-1);
    ghost->SetSpawnInterval(std::nanf(""));
    ghost->SetMaximumGhosts(-1);
    ghost->SetFadeSpeed(-0.5f);
    ghost->SetFadeSpeed(INFINITY);
    EXPECT_EQ(ghost->spawnInterval(), 0.5f);
    EXPECT_EQ(ghost->maximumGhosts(), 4);
    EXPECT_EQ(ghost->fadeSpeed(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "SkeletonGhost: ignored"), 6);
}

TEST_F(SkeletonGhostTest, WithoutASkeletonTheTrailLeavesNothing) {
    auto* lone = GameObject::Create("Lone")->AddComponent<SkeletonGhost>();
    lone->Step(0);
    for (int i = 0; i < 4; ++i) {
        lone->transform()->Translate({1, 0, 0});
        lone->Step(0.25f);
    }
    EXPECT_TRUE(lone->copies().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------------------------------------------------
// On the screen

class SkeletonGhostDrawTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        SkeletonDataAsset::Clear();
        RegisterSolidSprite("ball", Color::white());
        MakeCamera();
        GameObject* go = GameObject::Create("Bomb");
        skeleton =
            go->AddComponent<SkeletonAnimation>(SkeletonDataAsset::RegisterJson("ball", Json::parse(kBall)));
        ghost = go->AddComponent<SkeletonGhost>();
        ghost->SetColor({0, 0, 255, 255});
        ghost->SetFadeSpeed(0);
        ghost->SetSpawnInterval(0.25f);
    }
    void TearDown() override {
        SkeletonDataAsset::Clear();
        RenderSceneTest::TearDown();
    }
    /// Frames that hop the object half a unit right every third of a second, `hops` times: with copies
    /// every quarter of a second, each hop leaves one copy where it landed.
    void FlyTo(int hops) {
        Engine::Frame();
        for (int x = 1; x <= hops; ++x) {
            skeleton->transform()->SetPosition({float(x) * 0.5f, 0, 0});
            Engine::Frames(20);
        }
    }
    SkeletonAnimation* skeleton = nullptr;
    SkeletonGhost* ghost = nullptr;
    Rgba clear = Bytes(Renderer::DefaultClearColor);
};

TEST_F(SkeletonGhostDrawTest, TheCopiesLieJustBehindTheSkeletonInTheGhostColour) {
    // A green leaf one order below the skeleton: the copies cover it, the skeleton covers the copies.
    GameObject* leaf = GameObject::Create("Leaf");
    auto* sprite = leaf->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create("green", Texture::Create(400, 100, Color(0, 1, 0))));
    sprite->SetSortingOrder(-1);
    leaf->transform()->SetPosition({1, 0, 0});
    FlyTo(3);  // copies at 0.5, 1.0 and 1.5, the skeleton at 1.5
    EXPECT_EQ(ghost->copies().size(), 3u);
    EXPECT_EQ(AtWorld(1.5f, 0), kWhite);
    EXPECT_EQ(AtWorld(0.9f, 0), kBlue);     // the newer copy, under the skeleton's left edge
    EXPECT_EQ(AtWorld(0.2f, 0.2f), kBlue);  // the older copy
    EXPECT_EQ(AtWorld(-0.2f, 0), kGreen);   // the leaf where no copy covers it
    EXPECT_EQ(AtWorld(2.7f, 0), kGreen);

    // A disabled mesh renderer hides the skeleton and its copies.
    skeleton->GetComponent<MeshRenderer>()->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(AtWorld(1.5f, 0), kGreen);
    EXPECT_EQ(AtWorld(0.2f, 0.2f), kGreen);
}

TEST_F(SkeletonGhostDrawTest, ACopyKeepsThePoseDrawnWhenItWasLeft) {
    // The skeleton grows after the first copy: the copy keeps the smaller size.
    FlyTo(2);
    ASSERT_FALSE(ghost->copies().empty());
    skeleton->skeleton()->SetScaleY(3);
    ghost->SetGhostingEnabled(false);
    skeleton->transform()->SetPosition({3, 0, 0});
    Engine::Frame();
    EXPECT_EQ(AtWorld(3, 1.3f), kWhite);
    EXPECT_EQ(AtWorld(0.5f, 0.3f), kBlue);
    EXPECT_EQ(AtWorld(0.5f, 0.7f), clear);
}

}  // namespace
