// The animator: states, events calling components by name, bool parameters, rebind, enable restart,
// cross-fades, update modes, named property bindings and clips read from JSON.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "tests/support/EngineTest.h"

namespace {

// Exercises the animator on a small popup: clips scale a child, set a bool parameter and call
// component methods by name, while the tests step the engine and compare pose, state info, log and
// calls. The hook component writes its calls to this shared list, which the fixture empties before
// a test starts. The fixture builds a controller with the states Idle, OpenPopup and ClosePopup; a
// test that needs another clip adds a state and hands the controller to an animator before playing
// it. Expected numbers rest on 60 frames a second, so 30 frames make 0.5 s.
std::vector<std::string> g_calls;

/// Receives the popup clips' events.
class PopupHooks : public Component {
    ORCHARD_TYPE(PopupHooks, "Tests.PopupHooks")
public:
    // The type name goes in front so that a test can tell which class took the call: a popup
    // records Tests.PopupHooks.StartOpen, a FancyHooks object Tests.FancyHooks.StartOpen.
    void StartOpen() { g_calls.push_back(std::string(TypeName()) + ".StartOpen"); }
    void EndOpen() { g_calls.push_back("EndOpen"); }
    void Say(const std::string& text) { g_calls.push_back("Say:" + text); }
    // Lets an exception escape from an event call, to show that it ends up in the log and does not
    // stop the next event.
    void Fail() { throw std::runtime_error("event failed"); }
};

/// Plays the opening state from its own enable hook, as popup drivers do (it sits before the animator).
class Opener : public Component {
    ORCHARD_TYPE(Opener, "Tests.Opener")
public:
    // Stays null until the test sets it, because this component is added before its animator
    // exists. Null turns the enable hook into a no-op.
    Animator* animator = nullptr;
    void OnEnable() override {
        if (!animator) return;
        // Rebind goes back to the default state and Update(0) applies it at once, so the Play that
        // follows is the last word before the animator's own enable runs.
        animator->Rebind();
        animator->Update(0);
        animator->Play("OpenPopup");
    }
};

/// A derived receiver: the base type's registration reaches it.
class FancyHooks : public PopupHooks {
    ORCHARD_TYPE(FancyHooks, "Tests.FancyHooks")
};

// Builds a 0.5 s one-shot clip that grows the child from 0 to 1. No length is set; the tests
// expect 0.5 s, the time of the last keys.
std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>("OpenPopup");
    clip->SetCurve("Content", "localScale.x", AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip->SetCurve("Content", "localScale.y", AnimationCurve::Linear(0, 0, 0.5f, 1));
    // The empty path means the animator's own object, and the param. prefix sends the value to a
    // parameter instead of a component. A constant 1 reads back as true while the clip plays.
    clip->SetCurve("", "param.OpenPopup", AnimationCurve::Constant(0, 0.5f, 1));
    clip->AddEvent({0.0f, "StartOpen", ""});
    // Sits exactly on the clip's end, so it checks that the last moment of a one-shot clip is not
    // missed.
    clip->AddEvent({0.5f, "EndOpen", ""});
    return clip;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is a global and outlives a fixture, so calls from an earlier test would
        // otherwise fail the comparisons.
        g_calls.clear();
        // Receivers are registered for the base type alone; the FancyHooks test relies on there
        // being no registration of its own. TearDown must undo each name registered here.
        AnimationEvents::Register<PopupHooks>("StartOpen", &PopupHooks::StartOpen);
        AnimationEvents::Register<PopupHooks>("EndOpen", &PopupHooks::EndOpen);
        AnimationEvents::Register<PopupHooks>("Say", &PopupHooks::Say);
        AnimationEvents::Register<PopupHooks>("Fail", &PopupHooks::Fail);

        auto controller = std::make_shared<RuntimeAnimatorController>();
        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->SetLoop(true);
        // Idle has no curves or events to take a length from, so it is given one.
        idle->SetLength(1.0f);
        // The first state added becomes the default, the one that Rebind and a fresh enable return
        // to. Adding another state before it would break those checks.
        controller->AddState("Idle", idle);
        controller->AddState("OpenPopup", OpenClip());
        auto close = std::make_shared<AnimationClip>("ClosePopup");
        close->SetCurve("Content", "localScale.x", AnimationCurve::Linear(0, 1, 0.25f, 0));
        controller->AddState("ClosePopup", close);
        controller->AddBool("OpenPopup");
        controller->AddBool("ClosePopup");
        // The local variable hides the member of the same name, hence this->. The member lets
        // tests add states later and share the controller with a second animator.
        this->controller = controller;

        popup = GameObject::Create("Popup");
        // The name and the parent matter: curves find this object through the path "Content",
        // relative to the object that holds the animator.
        content = GameObject::Create("Content", popup->transform())->transform();
        hooks = popup->AddComponent<PopupHooks>();
        animator = popup->AddComponent<Animator>();
        animator->SetController(controller);
    }
    void TearDown() override {
        // The type is given by its registered name here, so this string has to match the one in
        // ORCHARD_TYPE, and the list has to match the names in SetUp.
        for (const char* m : {"StartOpen", "EndOpen", "Say", "Fail"})
            AnimationEvents::Unregister("Tests.PopupHooks", m);
        EngineTest::TearDown();
    }
    std::shared_ptr<RuntimeAnimatorController> controller;
    GameObject* popup = nullptr;
    Transform* content = nullptr;
    PopupHooks* hooks = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, PlayRunsAClipFromItsStartWithItsEventsOnceAndHoldsTheEnd) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the first state is the default";
    animator->Play("OpenPopup", 0, 0.0f);
    Engine::Frame();
    EXPECT_EQ(g_calls, std::vector<std::string>{"Tests.PopupHooks.StartOpen"}) << "the event at time 0 fires";
    EXPECT_TRUE(animator->GetBool("OpenPopup")) << "the clip sets the bool parameter";
    // 1 + 14 frames make 0.25 s, half of the 0.5 s clip, so the linear scale stands at 0.5. The
    // next 15 frames reach the end.
    Engine::Frames(14);
    EXPECT_NEAR(content->localScale().x, 0.5f, 0.01f);
    Engine::Frames(15);
    // The z scale has no curve and keeps its initial 1.
    EXPECT_EQ(content->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Tests.PopupHooks.StartOpen", "EndOpen"}));
    Engine::Frames(60);
    EXPECT_EQ(g_calls.size(), 2u) << "a finished one-shot state holds its last pose without more events";
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("OpenPopup"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // Normalized time is not clamped for a finished one-shot state: 90 frames are 1.5 s on a 0.5 s
    // clip, so it has gone past 1 although the pose is held.
    EXPECT_GT(info.normalizedTime, 1.0f);
    EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorTest, UpdateByZeroAppliesThePoseAndStartEventsOnlyOnce) {
    animator->SetUpdateMode(AnimatorUpdateMode::Manual);
    // A scale that the clip never produces, so reading 0 after Update(0) proves that the pose was
    // written without time passing.
    content->SetLocalScale({3, 3, 3});
    animator->Play("OpenPopup", 0, 0.0f);
    animator->Update(0);
    EXPECT_EQ(content->localScale().x, 0.0f);
    EXPECT_EQ(g_calls.size(), 1u);
    animator->Update(0);
    animator->Update(0.1f);
    EXPECT_EQ(g_calls.size(), 1u) << "the time-0 event does not fire again";
    // 0.1 s of 0.5 s gives 0.2. The two zero steps added nothing.
    EXPECT_NEAR(content->localScale().x, 0.2f, 1e-5f);
    Engine::Frames(60);
    EXPECT_NEAR(content->localScale().x, 0.2f, 1e-5f) << "manual mode: frames do not step it";
    // One step that jumps far beyond the end at 0.5 s must still deliver the event it passes over.
    animator->Update(1.0f);
    EXPECT_EQ(g_calls.back(), "EndOpen");
}

TEST_F(AnimatorTest, PlayWithoutATimeKeepsAPlayingStateAndMissingStatesWarn) {
    animator->Play("OpenPopup", 0, 0.0f);
    Engine::Frames(15);
    animator->Play("OpenPopup");  // continue: no restart
    Engine::Frame();
    // 15 frames before the second Play and one after it: 16/60 s over 0.5 s is about 0.53. A
    // restart would give about 0.03.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 16.0f / 60.0f / 0.5f, 0.01f);
    EXPECT_EQ(g_calls.size(), 1u);
    animator->Play("Nope");
    // The state name is valid here and the layer is not, so this gives the layer warning and
    // leaves the first count at 1. Neither bad call changes the current state.
    animator->Play("OpenPopup", 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "could not be found"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no layer 3"), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup"));
    EXPECT_TRUE(animator->HasState(0, "ClosePopup"));
    EXPECT_FALSE(animator->HasState(1, "ClosePopup"));
}

TEST_F(AnimatorTest, RebindResetsParametersAndStatesAndEnablingRestartsTheDefault) {
    // One parameter is set by code and the other by the clip's curve, so that Rebind is seen to
    // clear both kinds.
    animator->SetBool("ClosePopup", true);
    animator->Play("OpenPopup", 0, 0.0f);
    Engine::Frames(10);
    EXPECT_TRUE(animator->GetBool("OpenPopup"));
    animator->Rebind();
    EXPECT_FALSE(animator->GetBool("OpenPopup"));
    EXPECT_FALSE(animator->GetBool("ClosePopup"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->Play("OpenPopup", 0, 0.0f);
    Engine::Frames(10);
    popup->SetActive(false);
    EXPECT_TRUE(animator->GetBool("OpenPopup")) << "parameters are readable while the object goes inactive";
    // Enabling does the reset, not disabling: the bool is still true above and false only after
    // this call.
    popup->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(animator->GetBool("OpenPopup"));

    animator->SetBool("Missing", true);
    // Reading an unknown parameter gives false and warns just as writing does, which makes the two
    // warnings counted below.
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Missing' does not exist"), 2);
}

TEST_F(AnimatorTest, APlayFromAnEarlierComponentsEnableSurvivesTheAnimatorsOwnRestart) {
    GameObject* other = GameObject::Create("Dialog");
    // The order of the two AddComponent calls is the point of the test: the opener has to come
    // first so that its enable hook runs before the animator's.
    Opener* opener = other->AddComponent<Opener>();
    Animator* a = other->AddComponent<Animator>();
    a->SetController(controller);
    opener->animator = a;
    // The opener needs a fresh enable now that its pointer is set, so the object is switched off
    // and on.
    other->SetActive(false);
    other->SetActive(true);  // the opener's enable runs before the animator's
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup"));
    opener->animator = nullptr;
    other->SetActive(false);
    other->SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "nobody played: the default restarts";
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStillAndUpdateModesPickTheirClock) {
    animator->Play("OpenPopup", 0, 0.0f);
    animator->SetEnabled(false);
    Engine::Frames(10);
    // The state was played but no frame ran while the animator was enabled, so not even the time-0
    // event came through.
    EXPECT_TRUE(g_calls.empty());
    animator->SetEnabled(true);  // restarts the default state
    animator->Play("OpenPopup", 0, 0.0f);
    Time::SetTimeScale(0);
    Engine::Frames(30);
    // The first pose is applied, but 30 frames at time scale 0 do not move it on from 0.
    EXPECT_EQ(content->localScale().x, 0.0f) << "normal mode follows scaled time";
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Engine::Frames(15);
    EXPECT_NEAR(content->localScale().x, 0.5f, 0.01f);
    animator->SetSpeed(2);
    // 8 frames at speed 2 add about 0.27 s to the 0.25 s already played, which passes the 0.5 s
    // end, so the scale is exactly 1.
    Engine::Frames(8);
    EXPECT_EQ(content->localScale().x, 1.0f);
    // A negative speed is refused and the previous value stays.
    animator->SetSpeed(-1);
    EXPECT_EQ(animator->speed(), 2.0f);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryCycleWithTheirText) {
    auto loop = std::make_shared<AnimationClip>("Blink");
    loop->SetLoop(true);
    loop->SetLength(0.5f);
    loop->AddEvent({0.25f, "Say", "blink"});
    controller->AddState("Blink", loop);
    animator->SetController(controller);
    animator->Play("Blink");
    // 60 frames are 1 s, two cycles of 0.5 s, with the event met at 0.25 s and 0.75 s. Normalized
    // time counts on through the loops and reaches 2 instead of wrapping.
    Engine::Frames(60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Say:blink", "Say:blink"}));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 0.01f);
}

TEST_F(AnimatorTest, EventsReachDerivedTypesAndTheirFailuresAreLogged) {
    auto clip = std::make_shared<AnimationClip>("Noisy");
    // Fail comes first at the same time as StartOpen, so the recorded call shows that a throwing
    // receiver does not hold up the events behind it.
    clip->AddEvent({0.0f, "Fail", ""});
    clip->AddEvent({0.0f, "StartOpen", ""});
    clip->AddEvent({0.1f, "Unheard", ""});
    controller->AddState("Noisy", clip);
    GameObject* other = GameObject::Create("Fancy");
    other->AddComponent<FancyHooks>();
    Animator* a = other->AddComponent<Animator>();
    a->SetController(controller);
    a->Play("Noisy");
    // 10 frames are about 0.17 s, enough to pass the event at 0.1 s that no component handles.
    Engine::Frames(10);
    EXPECT_EQ(g_calls, std::vector<std::string>{"Tests.FancyHooks.StartOpen"});
    EXPECT_EQ(log.Count(LogLevel::Exception, "event failed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Unheard' of the clip 'Noisy' has no receiver"), 1);
}

TEST_F(AnimatorTest, CrossFadesBlendAndReportTheOldStateUntilTheyEnd) {
    animator->Play("OpenPopup", 0, 0.0f);
    Engine::Frames(30);  // scale 1
    // The fade is given in seconds: 0.2 s is 12 frames. Until then the current state is still the
    // old one and the target is reported as the next state.
    animator->CrossFadeInFixedTime("ClosePopup", 0.2f);
    Engine::Frame();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("ClosePopup"));
    float x = content->localScale().x;
    // After one frame the new clip has fallen to about 0.93 but has little weight, so the blend
    // with the held 1 lies just below 1.
    EXPECT_GT(x, 0.8f);
    EXPECT_LT(x, 1.0f);
    Engine::Frames(12);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ClosePopup"));
    // 1 + 12 + 10 frames are about 0.38 s. The closing clip lasts 0.25 s and is at its end because
    // it also ran during the fade.
    Engine::Frames(10);
    EXPECT_EQ(content->localScale().x, 0.0f);
}

TEST_F(AnimatorTest, NamedBindingsAnimateOtherModulesPropertiesAndUnknownOnesWarnOnce) {
    // Outside the curve's 0 to 1 range, so a binding that was never called would show.
    float alpha = -1;
    // The writer receives the object found at the curve's path. It holds a reference to the local
    // alpha, so it must be unregistered before the test returns.
    AnimatorBindings::Register("test.alpha", [&](GameObject& go, float v) {
        if (go.name() == "Content") alpha = v;
    });
    auto clip = std::make_shared<AnimationClip>("Fade");
    clip->SetCurve("Content", "test.alpha", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("Content", "nobody.knows", AnimationCurve::Linear(0, 0, 1, 1));
    // No object exists at this path; the curve must not disturb the others in the clip.
    clip->SetCurve("Missing/Child", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    controller->AddState("Fade", clip);
    animator->SetController(controller);
    animator->Play("Fade");
    Engine::Frames(30);
    EXPECT_NEAR(alpha, 0.5f, 0.01f);
    // The clip ran for 30 frames, yet the unknown name is reported once and not per frame.
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown property 'nobody.knows'"), 1);
    AnimatorBindings::Unregister("test.alpha");
    EXPECT_FALSE(AnimatorBindings::IsKnown("test.alpha"));
    EXPECT_TRUE(AnimatorBindings::IsKnown("localEulerAngles.z"));
}

TEST_F(AnimatorTest, TransformCurvesSetWholeRotationsAndStateSpeedsScaleTheirLength) {
    auto clip = std::make_shared<AnimationClip>("Tilt");
    // One rotation can be written as several sets of angles, so setting an axis and reading the
    // others back could mix two sets. Large angles on the three axes would expose that.
    clip->SetCurve("Content", "localEulerAngles.x", AnimationCurve::Constant(0, 1, 120));
    clip->SetCurve("Content", "localEulerAngles.y", AnimationCurve::Constant(0, 1, 30));
    clip->SetCurve("Content", "localEulerAngles.z", AnimationCurve::Constant(0, 1, 200));
    clip->SetCurve("Content", "localPosition.y", AnimationCurve::Constant(0, 1, 4));
    controller->AddState("Tilt", clip, 0, 2.0f);
    animator->SetController(controller);
    content->SetLocalPosition({7, 0, 9});
    animator->Play("Tilt");
    Engine::Frame();
    EXPECT_EQ(content->localRotation(), Quaternion::Euler(120, 30, 200)) << "the three axes are set together";
    EXPECT_EQ(content->localPosition(), Vector3(7, 4, 9)) << "axes without a curve keep their value";
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.5f) << "a 1 s clip at speed 2";
    // At speed 2 the state lasts 0.5 s, so one frame of 1/60 s is 2/60 of it.
    EXPECT_NEAR(info.normalizedTime, 2.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipsReadFromJson) {
    // Covers both key forms, [time, value] and an object with tangents, and leaves out optional
    // fields: a missing path means the animator's own object, a missing argument an empty string.
    const char* text = R"({
        "name": "Pop", "loop": true, "length": 2,
        "curves": [
            {"path": "Content", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90], [2, 0]]},
            {"property": "localScale.x", "tangents": "constant", "keys": [[0, 1], [1, 2]]},
            {"property": "localScale.y", "keys": [{"time": 0, "value": 0, "out": 0}, {"time": 1, "value": 1, "in": 0}]}
        ],
        "events": [{"time": 0.5, "function": "Say", "argument": "hi"}, {"time": 1, "function": "EndOpen"}]
    })";
    AnimationClip clip = LoadAnimationClipJson(text, "Pop.json");
    EXPECT_EQ(clip.name(), "Pop");
    EXPECT_TRUE(clip.loop());
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    ASSERT_EQ(clip.curves().size(), 3u);
    EXPECT_EQ(clip.curves()[0].path, "Content");
    // Halfway between the keys 0 and 90, so 45.
    EXPECT_FLOAT_EQ(clip.curves()[0].curve.Evaluate(0.5f), 45.0f) << "linear tangents by default";
    EXPECT_FLOAT_EQ(clip.curves()[1].curve.Evaluate(0.99f), 1.0f) << "constant tangents step";
    EXPECT_FLOAT_EQ(clip.curves()[2].curve.Evaluate(0.5f), 0.5f) << "flat given tangents: an S through 0.5";
    ASSERT_EQ(clip.events().size(), 2u);
    EXPECT_EQ(clip.events()[0].stringParameter, "hi");
    EXPECT_EQ(clip.events()[1].stringParameter, "");
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);

    // The state takes a shared clip, so the loaded value is copied into one.
    controller->AddState("Pop", std::make_shared<AnimationClip>(clip));
    animator->SetController(controller);
    animator->Play("Pop");
    // One frame beyond 1 s, so the step to 2 and the event at 1 s have been passed. The angle is
    // already on its way back: 90 - 90/60 = 88.5, which explains the tolerance of 1.6.
    Engine::Frames(61);
    EXPECT_NEAR(content->localEulerAngles().z, 90.0f, 1.6f);
    EXPECT_EQ(popup->transform()->localScale().x, 2.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Say:hi", "EndOpen"}));
}

TEST_F(AnimatorTest, DamagedJsonClipsLogAndComeBackEmpty) {
    struct Row {
        const char* text;
        // A part of the expected message, so that a row fails if the text is rejected for another
        // reason.
        const char* why;
    };
    // Broken syntax, a root that is not an object, and top-level fields of the wrong type or
    // range. Such a fault discards the whole clip, while a bad entry inside a list costs that
    // entry alone.
    const Row rows[] = {
        {"{\"curves\": [", "not valid JSON"}, {"[1, 2]", "not a JSON object"},
        {"{\"loop\": \"yes\"}", "\"loop\""},  {"{\"length\": -1}", "\"length\""},
        {"{\"curves\": {}}", "\"curves\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Counts are per row; without this the errors of earlier rows would add up.
        log.Clear();
        AnimationClip clip = LoadAnimationClipJson(r.text, "bad.json");
        EXPECT_TRUE(clip.empty());
        // With nothing usable in the text, the clip takes the source name it was loaded under.
        EXPECT_EQ(clip.name(), "bad.json");
        EXPECT_EQ(log.Count(LogLevel::Error, "'bad.json' could not be read"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, r.why), 1);
    }
    log.Clear();
    AnimationClip partial = LoadAnimationClipJson(
        R"({"curves": [{"property": "localScale.x", "keys": []}, {"property": "localScale.y", "keys": [[0, 1]]}],
            "events": [{"time": "soon", "function": "Say"}, {"time": 1, "function": "Say"}]})",
        "partial.json");
    EXPECT_EQ(partial.curves().size(), 1u) << "a bad curve alone is skipped";
    EXPECT_EQ(partial.events().size(), 1u);
    // One warning for the curve without keys and one for the event whose time is a string.
    EXPECT_EQ(log.Count(LogLevel::Warning, "skipped"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
