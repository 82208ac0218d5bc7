// The controls screens carry: the back key on buttons, the press scale of buttons, and the popup's
// open/close animator driver with its click blocker, callbacks and shake.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/canvas/AndroidBackButton.h"
#include "framework/canvas/ButtonScaler.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"

namespace canvastest {
namespace {

using Loomkit::UI::Scripts::ItemUI::AndroidBackButton;
using Loomkit::UI::Scripts::ItemUI::ButtonScaler;
using Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

// --- the back key ---------------------------------------------------------------------------------------

class BaseUIBackKeyTest : public CanvasManagerTest {
protected:
    /// A back button counting its clicks in `clicks[index]`.
    AndroidBackButton* MakeBackButton(Transform* parent, int index) {
        GameObject* go = UIObject::Create("Back" + std::to_string(index), parent);
        auto* button = go->AddComponent<Button>();
        // The index must be 0 to 2, as the listener writes straight into the three counters below.
        button->onClick().AddListener([this, index] { ++clicks[size_t(index)]; });
        // Added after the Button because it looks for one on its own object as it is created, and
        // warns when there is none.
        return go->AddComponent<AndroidBackButton>();
    }
    void PressBack() {
        // The fed key is handled in the frame that follows, so one call stands for one press.
        Input::FeedBackKey();
        Engine::Frame();
    }
    std::vector<int> clicks = std::vector<int>(3, 0);
};

TEST_F(BaseUIBackKeyTest, OnePressFiresEveryActiveBackButtonInteractableOrNot) {
    AndroidBackButton* a = MakeBackButton(nullptr, 0);
    AndroidBackButton* b = MakeBackButton(nullptr, 1);
    AndroidBackButton* c = MakeBackButton(nullptr, 2);
    EXPECT_EQ(a->button.get(), a->GetComponent<Button>());
    // The two ways of switching off differ: a button that is not interactable still answers the
    // key, while one on an inactive object does not. Hence the counts 1, 1, 0 after the first
    // press.
    b->button->SetInteractable(false);
    c->gameObject()->SetActive(false);

    Engine::Frames(3);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0})) << "no key, no click";
    PressBack();
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));
    Engine::Frames(3);
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0})) << "one click per press";
    PressBack();
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 0}));
}

TEST_F(BaseUIBackKeyTest, EachPressClosesTheTopPopupOnly) {
    CanvasManager* manager = MakeManager();
    BaseUI* hud = manager->Push(eUIName::GameplayMenuBase);
    BaseUI* first = manager->Push(eUIName::SettingPopup);
    BaseUI* second = manager->Push(eUIName::LosePopup);
    // The HUD's back button counts; each popup's closes it. The top popup carries a second one that
    // counts: both of its back buttons react to one press.
    MakeBackButton(hud->transform(), 0);
    MakeBackButton(second->transform(), 1);
    for (BaseUI* popup : {first, second}) {
        GameObject* go = UIObject::Create("Close", popup->transform());
        go->AddComponent<Button>()->onClick().AddListener([popup] { popup->Pop(); });
        go->AddComponent<AndroidBackButton>();
    }
    // Lets the new back buttons start before a key arrives.
    Engine::Frame();

    PressBack();
    // The counting button reacts in the same press in which its neighbour closes the popup they
    // share.
    EXPECT_EQ(clicks[1], 1) << "both back buttons of the top popup";
    EXPECT_FALSE(manager->IsShowing(eUIName::LosePopup));
    // Closing the top popup puts this one on top within the same frame, yet it must not answer the
    // key that is still being handled.
    EXPECT_TRUE(manager->IsShowing(eUIName::SettingPopup)) << "the popup underneath waits for its own press";
    PressBack();
    EXPECT_FALSE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_EQ(clicks[0], 0) << "the HUD lies under the popups";
    PressBack();
    EXPECT_EQ(clicks[0], 1) << "with no popup left, the HUD takes the key";
    EXPECT_TRUE(manager->IsShowing(eUIName::GameplayMenuBase));

    // Reopened, a popup answers the key again, and the HUD under it does not.
    manager->Push(eUIName::LosePopup);
    Engine::Frame();
    PressBack();
    // Only one popup was open, so a single press leaves none, and the HUD's count stays at the 1
    // it had before.
    EXPECT_FALSE(manager->IsHavePopupShowing());
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(BaseUIBackKeyTest, APopupWithoutABackButtonOnTopKeepsThePressFromThoseUnderIt) {
    CanvasManager* manager = MakeManager();
    BaseUI* under = manager->Push(eUIName::SettingPopup);
    MakeBackButton(under->transform(), 0);
    BaseUI* top = manager->Push(eUIName::LosePopup);  // no back button
    Engine::Frame();
    PressBack();
    EXPECT_EQ(clicks[0], 0) << "the popup under the top one stays";
    top->Pop();
    // The popup now on top gets a frame to itself, so the next press is a new one and not the one
    // it was kept from.
    Engine::Frame();
    PressBack();
    EXPECT_EQ(clicks[0], 1) << "on top again, it takes the key";
}

TEST_F(BaseUIBackKeyTest, APopupThatABackButtonReopensWaitsForTheNextPress) {
    CanvasManager* manager = MakeManager();
    // Made in this order, the reopened popup's back button runs after the first one's in a frame.
    BaseUI* front = manager->Push(eUIName::SettingPopup);
    BaseUI* reopened = manager->Push(eUIName::LosePopup);
    // Adds a closing button whose action is given by the caller. The listener owns its copy of the
    // action, but what that captures by reference, such as reopenedCloses, must live until the
    // last press.
    auto addBack = [](BaseUI* popup, std::function<void()> onBack) {
        GameObject* go = UIObject::Create("Close", popup->transform());
        go->AddComponent<Button>()->onClick().AddListener(std::move(onBack));
        go->AddComponent<AndroidBackButton>();
    };
    int reopenedCloses = 0;
    // One handler closes its own popup and opens the other, so the top popup changes in the middle
    // of a key press. The other's back button runs later in that frame and could still see the
    // key.
    addBack(front, [front, manager] {
        front->Pop();
        manager->Push(eUIName::LosePopup);
    });
    addBack(reopened, [reopened, &reopenedCloses] {
        ++reopenedCloses;
        reopened->Pop();
    });
    Engine::Frame();  // both shown once, their back buttons started
    // Closing it leaves an instance to reuse whose back button has already started. A newly built
    // popup would not put that button in the way of the same press.
    reopened->Pop();
    Engine::Frame();
    ASSERT_TRUE(manager->IsShowing(eUIName::SettingPopup));
    ASSERT_FALSE(manager->IsShowing(eUIName::LosePopup));

    PressBack();
    EXPECT_FALSE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_EQ(manager->FindEnabling(eUIName::LosePopup), reopened) << "the closed instance came back";
    EXPECT_EQ(reopenedCloses, 0) << "the press that reopened it does not close it";
    // Two frames without a key show that the press is not held over and delivered late.
    Engine::Frames(2);
    EXPECT_TRUE(manager->IsShowing(eUIName::LosePopup));
    PressBack();
    EXPECT_EQ(reopenedCloses, 1);
    EXPECT_FALSE(manager->IsHavePopupShowing());
}

TEST_F(BaseUIBackKeyTest, ABackButtonWithoutAButtonWarnsAndIgnoresTheKey) {
    auto* lonely = GameObject::Create("Lonely")->AddComponent<AndroidBackButton>();
    // The warning is there before any frame has run, so the missing button is noticed at creation
    // and not at the key press.
    EXPECT_EQ(log.Count(LogLevel::Warning, "AndroidBackButton on Lonely has no button"), 1);
    EXPECT_FALSE(lonely->button);
    PressBack();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// --- press scale ----------------------------------------------------------------------------------------

class BaseUIButtonScalerTest : public CanvasManagerTest {
protected:
    ButtonScaler* MakeScaler() {
        GameObject* go = UIObject::Create("Button");
        auto* scaler = go->AddComponent<ButtonScaler>();
        // These tests look at the scale alone, and no audio objects are built for them.
        scaler->useAudio = false;
        return scaler;
    }
    void Down(ButtonScaler* s) {
        // The handlers are called directly with an event that has no event system, so the button
        // needs neither a canvas nor a raycast.
        PointerEventData data(nullptr);
        s->OnPointerDown(data);
    }
    void Up(ButtonScaler* s) {
        PointerEventData data(nullptr);
        s->OnPointerUp(data);
    }
    // One axis is enough, as the rest and pressed scales are the same on all three.
    static float ScaleOf(ButtonScaler* s) { return s->transform()->localScale().x; }
};

TEST_F(BaseUIButtonScalerTest, PressShrinksToThePressedScaleAndReleaseRestoresWhilePaused) {
    ButtonScaler* scaler = MakeScaler();
    // Unset scales would shrink the button to nothing: the code defaults are rest 1 and pressed 0.9.
    EXPECT_EQ(scaler->startScale, Vector3(1, 1, 1));
    EXPECT_EQ(scaler->endScale, Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_TRUE(scaler->useScaleEffect);

    // With game time stopped, a tween running on scaled time would never leave its start value,
    // and the checks below would fail.
    Time::SetTimeScale(0);  // the tweens run on unscaled time
    Down(scaler);
    // One frame is about 0.017 s of the 0.05 s shrink, so the scale lies between the two ends.
    Engine::Frame();
    const float midway = ScaleOf(scaler);
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.9f);
    Engine::Frames(3);  // past 0.05 s
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(0.9f, 0.9f, 0.9f));

    Up(scaler);
    // Three frames are 0.05 s, half of the 0.1 s release; the four after them bring it to about
    // 0.117 s.
    Engine::Frames(3);
    EXPECT_GT(ScaleOf(scaler), 0.9f);
    EXPECT_LT(ScaleOf(scaler), 1.0f);
    Engine::Frames(4);  // past 0.1 s
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(1, 1, 1));
    // The time scale is global, so leaving it at 0 would freeze game time for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(BaseUIButtonScalerTest, TheLastOfAQuickPressAndReleaseWins) {
    struct Case {
        const char* name;
        bool endPressed;  // the last call was a press
    };
    for (const Case c :
         {Case{"release right after a press", false}, Case{"press right after a release", true}}) {
        ButtonScaler* scaler = MakeScaler();
        if (c.endPressed) {
            // If the press did not stop this tween, it would win: it runs for about six frames,
            // while the press started one frame later is done after three, so the last value
            // written would be the rest scale.
            Up(scaler);  // a long release tween (0.1 s) still running...
            Engine::Frame();
            Down(scaler);  // ...when a short press tween (0.05 s) starts
        } else {
            Down(scaler);
            Engine::Frame();
            Up(scaler);
        }
        // 0.2 s, past the end of both tweens, so that only the final scale is compared.
        Engine::Frames(12);
        EXPECT_EQ(scaler->transform()->localScale(), c.endPressed ? scaler->endScale : scaler->startScale)
            << c.name;
    }
}

TEST_F(BaseUIButtonScalerTest, WithoutTheScaleEffectTheScaleStays) {
    ButtonScaler* scaler = MakeScaler();
    scaler->useScaleEffect = false;
    Down(scaler);
    Engine::Frames(10);
    EXPECT_EQ(scaler->transform()->localScale(), Vector3(1, 1, 1));
    // The scale alone would not tell, since a tween from 1 to 1 leaves it unchanged too.
    EXPECT_FALSE(DOTween::IsTweening(scaler->transform()));
}

// --- the popup animator driver --------------------------------------------------------------------------

/// The popup's clips: "Idle" (default), "OpenPopup" and "ClosePopup", each 0.25 s, setting their bool
/// parameter and calling the driver's entry points at their start and end.
std::shared_ptr<RuntimeAnimatorController> PopupController() {
    auto controller = std::make_shared<RuntimeAnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLength(1.0f);
    // Added first, which makes it the state the animator begins in.
    controller->AddState("Idle", idle);
    for (const char* state : {"OpenPopup", "ClosePopup"}) {
        auto clip = std::make_shared<AnimationClip>(state);
        const bool open = std::string(state) == "OpenPopup";
        // A curve on "param." and a name writes the animator parameter of that name. The constant
        // 1 holds the bool true, so the playing clip itself marks the popup as opening or closing.
        clip->SetCurve("", std::string("param.") + state, AnimationCurve::Constant(0, 0.25f, 1));
        clip->SetCurve("Content", "localScale.x",
                       AnimationCurve::Linear(0, open ? 0.0f : 1.0f, 0.25f, open ? 1.0f : 0.0f));
        // Events call the driver's methods by name, so these strings must match the method names
        // in PopupAnimatorController.
        clip->AddEvent({0.0f, open ? "StartEventAnimOpenPopup" : "StartEventAnimClosePopup", ""});
        // Placed at the very end of the clip. Closing depends on it, because the callback run from
        // here is what pops the popup.
        clip->AddEvent({0.25f, open ? "EndEventAnimOpenPopup" : "EndEventAnimClosePopup", ""});
        controller->AddState(state, clip);
    }
    controller->AddBool("OpenPopup");
    controller->AddBool("ClosePopup");
    return controller;
}

/// A popup that opens with its animation when enabled and closes at the end of its closing clip.
class AnimatedPopup : public BaseUI {
    ORCHARD_TYPE(AnimatedPopup, "Tests.Canvas.AnimatedPopup")

public:
    Ref<PopupAnimatorController> anim;
    // Not owned; it points at the fixture's list.
    std::vector<std::string>* calls = nullptr;
    void OnEnable() override {
        // The prefab builder adds this component before it creates the driver, so an enable in
        // between has to cope with an empty reference.
        if (anim) anim->OpenAnimator();
    }
    /// The close button: plays the closing clip; its end event closes the popup.
    void CloseClick() { anim->CloseAnimator(); }
};

class BaseUIPopupAnimatorTest : public CanvasManagerTest {
protected:
    void SetUp() override {
        CanvasManagerTest::SetUp();
        auto controller = PopupController();
        // The builder and the callbacks copy what they capture, so they get a pointer and all
        // write to the one list of the fixture.
        std::vector<std::string>* calls = &this->calls;
        Prefabs::Register("UI/Animated", [controller, calls](GameObject& root) {
            auto* popup = root.AddComponent<AnimatedPopup>();
            GameObject* blocker = UIObject::Create("Blocker", root.transform());
            blocker->SetActive(false);
            // The name has to be the path used by the clips' scale curve, just as the blocker's
            // name is what Blocker() searches for.
            RectTransform* content = UIObject::CreateRect("Content", root.transform());
            auto* animator = root.AddComponent<Animator>();
            animator->SetController(controller);
            auto* anim = root.AddComponent<PopupAnimatorController>();
            anim->animator = animator;
            anim->blockClickObj = blocker;
            anim->mainContentRect = content;
            popup->anim = anim;
            popup->calls = calls;
            // Makes a callback that records its label and whether the blocker is on at that
            // moment, which reveals the order of the two inside the driver. "start-open free"
            // means that the callback ran before the blocker went on, and "end-open free" that it
            // ran after the blocker went off.
            auto note = [calls, blocker](const char* what) {
                return [calls, blocker, what] {
                    calls->push_back(std::string(what) + (blocker->activeSelf() ? " blocked" : " free"));
                };
            };
            anim->SetEventStartAnimOpenPopup(note("start-open"));
            anim->SetEventEndAnimOpenPopup(note("end-open"));
            anim->SetEventStartAnimClosePopup(note("start-close"));
            // Records first and pops second, so the entry describes the popup while it is still
            // open.
            anim->eventEndAnimClosePopup = [popup, note] {
                note("end-close")();
                popup->BaseUI::Pop();
            };
        });
        // The table has to be in place before the manager is made in the next step. It maps the
        // popup's key to the prefab registered above.
        assets.WriteTable(R"({"Serializers": [
            {"key": "SettingPopup", "settingUI": {"UIType": 1, "resourcePath": "UI/Animated"}}]})");
        manager = MakeManager();
    }
    // Null when the manager opened something other than the animated prefab.
    AnimatedPopup* Open() { return dynamic_cast<AnimatedPopup*>(manager->Push(eUIName::SettingPopup)); }
    static GameObject* Blocker(AnimatedPopup* p) { return p->transform()->Find("Blocker")->gameObject(); }

    CanvasManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(BaseUIPopupAnimatorTest, OpeningAndClosingClipsBlockClicksRunCallbacksAndCloseThePopup) {
    AnimatedPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Animator* animator = popup->anim->animator.get();
    Engine::Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup"));
    EXPECT_TRUE(Blocker(popup)->activeSelf()) << "clicks are blocked while the clip plays";
    // 21 frames since opening, 0.35 s, so the 0.25 s clip and its end event are over.
    Engine::Frames(20);
    EXPECT_FALSE(Blocker(popup)->activeSelf());
    // Stays set after the clip has ended. It marks the popup as open, and the closing run clears
    // it again along with the other bool.
    EXPECT_TRUE(animator->GetBool("OpenPopup"));
    EXPECT_EQ(calls, (std::vector<std::string>{"start-open free", "end-open free"}));

    calls.clear();
    popup->CloseClick();
    Engine::Frame();
    EXPECT_TRUE(Blocker(popup)->activeSelf());
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "still open while the closing clip plays";
    Engine::Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"start-close free", "end-close free"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(Blocker(popup)->activeSelf());
    EXPECT_FALSE(animator->GetBool("OpenPopup"));
    EXPECT_FALSE(animator->GetBool("ClosePopup"));
    EXPECT_EQ(manager->ClosedStack(eUIName::SettingPopup), (std::vector<BaseUI*>{popup}));

    // Reused, it opens with its clip again.
    calls.clear();
    // The closed instance is taken back and enabled again. Its driver is set by now, so OnEnable
    // starts the opening clip, and the cleared list receives the same two entries.
    EXPECT_EQ(Open(), popup);
    Engine::Frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"start-open free", "end-open free"}));
}

TEST_F(BaseUIPopupAnimatorTest, APopupSwitchedOffWhileOpenPlaysItsClosingClip) {
    AnimatedPopup* popup = Open();
    Animator* animator = popup->anim->animator.get();
    Engine::Frames(20);
    ASSERT_TRUE(animator->GetBool("OpenPopup"));
    popup->gameObject()->SetActive(false);
    // No frame has run since the object was switched off, so the driver changes the state at once,
    // without waiting for an update.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ClosePopup"));

    // While closing (its close parameter set), switching off plays nothing more.
    popup->gameObject()->SetActive(true);
    Engine::Frames(20);
    popup->CloseClick();
    // Two frames are about 0.03 s of the 0.25 s clip, enough for its curve to set the close
    // parameter but far from its end event.
    Engine::Frames(2);
    ASSERT_TRUE(animator->GetBool("ClosePopup"));
    popup->gameObject()->SetActive(false);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ClosePopup"));
    // The clip stands at roughly 0.13 of its length; starting it again would have put this back to
    // 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "not restarted";
}

TEST_F(BaseUIPopupAnimatorTest, ShakeStopsTheContentsTweensAndShakesAroundTheCentre) {
    AnimatedPopup* popup = Open();
    RectTransform* content = popup->anim->mainContentRect.get();
    // An offset and a running tween towards (300, 300) give the shake two things to undo. Were
    // either left in place, the content would go beyond the 20 and 10 units allowed below.
    content->SetAnchoredPosition({40, 40});
    bool otherCompleted = false;
    DOTween::To(
        content, [content] { return content->anchoredPosition(); },
        [content](Vector2 p) { content->SetAnchoredPosition(p); }, Vector2(300, 300), 1.0f)
        .OnComplete([&] { otherCompleted = true; });

    popup->anim->Shake(0.5f, Vector2(20, 10), 10, 90, Ease::Linear);
    // Checked before any frame runs: the content is centred by the call itself and not by the
    // shake's first step.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    float farthestX = 0, farthestY = 0;
    // 20 frames are a third of a second, inside the 0.5 s shake, and the largest distance is kept
    // for each axis because the strengths differ.
    for (int i = 0; i < 20; ++i) {
        Engine::Frame();
        farthestX = std::max(farthestX, std::abs(content->anchoredPosition().x));
        farthestY = std::max(farthestY, std::abs(content->anchoredPosition().y));
    }
    EXPECT_GT(farthestX, 0.0f);
    EXPECT_LE(farthestX, 20.0f);
    EXPECT_LE(farthestY, 10.0f);
    // 40 frames in all, about 0.67 s, so the shake has ended and must have left the content at the
    // centre.
    Engine::Frames(20);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_FALSE(otherCompleted) << "the earlier tween was killed";
}

TEST_F(BaseUIPopupAnimatorTest, WithoutAnAnimatorOpeningOnlyWarns) {
    GameObject* go = GameObject::Create("Bare");
    auto* anim = go->AddComponent<PopupAnimatorController>();
    anim->OpenAnimator();
    anim->StartEventAnimOpenPopup();  // no callbacks, no blocker: nothing to do
    anim->EndEventAnimClosePopup();
    anim->SetEnableAnimator(false);
    go->SetActive(false);
    // One warning for the whole sequence: neither the entry points nor disabling the animator nor
    // switching the object off adds a second.
    EXPECT_EQ(log.Count(LogLevel::Warning, "PopupAnimatorController on Bare has no animator"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace canvastest
