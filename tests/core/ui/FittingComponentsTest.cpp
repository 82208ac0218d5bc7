// The fitting components: the background covering its target at the design size, the rectangle following
// the safe-area panel, and the two-image fill bar.
#include <ostream>
#include <string>

#include "core/events/EventDispatcher.h"
#include "core/ui/BgFit.h"
#include "core/ui/FollowSafeArea.h"
#include "core/ui/ProgressBar.h"
#include "tests/platform/ui/UITestSupport.h"

using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using QuorrinUlts::UI_Utility::BgFit;
using QuorrinUlts::UI_Utility::FollowSafeArea;
using QuorrinUlts::UI_Utility::ProgressBar;

namespace {

// Listeners are registered through static calls and can outlive a test, so they are cleared on
// both sides: one left behind by an earlier test cannot answer a post made in the next.
class FittingTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        EventDispatcher::ClearAllListener();
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        UITest::TearDown();
    }
    // Without a parent the rectangle goes directly under the canvas, which SetUp must have made
    // already.
    RectTransform* Rect(const std::string& name, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rt = UIObject::CreateRect(name, parent ? parent : canvas->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
    Canvas* canvas = nullptr;
};

struct CoverCase {
    const char* name;
    Vector2 target;
    float scale;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CoverCase& c) {
    return os << c.name;
}

class BgFitCover : public FittingTest, public ::testing::WithParamInterface<CoverCase> {};

// The background starts with anchors, pivot, size and scale that are all wrong, so Check has to
// set every one of them. The starting scale of 3 also shows that the scale is replaced, not
// multiplied.
TEST_P(BgFitCover, CentresAtTheDesignSizeAndScalesByTheLargerFactor) {
    const CoverCase& c = GetParam();
    RectTransform* target = Rect("Target", c.target);
    RectTransform* bg = Rect("Background", {10, 10});
    bg->SetAnchorMin({0, 0});
    bg->SetAnchorMax({1, 0});
    bg->SetPivot({0, 1});
    bg->SetLocalScale({3, 3, 3});
    auto* fit = bg->gameObject()->AddComponent<BgFit>();
    fit->_rectFit = target;
    fit->Check();

    EXPECT_EQ(bg->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->anchorMax(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(bg->sizeDelta(), Vector2(1080, 1920));
    // The tolerance is there because the table holds rounded factors: 1500 / 1080 is 1.38888...,
    // written as 1.3889.
    EXPECT_NEAR(bg->localScale().x, c.scale, 1e-3);
    EXPECT_FLOAT_EQ(bg->localScale().x, bg->localScale().y);
    EXPECT_FLOAT_EQ(bg->localScale().x, bg->localScale().z);
    // Covered both ways.
    EXPECT_GE(1080 * bg->localScale().x, c.target.x - 1e-3f);
    // On the axis that decides the scale the product should equal the target, so a little slack
    // absorbs float rounding.
    EXPECT_GE(1920 * bg->localScale().y, c.target.y - 1e-3f);
}

// The scale is the larger of width / 1080 and height / 1920, but not below 1. 1296 / 1080 gives
// 1.2 and 2400 / 1920 gives 1.25; 900 by 1600 would give 0.833 on both axes and stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Targets, BgFitCover,
    ::testing::Values(CoverCase{"SmallerThanTheDesign", {900, 1600}, 1.0f},
                      CoverCase{"Wider", {1296, 1920}, 1.2f}, CoverCase{"Taller", {1080, 2400}, 1.25f},
                      // Wider by 1.389 and taller by 1.042: the wider factor covers both.
                      CoverCase{"WiderAndTaller", {1500, 2000}, 1.3889f}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the path through the event: a ChangeCamera post leads to a delayed fit, a disabled
// component ignores the post, and enabling it fits without waiting for a frame.
TEST_F(FittingTest, BgFitFitsAgainTwoFramesAfterACameraChangeAndNotWhileDisabled) {
    RectTransform* target = Rect("Target", {1080, 1920});
    RectTransform* bg = Rect("Background", {10, 10});
    auto* fit = bg->gameObject()->AddComponent<BgFit>();
    fit->_rectFit = target;
    fit->Check();
    EXPECT_FLOAT_EQ(bg->localScale().x, 1.0f);

    // The new height asks for 2880 / 1920 = 1.5. Resizing the target alone is not what the test
    // relies on; the post on the next line announces it.
    target->SetSizeDelta({1080, 2880});
    EventDispatcher::PostEvent(EventID::ChangeCamera);
    Engine::Frame();
    EXPECT_FLOAT_EQ(bg->localScale().x, 1.0f) << "the canvas settles first";
    // Two more frames run before the check, so the test requires the fit to be done by the third
    // frame without pinning the exact one.
    Engine::Frame();
    Engine::Frame();
    EXPECT_FLOAT_EQ(bg->localScale().x, 1.5f);

    fit->SetEnabled(false);
    // Would give 2160 / 1080 = 2 if the component still listened. Four frames are more than the
    // enabled case needed, so a late fit would show.
    target->SetSizeDelta({2160, 1920});
    EventDispatcher::PostEvent(EventID::ChangeCamera);
    for (int i = 0; i < 4; ++i)
        Engine::Frame();
    EXPECT_FLOAT_EQ(bg->localScale().x, 1.5f);
    fit->SetEnabled(true);  // enabling fits at once
    EXPECT_FLOAT_EQ(bg->localScale().x, 2.0f);
}

// The object has a plain transform, and no target is set either. Check must return quietly,
// leaving the scale at 1 and logging no error.
TEST_F(FittingTest, BgFitOnAnObjectWithoutRectangleDoesNothing) {
    GameObject* plain = GameObject::Create("Plain");
    auto* fit = plain->AddComponent<BgFit>();
    fit->Check();
    EXPECT_EQ(plain->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

struct SafeCase {
    const char* name;
    bool followX, followY;
    Vector2 safe;
    float scale;
};
std::ostream& operator<<(std::ostream& os, const SafeCase& c) {
    return os << c.name;
}

class FollowSafeAreaScale : public FittingTest, public ::testing::WithParamInterface<SafeCase> {};

// The test never calls the component to scale; activating the object is what triggers it.
TEST_P(FollowSafeAreaScale, ShrinksByTheSafePanelsShareAndMovesOntoIt) {
    const SafeCase& c = GetParam();
    RectTransform* full = Rect("Full", {1080, 1920});
    RectTransform* safe = Rect("Safe", c.safe, full);
    // An off-centre panel makes the position check mean something, since a follower that never
    // moved would not land on it by chance.
    safe->SetAnchoredPosition({20, -40});
    GameObject* go = UIObject::Create("Follower", canvas->transform());
    // Kept inactive while the component is added and its fields are filled in, so that it first
    // runs with both panels and the follow flags set.
    go->SetActive(false);
    auto* follow = go->AddComponent<FollowSafeArea>();
    follow->_rectSafe = safe;
    follow->_rectFull = full;
    follow->_followX = c.followX;
    follow->_followY = c.followY;
    go->SetActive(true);

    Vector3 scale = go->transform()->localScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-3);
    EXPECT_EQ(scale, Vector3(scale.x, scale.x, scale.x));
    EXPECT_EQ(follow->NewScale(), scale);
    // Cases that expect no shrinking make no claim about the position.
    if (c.scale != 1.0f) {
        EXPECT_EQ(go->transform()->position(), safe->position());
    }
}

// The share is safe size / full size on each followed axis, and the smaller one wins, capped at 1.
// 1000 / 1080 gives 0.9259 and 1728 / 1920 gives 0.9, so following both takes 0.9. A width of 1200
// would give 1.11 and stays at 1.
INSTANTIATE_TEST_SUITE_P(Panels, FollowSafeAreaScale,
                         ::testing::Values(SafeCase{"NarrowerAlongX", true, false, {1000, 1920}, 0.9259f},
                                           SafeCase{"LowerAlongY", false, true, {1080, 1728}, 0.9f},
                                           SafeCase{"BothTakeTheSmaller", true, true, {1000, 1728}, 0.9f},
                                           SafeCase{"LowerButOnlyXFollowed", true, false, {1080, 1728}, 1.0f},
                                           SafeCase{"WiderNeverGrows", true, false, {1200, 1920}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sender passed with the SafeAreaChange post decides whether the follower reacts: it must be
// the safe panel itself.
TEST_F(FittingTest, FollowSafeAreaHearsOnlyThePanelAndARepeatChangesNothing) {
    RectTransform* full = Rect("Full", {1080, 1920});
    RectTransform* safe = Rect("Safe", {1000, 1920}, full);
    GameObject* other = UIObject::Create("Other", canvas->transform());
    GameObject* go = UIObject::Create("Follower", canvas->transform());
    go->SetActive(false);
    auto* follow = go->AddComponent<FollowSafeArea>();
    follow->_rectSafe = safe;
    follow->_rectFull = full;
    follow->_followX = true;
    go->SetActive(true);
    ASSERT_NEAR(go->transform()->localScale().x, 0.926f, 1e-3);

    // A repeat of the same area leaves the follower where it is (moved away meanwhile, it stays there).
    go->transform()->SetPosition({7, 8, 0});
    // The panel still measures 1000 of 1080, so the scale comes out the same and the position is
    // not applied again. Code that moved the follower on every post would undo the (7, 8, 0) set
    // above.
    EventDispatcher::PostEvent(EventID::SafeAreaChange, safe);
    EXPECT_EQ(go->transform()->position(), Vector3(7, 8, 0));
    EXPECT_NEAR(go->transform()->localScale().x, 0.926f, 1e-3);

    // Another sender is ignored; the panel's own post is followed.
    safe->SetSizeDelta({864, 1920});
    // The panel has already shrunk, so reacting to this foreign sender would show as 864 / 1080 =
    // 0.8. That value may appear only after the panel's own post.
    EventDispatcher::PostEvent(EventID::SafeAreaChange, other->transform());
    EXPECT_NEAR(go->transform()->localScale().x, 0.926f, 1e-3);
    EventDispatcher::PostEvent(EventID::SafeAreaChange, safe);
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-3);

    // Disabled, it stops listening.
    follow->SetEnabled(false);
    // Would give 540 / 1080 = 0.5 if the post were still heard; the follower keeps its last scale
    // of 0.8.
    safe->SetSizeDelta({540, 1920});
    EventDispatcher::PostEvent(EventID::SafeAreaChange, safe);
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-3);
}

struct FillCase {
    const char* name;
    float current, max, amount;
};
std::ostream& operator<<(std::ostream& os, const FillCase& c) {
    return os << c.name;
}

class ProgressBarFill : public FittingTest, public ::testing::WithParamInterface<FillCase> {};

// Needs no images on the bar, as the share depends on the two numbers alone.
TEST_P(ProgressBarFill, ClampsTheShareToZeroToOne) {
    const FillCase& c = GetParam();
    auto* bar = UIObject::Create("Bar", canvas->transform())->AddComponent<ProgressBar>();
    EXPECT_FLOAT_EQ(bar->GetFillAmount(c.current, c.max), c.amount);
}

// 15 / 10 is cut to 1 and -3 / 10 is raised to 0. A maximum of zero must give 0 instead of the
// infinity a float division would produce, and 5 / -4 = -1.25 also ends at 0.
INSTANTIATE_TEST_SUITE_P(Values, ProgressBarFill,
                         ::testing::Values(FillCase{"Half", 5, 10, 0.5f}, FillCase{"OverTheMax", 15, 10, 1},
                                           FillCase{"Negative", -3, 10, 0}, FillCase{"Full", 10, 10, 1},
                                           FillCase{"MaxOfZero", 5, 0, 0}, FillCase{"NegativeMax", 5, -4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    bool horizontal, vertical;
    Vector2 expected;
};
std::ostream& operator<<(std::ostream& os, const SizeCase& c) {
    return os << c.name;
}

class ProgressBarSize : public FittingTest, public ::testing::WithParamInterface<SizeCase> {};

// The share is 5 / 20 = 0.25. Back and fill have four different side lengths, so the expected size
// reveals which image each side was taken from.
TEST_P(ProgressBarSize, GrowsAlongItsDirectionAndKeepsTheOtherSide) {
    const SizeCase& c = GetParam();
    GameObject* go = UIObject::Create("Bar", canvas->transform());
    auto* bar = go->AddComponent<ProgressBar>();
    Image* back = MakeImage(go->transform(), "Back", {0, 0}, {400, 300});
    Image* fill = MakeImage(back->transform(), "Fill", {0, 0}, {30, 20});
    bar->SetMax(back);
    bar->SetCurrent(fill);
    bar->_horizontal = c.horizontal;
    bar->_vertical = c.vertical;
    EXPECT_EQ(bar->GetSizeDelta(5, 20), c.expected);
    EXPECT_EQ(bar->RectMax(), back->rectTransform());
    EXPECT_EQ(bar->RectCurrent(), fill->rectTransform());
}

// Horizontal: 400 * 0.25 = 100 wide, with the fill's height of 20. Vertical: 300 * 0.25 = 75 high,
// with the fill's width of 30. With neither direction the whole background size comes back. With
// both, the horizontal step gives {100, 20}, then the vertical one takes the fill's width again
// and 20 * 0.25 = 5.
INSTANTIATE_TEST_SUITE_P(
    Directions, ProgressBarSize,
    ::testing::Values(SizeCase{"Horizontal", true, false, {100, 20}},
                      SizeCase{"Vertical", false, true, {30, 75}},
                      SizeCase{"Neither", false, false, {400, 300}},
                      // Both: the vertical rule reads the height the horizontal one kept.
                      SizeCase{"Both", true, true, {30, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

// 5 of 10 is a valid share, so the zero size comes from the missing background image and not from
// the numbers. The caller gets a usable value and one warning.
TEST_F(FittingTest, ProgressBarWithoutBackgroundGivesZeroAndSaysSo) {
    auto* bar = UIObject::Create("Bar", canvas->transform())->AddComponent<ProgressBar>();
    EXPECT_EQ(bar->GetSizeDelta(5, 10), Vector2(0, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "background"), 1);
}

}  // namespace
