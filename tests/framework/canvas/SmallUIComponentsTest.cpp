// The object toggle, the close button and the follower of a target seen through another canvas.
#include <string>
#include <vector>

#include "framework/canvas/CloseBtn.h"
#include "framework/canvas/FollowFromManyCanvas.h"
#include "framework/canvas/ToggleObject.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UITestSupport.h"

using _Vellhop::GamePlay::FollowFromManyCanvas;

namespace {

// Builds small canvas scenes and checks what each component leaves behind: active flags, listener
// calls, log counts and positions. The base fixture makes one canvas, and the derived fixtures
// hang their objects under it, so their SetUp must run the base one first. The toggle tests expect
// their results at once, while button wiring and following are checked after Engine::Frame. The
// follower tests add a second canvas of half the size, so a position copied without conversion
// would show up as wrong.
class SmallUIComponentsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    Canvas* canvas = nullptr;
};

// ---- the object toggle ----

class ToggleObjectTest : public SmallUIComponentsTest {
protected:
    void SetUp() override {
        SmallUIComponentsTest::SetUp();
        GameObject* go = UIObject::Create("Toggle", canvas->transform());
        // The object stays off while it is put together and goes on after both lists are filled,
        // so activation meets a complete setup.
        go->SetActive(false);
        toggle = go->AddComponent<Toggle>();
        toggleObject = go->AddComponent<ToggleObject>();
        // Two objects per list, so that switching just the first entry would fail the checks.
        for (int i = 0; i < 2; ++i) {
            on.push_back(UIObject::Create("On", canvas->transform()));
            off.push_back(UIObject::Create("Off", canvas->transform()));
            toggleObject->ListActive().emplace_back(on.back());
            toggleObject->ListDeactive().emplace_back(off.back());
        }
        go->SetActive(true);
    }
    /// Whether the "active" list shows and the "deactive" list hides (each list all alike).
    void ExpectShown(bool isOn) {
        for (GameObject* go : on)
            EXPECT_EQ(go->activeSelf(), isOn);
        for (GameObject* go : off)
            EXPECT_EQ(go->activeSelf(), !isOn);
    }
    Toggle* toggle = nullptr;
    ToggleObject* toggleObject = nullptr;
    std::vector<GameObject*> on, off;
};

TEST_F(ToggleObjectTest, SetDataSwitchesTheToggleAndBothLists) {
    EXPECT_EQ(toggleObject->ButtonToggle(), toggle) << "found on its own object";
    std::vector<bool> heard;
    toggleObject->AddListener([&](bool v) { heard.push_back(v); });

    toggleObject->SetData(true);
    EXPECT_TRUE(toggle->isOn());
    ExpectShown(true);
    toggleObject->SetData(false);
    EXPECT_FALSE(toggle->isOn());
    ExpectShown(false);
    // Setting the value it has fires no change but still applies the lists.
    on[0]->SetActive(true);
    toggleObject->SetData(false);
    ExpectShown(false);
    // Three SetData calls, two entries: the toggle starts off, so true and the first false are
    // changes, and the repeated false is not.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleObjectTest, AClickOnTheToggleSwitchesTheLists) {
    PointerEventData click(nullptr);
    // The click goes to the Toggle and ToggleObject is not called at all, so the lists can switch
    // only if it reacts to the toggle's own change.
    toggle->OnPointerClick(click);
    EXPECT_TRUE(toggle->isOn());
    ExpectShown(true);
    toggle->OnPointerClick(click);
    ExpectShown(false);
}

// With no Toggle on the object, AddListener and SetData must both get by without one, and the two
// calls together may log a single warning. The object sits in the "deactive" list, so a value of
// true hides it.
TEST_F(SmallUIComponentsTest, ToggleObjectWithoutToggleStillSwitchesItsLists) {
    GameObject* go = UIObject::Create("Lists", canvas->transform());
    auto* lists = go->AddComponent<ToggleObject>();
    GameObject* shown = UIObject::Create("Shown", canvas->transform());
    lists->ListDeactive().emplace_back(shown);
    lists->AddListener([](bool) {});
    lists->SetData(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no toggle"), 1);
}

// ---- the close button ----

TEST_F(SmallUIComponentsTest, CloseButtonHidesItsPopupFromItsFirstFrameOn) {
    GameObject* popup = UIObject::Create("Popup", canvas->transform());
    Image* image = MakeImage(popup->transform(), "Close", {0, 0}, {100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    auto* close = image->gameObject()->AddComponent<CloseBtn>();
    close->popUpClose = popup;
    // A click this early must do no harm: the popup stays up because the handler is attached
    // during the first frame.
    button->onClick().Invoke();
    EXPECT_TRUE(popup->activeSelf()) << "not wired before its first frame";
    Engine::Frame();
    EXPECT_EQ(close->closeBtn.get(), button);
    button->onClick().Invoke();
    EXPECT_FALSE(popup->activeSelf());
}

// ---- the canvas follower ----

/// Counts how often its object is switched off.
class DisableCounter : public MonoBehaviour {
    ORCHARD_TYPE(DisableCounter, "Tests.DisableCounter")
public:
    int disables = 0;
    // Sits on the follower's own object, so a hide is counted even if something shows the object
    // again before the test looks.
    void OnDisable() override { ++disables; }
};

class FollowTest : public SmallUIComponentsTest {
protected:
    void SetUp() override {
        SmallUIComponentsTest::SetUp();
        camera = MakeCamera();
        // The target's canvas: a full-screen 1080 x 1920 rectangle; this canvas: a 540 x 960 one.
        fullTarget = UIObject::CreateRect("FullTarget", canvas->transform());
        fullTarget->SetSizeDelta({1080, 1920});
        Canvas* other = MakeCanvas("Other");
        fullThis = UIObject::CreateRect("FullThis", other->transform());
        fullThis->SetSizeDelta({540, 960});
        target = UIObject::CreateRect("Target", fullTarget);
        // From the centre, 216 / 1080 = 0.2 and -384 / 1920 = -0.2; adding 0.5 to each gives the
        // viewport point.
        target->SetAnchoredPosition({216, -384});  // viewport point (0.7, 0.3)
        target->SetLocalScale({2, 2, 2});
        GameObject* go = UIObject::Create("Follower", fullThis);
        counter = go->AddComponent<DisableCounter>();
        follower = go->AddComponent<FollowFromManyCanvas>();
        follower->SetCamera(camera);
    }
    Vector3 Local() const { return follower->transform()->localPosition(); }

    Camera* camera = nullptr;
    RectTransform* fullTarget = nullptr;
    RectTransform* fullThis = nullptr;
    RectTransform* target = nullptr;
    FollowFromManyCanvas* follower = nullptr;
    DisableCounter* counter = nullptr;
};

// The offset is carried over as a share of the rectangle: 0.2 * 540 = 108 and -0.2 * 960 = -192.
// The scale is the target's 2 times the multiplier 0.5, which is 1.
TEST_F(FollowTest, InCanvasItTakesTheTargetsPlaceOnItsOwnRectangle) {
    follower->_followScale = true;
    follower->_scaleMultiply = 0.5f;
    follower->SetData(target, fullTarget, fullThis);
    Engine::Frame();
    EXPECT_NEAR(Local().x, 108, 1e-3);
    EXPECT_NEAR(Local().y, -192, 1e-3);
    EXPECT_EQ(follower->transform()->localScale(), Vector3(1, 1, 1));

    // The target moves without a new SetData, so the follower has to read its place again each
    // frame. Here the shares are -0.5 and 0.5, giving -0.5 * 540 = -270 and 0.5 * 960 = 480.
    target->SetAnchoredPosition({-540, 960});  // the top-left corner
    Engine::Frame();
    EXPECT_NEAR(Local().x, -270, 1e-3);
    EXPECT_NEAR(Local().y, 480, 1e-3);
}

TEST_F(FollowTest, InWorldModeItStandsAtTheCamerasMatchingPoint) {
    // A number in place of the second rectangle selects world mode; it is the depth handed to
    // ViewportToWorldPoint as z.
    follower->SetData(target, fullTarget, 10.0f);
    Engine::Frame();
    Vector3 expected = camera->ViewportToWorldPoint({0.7f, 0.3f, 10});
    EXPECT_NEAR(follower->transform()->position().x, expected.x, 1e-3);
    EXPECT_NEAR(follower->transform()->position().y, expected.y, 1e-3);
    EXPECT_NEAR(follower->transform()->position().z, expected.z, 1e-3);
}

TEST_F(FollowTest, WithoutCameraItStaysPut) {
    // Takes away the camera given in SetUp. The frame must still pass, with the follower at its
    // starting place and not at (108, -192).
    follower->SetCamera(nullptr);
    follower->SetData(target, fullTarget, fullThis);
    Engine::Frame();
    EXPECT_EQ(Local(), Vector3(0, 0, 0));
}

TEST_F(FollowTest, ALostTargetHidesTheFollowerOnceAfterTheDelay) {
    follower->_disableOnTargetDisable = true;
    follower->_delayDisable = 0.5f;
    follower->SetData(target, fullTarget, fullThis);
    Engine::Frame();
    target->gameObject()->SetActive(false);
    Engine::Frame();
    EXPECT_TRUE(follower->Disabled());
    // The target is let go as soon as its loss is noticed, well before the object is hidden.
    EXPECT_EQ(follower->Target(), nullptr);
    // The two loops bracket the 0.5 delay: 25 frames must fall short of it and 35 must go past it,
    // so the counts depend on the engine's frame step.
    for (int i = 0; i < 25; ++i)
        Engine::Frame();
    EXPECT_TRUE(follower->gameObject()->activeSelf()) << "not before the delay";
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_FALSE(follower->gameObject()->activeSelf());
    EXPECT_EQ(counter->disables, 1);

    // Shown again without a new target, it does not hide itself a second time.
    follower->gameObject()->SetActive(true);
    // 60 frames is more than the 35 that were enough for the first hide, so a delay started again
    // would show here.
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_TRUE(follower->gameObject()->activeSelf());
    EXPECT_EQ(counter->disables, 1);
}

TEST_F(FollowTest, ANewTargetCancelsAPendingHideInEitherMode) {
    for (bool inCanvas : {true, false}) {
        SCOPED_TRACE(inCanvas ? "in canvas" : "world");
        follower->_disableOnTargetDisable = true;
        follower->_delayDisable = 0.5f;
        // The second round reuses the same follower and target, and the first round left the
        // target switched off.
        target->gameObject()->SetActive(true);
        follower->SetData(target, fullTarget, fullThis);
        Engine::Frame();
        target->gameObject()->SetActive(false);
        Engine::Frame();
        ASSERT_TRUE(follower->Disabled());

        RectTransform* second = UIObject::CreateRect("Second", fullTarget);
        if (inCanvas)
            follower->SetData(second, fullTarget, fullThis);
        else
            follower->SetData(second, fullTarget, 10.0f);
        // SetData itself clears the flag, before any frame runs.
        EXPECT_FALSE(follower->Disabled());
        for (int i = 0; i < 60; ++i)
            Engine::Frame();
        EXPECT_TRUE(follower->gameObject()->activeSelf());
        EXPECT_EQ(follower->Target(), second);
    }
    // Covers both rounds, and would also catch a hide that was undone before the activeSelf check.
    EXPECT_EQ(counter->disables, 0);
}

}  // namespace
