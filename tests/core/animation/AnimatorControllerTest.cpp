// The animator controller stepping an animator by hand on the engine's fixed clock: one-shot states ending
// once and held just before their end (time scales, real time, steps landing on the end), looping states
// reporting every cycle end with the protection time after a call, replays, missing states, pausing,
// animation events relayed to subscribers, text keys requesting the next state, callbacks that chain or
// throw, and an object without an animator.
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/animation/AnimatorController.h"
#include "core/animation/AnimatorEvent.h"
#include "platform/anim/Animator.h"
#include "tests/support/EngineTest.h"

using QuorrinUlts::AnimationUtils::AnimatorController;
using QuorrinUlts::AnimationUtils::AnimatorEvent;

namespace {

/// A clip whose curve writes its own time into localPosition.x, so the pose tells where the state is.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLoop(loop);
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, length, length));
    clip->SetLength(length);
    return clip;
}

/// Frame numbers at which callbacks ran.
struct Calls {
    std::vector<long long> frames;
    AnimatorController::Callback Record() {
        return [this] { frames.push_back(Time::frameCount()); };
    }
};

class AnimatorControllerTest : public EngineTest {
protected:
    /// An object with an animator whose default state is "Idle" (a 1 s loop) plus `clips`, and a controller.
    void Build(const std::vector<std::shared_ptr<AnimationClip>>& clips) {
        states = std::make_shared<RuntimeAnimatorController>();
        states->AddState("Idle", Clip("Idle", 1, true));
        for (const auto& c : clips)
            states->AddState(c->name(), c);
        root = GameObject::Create("Anim");
        animator = root->AddComponent<Animator>();
        animator->SetController(states);
        controller = root->AddComponent<AnimatorController>();
    }
    float X() const { return root->transform()->localPosition().x; }
    std::string Playing() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    /// Frame numbers made relative to `start`.
    static std::vector<long long> After(long long start, const std::vector<long long>& frames) {
        std::vector<long long> out;
        for (long long f : frames)
            out.push_back(f - start);
        return out;
    }

    std::shared_ptr<RuntimeAnimatorController> states;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
};

// ---- one-shot states -------------------------------------------------------------------------------------

struct OneShotCase {
    const char* name;
    double frameStep;
    float length;
    float timeScale;      // the controller's
    float gameTimeScale;  // the engine's
    bool ignoreTimeScale;
    long long endFrame;  // -1: never ends
    float heldAt;        // the state's time shown once it stopped
};

void PrintTo(const OneShotCase& c, std::ostream* os) {
    *os << c.name;
}

class OneShotTest : public AnimatorControllerTest, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShotTest, EndsOnceOnTheFrameThatWouldPassItsEndAndStaysHeld) {
    const OneShotCase& c = GetParam();
    Engine::Init({c.frameStep});
    Build({Clip("Once", c.length, false)});
    controller->SetIgnoreTimeScale(c.ignoreTimeScale);
    Time::SetTimeScale(c.gameTimeScale);
    Calls starts, ends;
    controller->SetAnimation("Once", false, c.timeScale, 0, starts.Record(), ends.Record());
    Engine::Frames(400);

    if (c.endFrame < 0) {
        EXPECT_TRUE(ends.frames.empty());
        EXPECT_FALSE(controller->PausingLoop());
    } else {
        EXPECT_EQ(ends.frames, std::vector<long long>{c.endFrame});
        EXPECT_TRUE(controller->PausingLoop());
    }
    EXPECT_TRUE(starts.frames.empty()) << "a one-shot state has no cycle starts";
    EXPECT_NEAR(X(), c.heldAt, 2e-6f);
    EXPECT_EQ(Playing(), "Once");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, OneShotTest,
    ::testing::Values(
        OneShotCase{"OneSecondAt60Fps", 1.0 / 60, 1, 1, 1, false, 60, 0.9999f},
        OneShotCase{"HalfTimeScaleTakesTwiceAsLong", 1.0 / 60, 1, 0.5f, 1, false, 120, 0.9999f},
        OneShotCase{"GameTimeScaleZeroHoldsIt", 1.0 / 60, 1, 1, 0, false, -1, 0},
        OneShotCase{"IgnoringTheTimeScaleRunsAtGameTimeScaleZero", 1.0 / 60, 1, 1, 0, true, 60, 0.9999f},
        // The fourth step of 0.25 s lands on the end itself: reported then, held where it landed.
        OneShotCase{"StepLandingOnTheEnd", 0.25, 1, 1, 1, false, 4, 1},
        // With less than the offset left when the end comes, the state stays where it is (no step back).
        OneShotCase{"LessThanTheOffsetLeft", 1.0 / 60, 1.00005f, 1, 1, false, 61, 1.0000001f}),
    [](const ::testing::TestParamInfo<OneShotCase>& info) { return std::string(info.param.name); });

// ---- looping states --------------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    int idleFrames;  // of the 1 s "Idle" loop before the call (its cycle end comes that much sooner)
    bool protectEnd;
    int pauseFrames;                      // paused right after the call for this many frames
    std::vector<long long> starts, ends;  // frames after the call (the pause not counted)
};

void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class LoopTest : public AnimatorControllerTest, public ::testing::WithParamInterface<LoopCase> {};

// The call cross-fades from "Idle" over the default 0.25 s; until the fade is over, "Idle" is the playing
// state, so its cycle end 6 frames after a call at 0.9 s falls inside the protection time.
TEST_P(LoopTest, ReportsEveryCycleEndExceptThoseInsideTheProtectionTime) {
    const LoopCase& c = GetParam();
    Build({Clip("Loop", 1, true)});
    Engine::Frames(c.idleFrames);
    Calls starts, ends;
    controller->SetAnimation("Loop", true, 1, -1, starts.Record(), ends.Record(), 0, true, c.protectEnd);
    controller->SetPause(c.pauseFrames > 0);
    Engine::Frames(c.pauseFrames);
    EXPECT_TRUE(starts.frames.empty()) << "paused: nothing moves";
    controller->SetPause(false);
    const long long start = Time::frameCount();
    Engine::Frames(150);
    EXPECT_EQ(After(start, starts.frames), c.starts);
    EXPECT_EQ(After(start, ends.frames), c.ends);
    EXPECT_EQ(Playing(), "Loop");
}

INSTANTIATE_TEST_SUITE_P(
    Controller, LoopTest,
    ::testing::Values(LoopCase{"EarlyEndHeldBack", 54, true, 0, {6, 60, 120}, {60, 120}},
                      LoopCase{"UnprotectedEveryEndReported", 54, false, 0, {6, 60, 120}, {6, 60, 120}},
                      LoopCase{"EndAfterTheMixReported", 30, true, 0, {60, 120}, {60, 120}},
                      LoopCase{"PauseKeepsTheProtectionTime", 54, true, 100, {6, 60, 120}, {60, 120}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// At a fixed 60 fps a cycle often ends exactly on a frame; float rounding must neither skip nor repeat it.
TEST_F(AnimatorControllerTest, LongLoopsReportEachCycleEndExactlyOnce) {
    const struct {
        float length;
        int framesPerCycle;  // the rest of the frame that passes an end is dropped
    } table[] = {{1, 60}, {0.5f, 30}, {0.3f, 18}, {0.7f, 42}, {1.37f, 83}, {2, 120}};
    for (const auto& row : table) {
        Engine::Init({});
        Build({Clip("Loop", row.length, true)});
        Calls starts, ends;
        controller->SetAnimation("Loop", true, 1, 0, starts.Record(), ends.Record());
        Engine::Frames(6000);
        ASSERT_FALSE(ends.frames.empty()) << row.length;
        EXPECT_EQ(ends.frames, starts.frames) << row.length;
        EXPECT_EQ(ends.frames.front(), row.framesPerCycle) << row.length;
        for (size_t i = 1; i < ends.frames.size(); ++i)
            ASSERT_EQ(ends.frames[i] - ends.frames[i - 1], row.framesPerCycle)
                << row.length << " cycle " << i;
        EXPECT_EQ(ends.frames.size(), size_t(6000 / row.framesPerCycle)) << row.length;
    }
}

// ---- replays, requests and missing states ----------------------------------------------------------------

TEST_F(AnimatorControllerTest, ThePlayingNameRestartsOnlyWithForceReplayButTakesTheNewSettings) {
    const struct {
        const char* name;
        bool forceReplay;
        float mix;
        float xAfterOneFrame;
    } table[] = {{"same name", false, -1, 31.0f / 60}, {"force replay", true, 0, 1.0f / 60}};
    for (const auto& row : table) {
        Engine::Init({});
        Build({Clip("Loop", 1, true)});
        Calls oldEnds, newEnds;
        controller->SetAnimation("Loop", true, 1, 0, nullptr, oldEnds.Record());
        Engine::Frames(30);
        controller->SetAnimation("Loop", true, 2, row.mix, nullptr, newEnds.Record(), 0, true, false, true,
                                 row.forceReplay);
        Engine::Frame();
        EXPECT_NEAR(X(), row.xAfterOneFrame + 1.0f / 60, 1e-4f) << row.name << ": twice the speed from now";
        Engine::Frames(60);
        EXPECT_TRUE(oldEnds.frames.empty()) << row.name;
        EXPECT_FALSE(newEnds.frames.empty()) << row.name;
    }
}

TEST_F(AnimatorControllerTest, AMissingStateStopsTheCallUnlessQuiet) {
    const struct {
        const char* name;
        bool quiet, enableLog;
        const char* animName;  // what AnimName reads afterwards
        int errors, warnings;
    } table[] = {
        {"checked, not logged", false, false, "Loop", 0, 0},
        {"checked and logged", false, true, "Loop", 1, 0},
        {"quiet: the animator's own warning", true, false, "Nope", 0, 1},
    };
    for (const auto& row : table) {
        Engine::Init({});
        Build({Clip("Loop", 1, true)});
        controller->SetEnableLog(row.enableLog);
        controller->SetAnimation("Loop", true, 1, 0);
        Engine::Frames(10);
        log.Clear();
        controller->SetAnimation("Nope", false, 1, 0, nullptr, nullptr, 0, row.quiet);
        Engine::Frames(10);
        EXPECT_EQ(controller->AnimName(), row.animName) << row.name;
        EXPECT_EQ(Playing(), "Loop") << row.name;
        EXPECT_NEAR(X(), 20.0f / 60, 1e-4f) << row.name << ": the playing state went on";
        EXPECT_EQ(log.Count(LogLevel::Error), row.errors) << row.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), row.warnings) << row.name;
        if (row.errors) {
            EXPECT_EQ(log.Lines(LogLevel::Error).front(), "State Nope of layer 0 is NULL");
        }
    }
}

TEST_F(AnimatorControllerTest, ARequestedNameIsPlayedOnTheNextFrameWhetherSetOrAnimated) {
    auto intro = Clip("Intro", 0.5f, false);
    intro->SetTextKeys("", "AnimatorController._animName", {{0, "Intro"}, {0.25f, "Loop"}});
    Build({intro, Clip("Loop", 1, true)});
    controller->SetAnimation("Intro", false, 1, 0);
    EXPECT_TRUE(RunUntil([&] { return controller->AnimName() == "Loop"; }, 40));
    EXPECT_EQ(Time::frameCount(), 16) << "the key at 0.25 s is read on frame 15, played on the next";
    EXPECT_TRUE(animator->IsInTransition(0)) << "the default mix";
    EXPECT_TRUE(RunUntil([&] { return Playing() == "Loop"; }, 30));

    controller->SetAnimName("Idle");
    EXPECT_EQ(controller->AnimName(), "Loop") << "not before the next frame";
    Engine::Frame();
    EXPECT_EQ(controller->AnimName(), "Idle");
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Idle");
}

TEST_F(AnimatorControllerTest, NumbersThatMakeNoSenseAreReplacedOrRefusedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        float timeScale, mix;
        long long endFrame;  // the 1 s one-shot at the scale used
    } table[] = {
        {"negative scale", -1, 0, 60}, {"scale not a number", nan, 0, 60}, {"mix not a number", 1, nan, 60}};
    for (const auto& row : table) {
        Engine::Init({});
        log.Clear();
        Build({Clip("Once", 1, false)});
        Calls ends;
        controller->SetAnimation("Once", false, row.timeScale, row.mix, nullptr, ends.Record());
        EXPECT_EQ(log.Count(LogLevel::Warning, "AnimatorController"), 1) << row.name;
        EXPECT_FLOAT_EQ(controller->TimeScale(), 1) << row.name;
        Engine::Frames(100);
        // A mix taken as the default fades from "Idle" first: the state, started with the fade, still
        // ends a second after the call.
        EXPECT_EQ(ends.frames, std::vector<long long>{row.endFrame}) << row.name;
    }

    log.Clear();
    controller->SetTimeScale(-2);
    controller->SetTimeScale(std::numeric_limits<float>::infinity());
    controller->SetDefaultMixDuration(-0.1f);
    controller->SetDefaultMixDuration(nan);
    EXPECT_EQ(log.Count(LogLevel::Warning, "it was not changed"), 4);
    EXPECT_FLOAT_EQ(controller->TimeScale(), 1);
    EXPECT_FLOAT_EQ(controller->DefaultMixDuration(), 0.25f);
}

// ---- callbacks, events and the lifecycle -----------------------------------------------------------------

TEST_F(AnimatorControllerTest, AnEndCallbackMayPlayTheNextStateAndAThrowingOneIsLogged) {
    Build({Clip("Once", 0.5f, false), Clip("Loop", 1, true)});
    Calls loopStarts;
    int throws = 0;
    controller->SetAnimation("Once", false, 1, 0, nullptr, [&] {
        controller->SetAnimation("Loop", true, 1, 0, loopStarts.Record(), [&] {
            ++throws;
            throw std::runtime_error("cycle end failed");
        });
    });
    Engine::Frames(30);
    EXPECT_EQ(Playing(), "Loop");
    EXPECT_EQ(controller->AnimName(), "Loop");
    EXPECT_FALSE(controller->PausingLoop());
    Engine::Frames(121);
    EXPECT_EQ(After(30, loopStarts.frames), (std::vector<long long>{60, 120}));
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception, "cycle end failed"), 2);
}

class EventSink : public Component {
    ORCHARD_TYPE(EventSink, "Tests.Animation.EventSink")
public:
    std::vector<std::string> names;
    void OnAnimEvent(const std::string& name) { names.push_back(name); }
};

TEST_F(AnimatorControllerTest, PostEventsOfTheClipsReachTheSubscribersUntilRemoved) {
    auto beat = Clip("Beat", 1, true);
    beat->AddEvent({0.5f, "PostEvent", "Beat"});
    Build({beat});
    auto* sink = GameObject::Create("Sink")->AddComponent<EventSink>();
    std::vector<std::string> heard;
    const int id = controller->RegistEvent([&](const std::string& name) { heard.push_back(name); });
    controller->RegistEvent(sink, &EventSink::OnAnimEvent);
    ASSERT_NE(root->GetComponent<AnimatorEvent>(), nullptr) << "the relay is added to the object";
    EXPECT_EQ(controller->AnimatorEvent(), root->GetComponent<AnimatorEvent>());

    controller->SetAnimation("Beat", true, 1, 0);
    Engine::Frames(60);
    EXPECT_EQ(heard, std::vector<std::string>{"Beat"});
    EXPECT_EQ(sink->names, std::vector<std::string>{"Beat"});

    controller->RemoveEvent(id);
    Engine::Frames(60);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(sink->names.size(), 2u);

    controller->RemoveEvent(sink, &EventSink::OnAnimEvent);
    controller->PostEvent("Direct");
    Engine::Frames(60);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(sink->names.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the controller receives the clip's events";
}

// An event at the very start of the state shows when the fade was applied: at once, or with the next step.
TEST_F(AnimatorControllerTest, ACrossFadeIsAppliedAtOnceOnlyWhenSettledAndNotPaused) {
    const struct {
        const char* name;
        bool settled, paused;
        size_t heardAtTheCall;
    } table[] = {
        {"settled", true, false, 1}, {"not yet settled", false, false, 0}, {"paused", true, true, 0}};
    for (const auto& row : table) {
        Engine::Init({});
        auto open = Clip("Open", 0.5f, false);
        open->AddEvent({0, "PostEvent", "Opened"});
        Build({open});
        if (row.settled) Engine::Frame();
        ASSERT_EQ(controller->Settled(), row.settled) << row.name;
        std::vector<std::string> heard;
        controller->RegistEvent([&](const std::string& name) { heard.push_back(name); });
        controller->SetPause(row.paused);
        controller->SetAnimation("Open", false);
        EXPECT_EQ(heard.size(), row.heardAtTheCall) << row.name;
        controller->SetPause(false);
        Engine::Frame();
        EXPECT_EQ(heard, std::vector<std::string>{"Opened"}) << row.name;
    }
}

TEST_F(AnimatorControllerTest, SettlesOneFrameAfterItsFirstEnableAndTakesOverTheAnimator) {
    Build({Clip("Loop", 1, true)});
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::Manual);
    EXPECT_FALSE(controller->Settled());
    root->SetActive(false);
    root->SetActive(true);
    Engine::Frame();
    EXPECT_TRUE(controller->Settled()) << "a deactivation before settling only postpones it";
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(controller->Settled());

    // Its own playback is off: only the controller moves it, so a paused controller holds the pose.
    controller->SetAnimation("Loop", true, 1, 0);
    Engine::Frames(6);
    const float held = X();
    EXPECT_NEAR(held, 0.1f, 1e-4f);
    controller->SetPause(true);
    Engine::Frames(20);
    EXPECT_FLOAT_EQ(X(), held);
}

TEST_F(AnimatorControllerTest, WithoutAnAnimatorItWarnsOnceAndFindsOneAddedLater) {
    GameObject* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<AnimatorController>();
    Calls ends;
    bare->SetAnimation("Loop", true, 1, 0, nullptr, ends.Record());
    Engine::Frames(30);
    EXPECT_EQ(bare->AnimName(), "Loop");
    EXPECT_TRUE(ends.frames.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no animator"), 1);

    states = std::make_shared<RuntimeAnimatorController>();
    states->AddState("Loop", Clip("Loop", 0.5f, true));
    GameObject* child = GameObject::Create("Body", go->transform());
    auto* late = child->AddComponent<Animator>();
    late->SetController(states);
    Engine::Frames(31);
    EXPECT_EQ(late->updateMode(), AnimatorUpdateMode::Manual);
    EXPECT_EQ(ends.frames.size(), 1u) << "the default state runs under control";
}

}  // namespace
