// The world and UI skeleton components in a running engine: readiness after the creation hook, the bomb's
// one-shot animation, the merge effect starting on every enable, update modes and the UI freeze, the
// component's speed, skins and scale in what is drawn, damaged data, and listeners that rebuild the
// component while it reports.
#include <limits>

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Spine;

// The skeleton these tests share, registered as "hero" before each test and turned into live state
// when a component is created on an active object. A skin without a slot fills the first one, so
// default and red both dress body while cap dresses hat, one unit higher. Tests then choose
// animations or skins, run frames of 1/60 s, and read back track times, listener calls, the draw
// list and the log. The times are picked to fall on frames: 0.7 s is 42 frames, 0.5 s is 30 and
// the step event comes 15 frames in.
constexpr const char* kHero = R"({
  "slots": [{"name": "body"}, {"name": "hat", "y": 1}],
  "skins": [{"name": "default", "sprite": "body"},
            {"name": "cap", "slot": "hat", "sprite": "cap"},
            {"name": "red", "sprite": "body_red"}],
  "animations": [
    {"name": "idle", "duration": 1, "events": [{"name": "step", "time": 0.25}]},
    {"name": "animation", "duration": 0.7},
    {"name": "vfx", "duration": 0.5}
  ]
})";

class SkeletonComponentTest : public EngineTest {
protected:
    // Both registries are static and outlive a test, so they are emptied before being filled; a
    // sprite left behind by an earlier test could otherwise hide one that is missing here.
    void SetUp() override {
        EngineTest::SetUp();
        SpriteRegistry::Clear();
        SkeletonDataAsset::Clear();
        for (const char* name : {"body", "cap", "body_red"})
            RegisterSolidSprite(name, Color::white());
        hero = SkeletonDataAsset::RegisterJson("hero", Json::parse(kHero));
    }
    // Undoes SetUp in reverse: the registries are emptied before the base class tears down.
    void TearDown() override {
        SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
        EngineTest::TearDown();
    }
    // On an active object the component is built and enabled inside AddComponent, so the returned
    // pointer already has its state. Under an inactive parent it stays unbuilt until that parent
    // is activated.
    SkeletonAnimation* MakeWorld(const char* name = "Hero", Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<SkeletonAnimation>(hero);
    }
    /// The sprite names of what the component draws, back to front.
    static std::vector<std::string> Drawn(const SkeletonPlayer& s) {
        // Reads the sprite of each item without a null check, relying on the draw list leaving out
        // slots whose sprite is not registered.
        std::vector<std::string> out;
        for (const SkeletonDrawItem& item : s.drawList())
            out.push_back(item.sprite->name());
        return out;
    }
    SkeletonDataAssetPtr hero;
};

TEST_F(SkeletonComponentTest, TheStateExistsOnceTheCreationHookHasRun) {
    GameObject* holder = GameObject::Create("Holder");
    // Deactivated before anything is added below it, so AddComponent attaches both components
    // without running their creation hook.
    holder->SetActive(false);
    SkeletonAnimation* world = MakeWorld("Hero", holder->transform());
    GameObject* canvas = UIObject::Create("Canvas", holder->transform());
    canvas->AddComponent<Canvas>();
    auto* ui = UIObject::Create("Badge", canvas->transform())->AddComponent<SkeletonGraphic>(hero);
    // Both kinds are checked through their common base SkeletonPlayer. Before creation the getters
    // give null and HasAnimation answers false, so callers may ask early.
    for (SkeletonPlayer* s : std::vector<SkeletonPlayer*>{world, ui}) {
        EXPECT_FALSE(s->valid());
        EXPECT_EQ(s->animationState(), nullptr);
        EXPECT_EQ(s->skeleton(), nullptr);
        EXPECT_FALSE(s->HasAnimation("idle"));
    }
    // The creation hook also adds the renderer, so it must be absent here and present after
    // activation.
    EXPECT_EQ(world->GetComponent<MeshRenderer>(), nullptr);

    // Activation runs the pending hooks at once: the checks below pass with no frame in between,
    // and the draw list is already filled.
    holder->SetActive(true);
    for (SkeletonPlayer* s : std::vector<SkeletonPlayer*>{world, ui}) {
        EXPECT_TRUE(s->valid());
        EXPECT_NE(s->animationState(), nullptr);
        EXPECT_TRUE(s->HasAnimation("idle"));
        EXPECT_FALSE(s->HasAnimation("run"));
        EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body"}));
    }
    EXPECT_NE(world->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(world->TypeName(), "Spine.Unity.SkeletonAnimation");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SkeletonComponentTest, WithoutAnAssetItWaitsQuietlyUntilInitialised) {
    // The object is active, so the hook does run here; having no asset is not an error until
    // Initialize is called explicitly.
    auto* s = GameObject::Create("Later")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(s->valid());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    s->Initialize(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Later' has no skeleton data asset"), 1);

    // Setting the asset is followed by an explicit Initialize, which does the building.
    s->SetSkeletonDataAsset(hero);
    s->Initialize(false);
    ASSERT_TRUE(s->valid());
    AnimationState* first = s->animationState();
    // Without the force flag a built component keeps its state, so the pointer stays the same;
    // passing true rebuilds it.
    s->Initialize(false);
    EXPECT_EQ(s->animationState(), first);
    s->Initialize(true);
    EXPECT_TRUE(s->valid());
    // Clear returns the component to the unbuilt condition: not valid, no state and nothing to
    // draw.
    s->Clear();
    EXPECT_FALSE(s->valid());
    EXPECT_EQ(s->animationState(), nullptr);
    EXPECT_TRUE(s->drawList().empty());
}

TEST_F(SkeletonComponentTest, TheBombPlaysItsAnimationOnceAndIsHiddenWhenItCompletes) {
    SkeletonAnimation* bomb = MakeWorld("Bomb");
    ASSERT_TRUE(bomb->HasAnimation("animation"));
    int completions = 0;
    TrackEntryPtr entry = bomb->animationState()->SetAnimation(0, "animation", false);
    // The listener hides the object from inside the state's own update, so the state must survive
    // being disabled while it reports.
    entry->onComplete().AddListener([&](TrackEntry*) {
        ++completions;
        bomb->gameObject()->SetActive(false);
    });
    // 41 frames of 1/60 s give 0.683 s, just short of 0.7 s; the 42nd reaches the end, which pins
    // the completion to a single frame.
    Engine::Frames(41);  // 0.683 s
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
    Engine::Frame();  // 0.7 s
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(completions, 1);
    // No starting animation is set, so enabling the object again does not replay the bomb, and a
    // full second later the count is still one.
    bomb->gameObject()->SetActive(true);
    Engine::Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonComponentTest, TheStartingAnimationPlaysFromItsStartAtEveryEnable) {
    GameObject* go = GameObject::Create("Merge");
    // Kept inactive so that the starting animation is already set when the component is first
    // built and enabled.
    go->SetActive(false);
    auto* effect = go->AddComponent<SkeletonAnimation>(hero);
    effect->SetStartingAnimation("vfx", false);
    go->SetActive(true);
    StateRecorder rec(*effect->animationState());
    TrackEntryPtr first = effect->animationState()->GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animation()->name, "vfx");
    // 40 frames are 0.667 s, enough to pass the 0.5 s end. The entry completes but does not end,
    // because a finished animation stays on its track until it is replaced.
    Engine::Frames(40);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"start vfx", "complete vfx"}));

    go->SetActive(false);
    Engine::Frames(10);
    go->SetActive(true);
    // Enabling puts a new entry on the track with its time at zero rather than resuming the old
    // one.
    TrackEntryPtr second = effect->animationState()->GetCurrent(0);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->trackTime(), 0.0f);
    Engine::Frames(40);
    // The end belongs to the first entry, replaced at this enable; it is reported after the start
    // of the new one.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"start vfx", "end vfx", "complete vfx"}));

    // Rebuilt while it plays, it starts over at once; an unknown starting animation is logged.
    effect->Initialize(true);
    EXPECT_EQ(effect->animationState()->GetCurrent(0)->animation()->name, "vfx");
    // The component is live, so the name is looked up at once and the error is logged without
    // waiting for the next enable.
    effect->SetStartingAnimation("nope", true);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no animation 'nope'"), 1);
}

TEST_F(SkeletonComponentTest, AStartingAnimationSetOnAPlayingComponentPlaysAtOnce) {
    SkeletonAnimation* s = MakeWorld();  // built and enabled inside AddComponent, before any setting
    EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
    s->SetStartingAnimation("idle", true);
    TrackEntryPtr idle = s->animationState()->GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animation()->name, "idle");
    Engine::Frames(5);
    s->SetStartingAnimation("idle", true);  // already playing so: it goes on
    EXPECT_EQ(s->animationState()->GetCurrent(0), idle);
    // The same name with another loop flag counts as a different request, so a new entry replaces
    // the running one.
    s->SetStartingAnimation("idle", false);
    EXPECT_NE(s->animationState()->GetCurrent(0), idle);
}

// One row of the mode table: the update mode and which of the three observable effects it should
// let through.
struct ModeCase {
    UpdateMode mode;
    bool timePasses, events, redraws;
};

// Supplies the test name suffixes too, so each string must be unique and made of letters, digits
// or underscores, as GoogleTest requires.
const char* ModeName(UpdateMode mode) {
    switch (mode) {
        case UpdateMode::Nothing: return "Nothing";
        case UpdateMode::OnlyAnimationStatus: return "OnlyAnimationStatus";
        case UpdateMode::OnlyEventTimelines: return "OnlyEventTimelines";
        case UpdateMode::EverythingExceptMesh: return "EverythingExceptMesh";
        case UpdateMode::FullUpdate: return "FullUpdate";
    }
    return "Unknown";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ModeCase; without it a failure would print raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << ModeName(c.mode) << (c.timePasses ? ", time passes" : "") << (c.events ? ", events" : "")
        << (c.redraws ? ", redraws" : "");
}

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from the
// GoogleTest base class.
class UpdateModeTest : public SkeletonComponentTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(UpdateModeTest, TheModeDecidesWhatEachFrameUpdates) {
    SkeletonAnimation* s = MakeWorld();
    s->SetUpdateMode(GetParam().mode);
    TrackEntryPtr idle = s->animationState()->SetAnimation(0, "idle", true);
    int events = 0;
    idle->onEvent().AddListener([&](TrackEntry*, const Event&) { ++events; });
    // A skin change is the probe for redrawing: it adds the hat, so the draw list grows from one
    // item to two, but only if the list is rebuilt.
    s->skeleton()->SetSkin("cap");
    // 30 frames bring the time to 0.5 s, past the event at 0.25 s and short of the loop at 1 s, so
    // the event can fire once at the most. The 0.49 below leaves room for rounding.
    Engine::Frames(30);
    EXPECT_EQ(idle->trackTime() > 0.49f, GetParam().timePasses);
    EXPECT_EQ(events == 1, GetParam().events);
    EXPECT_EQ(Drawn(*s).size() == 2, GetParam().redraws);
}

INSTANTIATE_TEST_SUITE_P(Modes, UpdateModeTest,
                         ::testing::Values(ModeCase{UpdateMode::Nothing, false, false, false},
                                           ModeCase{UpdateMode::OnlyAnimationStatus, true, false, false},
                                           ModeCase{UpdateMode::OnlyEventTimelines, true, true, false},
                                           ModeCase{UpdateMode::EverythingExceptMesh, true, true, false},
                                           ModeCase{UpdateMode::FullUpdate, true, true, true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return ModeName(info.param.mode); });

TEST_F(SkeletonComponentTest, AFrozenUISkeletonNeitherAdvancesNorRedraws) {
    GameObject* canvas = UIObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* ui = UIObject::Create("Badge", canvas->transform())->AddComponent<SkeletonGraphic>(hero);
    TrackEntryPtr idle = ui->animationState()->SetAnimation(0, "idle", true);
    ui->SetFreeze(true);
    ui->skeleton()->SetSkin("cap");
    Engine::Frames(30);
    // An explicit step is ignored while frozen as well, not just the engine's own frames.
    ui->Update(0.5f);
    EXPECT_EQ(idle->trackTime(), 0.0f);
    EXPECT_EQ(Drawn(*ui), (std::vector<std::string>{"body"}));
    ui->SetFreeze(false);
    // A single frame after thawing both advances the time and shows the skin chosen during the
    // freeze.
    Engine::Frame();
    EXPECT_GT(idle->trackTime(), 0.0f);
    EXPECT_EQ(Drawn(*ui), (std::vector<std::string>{"body", "cap"}));
}

TEST_F(SkeletonComponentTest, TheComponentsSpeedScalesItsTime) {
    SkeletonAnimation* s = MakeWorld();
    s->SetTimeScale(2);
    TrackEntryPtr entry = s->animationState()->SetAnimation(0, "animation", false);
    // 20 frames at double speed make 0.667 s, still short of 0.7 s.
    Engine::Frames(20);
    EXPECT_FALSE(entry->isComplete());
    Engine::Frame();  // 21 frames at double speed: 0.7 s of animation
    EXPECT_TRUE(entry->isComplete());
    s->Update(0.25f);  // an explicit step counts the speed too
    // Track time runs on past the end of an animation that does not loop: 0.7 plus 0.25 times 2
    // gives 1.2.
    EXPECT_NEAR(entry->trackTime(), 0.7f + 0.5f, 1e-4f);

    // Negative values are refused and logged: the speed stays at 2 and the step is dropped.
    s->SetTimeScale(-1);
    s->Update(-1);
    EXPECT_EQ(s->timeScale(), 2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "ignored the time scale"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ignored an update"), 1);
}

TEST_F(SkeletonComponentTest, SkinsDecideTheSpritesOverTheDefaultSkin) {
    SkeletonAnimation* s = MakeWorld();
    Skeleton* skeleton = s->skeleton();
    EXPECT_EQ(skeleton->skinName(), "default");
    ASSERT_TRUE(skeleton->SetSkin("cap"));  // the default skin still shows where cap has nothing
    Engine::Frame();
    EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body", "cap"}));
    // red has no hat and neither has the default skin, so the hat slot drops out of the draw list.
    ASSERT_TRUE(skeleton->SetSkin("red"));
    Engine::Frame();
    EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body_red"}));

    // A mix of skins: red's body and cap's hat.
    Skin mixed("red");
    mixed.AddSkin(*skeleton->data()->FindSkin("red"));
    mixed.AddSkin(*skeleton->data()->FindSkin("cap"));
    // The mix is not part of the skeleton data; it goes in as an object, and skinName reports the
    // name it was constructed with.
    skeleton->SetSkin(mixed);
    skeleton->SetSlotsToSetupPose();
    Engine::Frame();
    EXPECT_EQ(skeleton->skinName(), "red");
    EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body_red", "cap"}));

    // An unknown skin returns false and leaves the current one in place, here the mix.
    EXPECT_FALSE(skeleton->SetSkin("gold"));
    EXPECT_EQ(log.Count(LogLevel::Error, "has no skin 'gold'"), 1);
    Engine::Frame();
    EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body_red", "cap"}));

    // The initial skin applies when the skeleton is built.
    auto* other = GameObject::Create("Other")->AddComponent<SkeletonAnimation>();
    // Created without an asset, the component is still unbuilt, so the name is set in time for
    // Initialize to apply it.
    other->SetInitialSkinName("cap");
    other->SetSkeletonDataAsset(hero);
    other->Initialize(true);
    EXPECT_EQ(other->skeleton()->skinName(), "cap");
    EXPECT_EQ(Drawn(*other), (std::vector<std::string>{"body", "cap"}));
}

TEST_F(SkeletonComponentTest, ScaleColourAndSlotOffsetsShapeWhatIsDrawn) {
    SkeletonAnimation* s = MakeWorld();
    s->skeleton()->SetSkin("cap");
    s->skeleton()->SetScaleX(-2);
    s->skeleton()->SetScaleY(0.5f);
    s->skeleton()->SetAlpha(0.5f);
    Engine::Frame();
    ASSERT_EQ(s->drawList().size(), 2u);
    const SkeletonDrawItem& body = s->drawList()[0];
    // The sprite is a unit square around its centre, so (-0.5, -0.5) scaled by (-2, 0.5) becomes
    // (1, -0.25).
    EXPECT_EQ(body.corners[0], Vector2(1.0f, -0.25f));  // mirrored: the bottom-left corner lies on the right
    EXPECT_EQ(body.corners[2], Vector2(-1.0f, 0.25f));
    EXPECT_FLOAT_EQ(body.color.a, 0.5f);
    const SkeletonDrawItem& cap = s->drawList()[1];  // the hat slot sits one unit up, scaled by 0.5
    // The slot offset is added before the scale: (-0.5 + 1) times 0.5 gives 0.25.
    EXPECT_EQ(cap.corners[0], Vector2(1.0f, 0.25f));

    // A scale that is not finite is refused and the previous value kept, so it cannot reach the
    // corners.
    s->skeleton()->SetScaleX(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->skeleton()->scaleX(), -2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "non-finite scale"), 1);
}

TEST_F(SkeletonComponentTest, ASpriteNotRegisteredIsWarnedOnceAndLeftOut) {
    // Leaves cap unregistered before the component is built; the slot is then skipped in five
    // frames of drawing, yet the warning appears once.
    SpriteRegistry::Clear();
    RegisterSolidSprite("body", Color::white());
    SkeletonAnimation* s = MakeWorld();
    s->skeleton()->SetSkin("cap");
    Engine::Frames(5);
    EXPECT_EQ(Drawn(*s), (std::vector<std::string>{"body"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "shows the sprite 'cap', which is not registered"), 1);
}

TEST_F(SkeletonComponentTest, DamagedDataLeavesAReadyButEmptySkeleton) {
    // The animation name must be text, so the number 5 makes the whole file refused and an empty
    // skeleton takes its place.
    auto broken = SkeletonDataAsset::RegisterJson("broken", Json::parse(R"({"animations": [{"name": 5}]})"));
    auto* s = GameObject::Create("Broken")->AddComponent<SkeletonAnimation>(broken);
    EXPECT_EQ(log.Count(LogLevel::Error, "the skeleton 'broken' stays empty"), 1);
    ASSERT_TRUE(s->valid());
    EXPECT_FALSE(s->HasAnimation("animation"));
    EXPECT_TRUE(s->drawList().empty());
    // With no animations to find, SetAnimation returns null and the track stays empty; callers
    // must check the entry before adding listeners.
    EXPECT_EQ(s->animationState()->SetAnimation(0, "animation", false), nullptr);
    Engine::Frames(3);
    EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
}

TEST_F(SkeletonComponentTest, AListenerMayRebuildOrClearTheComponentWhileItReports) {
    SkeletonAnimation* s = MakeWorld();
    // The component is already live, so idle starts now and is then replaced on track 0; it
    // returns when the rebuild applies the starting animation.
    s->SetStartingAnimation("idle", true);
    TrackEntryPtr entry = s->animationState()->SetAnimation(0, "animation", false);
    // Rebuilding replaces the very state that is calling this listener, so the update must not
    // rely on the old state once the call returns.
    entry->onComplete().AddListener([s](TrackEntry*) { s->Initialize(true); });
    // 45 frames are 0.75 s, past the 0.7 s end, so the listener has run.
    Engine::Frames(45);
    ASSERT_TRUE(s->valid());
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animation()->name, "idle");

    // The state is fetched again from the component because the rebuild replaced the earlier one.
    entry = s->animationState()->SetAnimation(0, "animation", false);
    entry->onComplete().AddListener([s](TrackEntry*) { s->Clear(); });
    Engine::Frames(45);
    EXPECT_FALSE(s->valid());
}

}  // namespace
