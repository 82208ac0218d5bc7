// The scroll components under scripted pointer input: the nested view routing cross-axis drags to its
// outer view, the paged view with its own easing and its dots, and the list optimiser.
#include <ostream>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/ui/NestedScrollRect.h"
#include "core/ui/ScrollSnap.h"
#include "core/ui/ScrollSnapDot.h"
#include "core/ui/ViewportVisibilityHandler.h"
#include "tests/core/ui/PointerScript.h"
#include "tests/platform/ui/UITestSupport.h"

using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using InnerScrollRect = QuorrinUlts::UI_Utility::NestedScrollRect;
using QuorrinUlts::UI_Utility::ScrollSnap;
using QuorrinUlts::UI_Utility::ScrollSnapDot;
using QuorrinUlts::UI_Utility::ScrollSnapDotController;
using QuorrinUlts::UI_Utility::ViewportVisibilityHandler;

namespace {

// Builds small canvases in code, drives them with scripted pointer input or direct calls, and
// reads positions, page indices, active flags and log lines back. The base fixture gives each test
// a canvas, an event system and a cleared event dispatcher. The fixtures derived from it add a
// pager or a list of rows through their Build method, which has to run before the helpers that
// read the pointers it fills. Where a component needs references before it wakes, its object is
// assembled inactive and switched on once wired. Expected positions are plain arithmetic on a 1080
// x 1920 screen, whose middle is where the drags start.
const Vector2 kCentre{540, 960};

// Common ground for the scroll tests. The dispatcher is reached through static calls, so its
// listeners would outlive a test; they are cleared on both sides of each one.
class ScrollComponentsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        EventDispatcher::ClearAllListener();
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        // Listeners go before the base class tears the scene down, so none is left pointing at a
        // component of this test.
        EventDispatcher::ClearAllListener();
        UITest::TearDown();
    }
    /// A content rectangle of a size under `view`, centred.
    RectTransform* Content(RectTransform* view, Vector2 size) {
        RectTransform* content = UIObject::CreateRect("Content", view);
        content->SetSizeDelta(size);
        return content;
    }
    Canvas* canvas = nullptr;
    // Remembers the last pointer position between calls: DragBy starts from it and Release lifts
    // the pointer there, so a Press has to come first.
    PointerScript pointer;
};

// ---- the nested scroll view ----

struct RouteCase {
    const char* name;
    // In {30, 10} the sideways part is the larger, in {10, 30} the upward part.
    Vector2 firstStep;  // the step that passes the drag threshold decides the routing
    // Whether the inner view is told about the outer one. Without that link nothing is passed on,
    // although the outer view is still its ancestor.
    bool withParent;
    bool outerMoves, innerMoves;
};
// Lets GoogleTest print a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const RouteCase& c) {
    return os << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from the test
// base; TestWithParam would bring in a second one.
class NestedRouting : public ScrollComponentsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(NestedRouting, ACrossAxisDragGoesWholeToTheOuterViewAndAnAlongAxisOneScrollsTheInner) {
    const RouteCase& c = GetParam();
    // The outer view scrolls sideways over the whole screen; the inner list in its middle scrolls up and
    // down.
    RectTransform* outerView = MakeImage(canvas->transform(), "Outer", {0, 0}, {1080, 1920})->rectTransform();
    auto* outer = outerView->gameObject()->AddComponent<ScrollRect>();
    outer->SetVertical(false);
    // Inertia is off in both views so that content moves by the drag alone and a glide cannot blur
    // which view received it.
    outer->SetInertia(false);
    RectTransform* outerContent = Content(outerView, {3240, 1920});
    outer->SetContent(outerContent);

    RectTransform* innerView = MakeImage(outerContent, "Inner", {0, 0}, {600, 600})->rectTransform();
    auto* inner = innerView->gameObject()->AddComponent<InnerScrollRect>();
    inner->SetHorizontal(false);
    inner->SetInertia(false);
    RectTransform* innerContent = Content(innerView, {600, 1800});
    inner->SetContent(innerContent);
    // Linking comes after both views have their axes and content, and before the frame that
    // precedes the first press.
    if (c.withParent) inner->SetParentScrollRect(outer);
    Engine::Frame();
    // Linking collects one begin-drag handler from the outer view; an unlinked view holds none.
    // The drag below would prove little if this failed, hence the assertion that stops the test.
    ASSERT_EQ(inner->MParentBeginDragHandlers().size(), c.withParent ? 1u : 0u);

    pointer.Press(kCentre);
    pointer.MoveTo(kCentre + c.firstStep);
    // Three more moves, each equal to the first step. For {30, 10} the pointer goes from (570,
    // 970) to (660, 1000), so the direction stays the same and the routing has no cause to change.
    pointer.DragBy(c.firstStep * 3, 3);
    // Read while the pointer is still down, because the release clears the mark.
    EXPECT_EQ(inner->MRouteToParent(), c.withParent && c.outerMoves);
    EXPECT_EQ(outerContent->anchoredPosition().x != 0, c.outerMoves);
    // In the unlinked sideways case the inner view keeps the drag and follows just its upward
    // part, 10 units a step, so it moves in y although the gesture is mostly sideways.
    EXPECT_EQ(innerContent->anchoredPosition().y != 0, c.innerMoves);
    EXPECT_EQ(innerContent->anchoredPosition().x, 0) << "the inner view never scrolls sideways";
    pointer.Release();
    EXPECT_FALSE(inner->MRouteToParent()) << "the routing mark is cleared at the end";
}

// The last argument turns the case name into part of the test name, so the names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Drags, NestedRouting,
                         ::testing::Values(RouteCase{"MostlySideways", {30, 10}, true, true, false},
                                           RouteCase{"MostlyUpward", {10, 30}, true, false, true},
                                           RouteCase{
                                               "SidewaysWithoutOuterView", {30, 10}, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollComponentsTest, APressOnTheNestedViewStopsTheOuterGlide) {
    RectTransform* outerView = MakeImage(canvas->transform(), "Outer", {0, 0}, {1080, 1920})->rectTransform();
    auto* outer = outerView->gameObject()->AddComponent<ScrollRect>();
    outer->SetVertical(false);
    RectTransform* outerContent = Content(outerView, {3240, 1920});
    outer->SetContent(outerContent);
    RectTransform* innerView = MakeImage(outerContent, "Inner", {0, 0}, {600, 600})->rectTransform();
    // The global-namespace twin behaves the same.
    auto* inner = innerView->gameObject()->AddComponent<::NestedScrollRect>();
    inner->SetHorizontal(false);
    inner->SetContent(Content(innerView, {600, 1800}));
    inner->SetParentScrollRect(outer);
    Engine::Frame();

    // Inertia is left on in this test so that the outer view can glide. The speed is set directly
    // before the press, with no frame of its own, so just the one frame inside Press lies between
    // setting and reading it.
    outer->SetVelocity({500, 0});
    pointer.Press(kCentre);
    EXPECT_EQ(outer->velocity(), Vector2(0, 0));
    pointer.Release();
}

// ---- the paged view with its own easing ----

class ScrollSnapTest : public ScrollComponentsTest {
protected:
    /// A view 1080 x 600 at the screen's centre with three pages, paged sideways, started on page 0.
    void Build(int pages = 3, bool horizontal = true) {
        view = MakeImage(canvas->transform(), "Pager", {0, 0}, {1080, 600})->rectTransform();
        // The view is inactive while the pager is added, so the pager wakes after its direction
        // and buttons have been set.
        view->gameObject()->SetActive(false);
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(!horizontal);
        // The 100 x 100 size is a marker: the layout has to replace the length along the paging
        // axis and leave the other at 100, which the layout tests check.
        content = Content(view, {100, 100});
        scroll->SetContent(content);
        for (int i = 0; i < pages; ++i)
            MakeImage(content, "Page" + std::to_string(i), {0, 0}, {10, 10});
        snap = view->gameObject()->AddComponent<ScrollSnap>();
        snap->_horizontal = horizontal;
        prev = MakeButton("Prev");
        next = MakeButton("Next");
        snap->_prevButton = prev;
        snap->_nextButton = next;
        view->gameObject()->SetActive(true);
        // Subscribed before InitStart so that the event for the starting page is recorded too; the
        // button test expects that 0 at the front of the list.
        snap->OnPageChangeEvent().AddListener([this] { pageEvents.push_back(snap->CurrentPageIndex()); });
        snap->InitStart();
        Engine::Frame();
    }
    Button* MakeButton(const std::string& name) {
        Image* image = MakeImage(canvas->transform(), name, {0, -800}, {100, 100});
        return image->gameObject()->AddComponent<Button>();
    }
    // Waits for the easing to finish, then runs one more frame before positions and speeds are
    // read. The assertion leaves just this helper, so after a timeout the calling test carries on
    // and its own checks fail as well.
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return !snap->IsLerping(); }, 600));
        Engine::Frame();
    }
    // The content's sideways offset. It falls as the page index rises: with three pages of 1080 it
    // is 1080, 0 and -1080.
    float X() const { return content->anchoredPosition().x; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollSnap* snap = nullptr;
    Button* prev = nullptr;
    Button* next = nullptr;
    std::vector<int> pageEvents;
};

TEST_F(ScrollSnapTest, LaysThePagesOutSideBySideAtTheViewsSize) {
    Build();
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_EQ(content->sizeDelta(), Vector2(3240, 100));
    EXPECT_EQ(content->anchorMin(), Vector2(0.5f, 0.5f));
    for (int k = 0; k < 3; ++k) {
        auto* page = RectTransform::Of(content->GetChild(k)->gameObject());
        EXPECT_EQ(page->sizeDelta(), Vector2(1080, 600));
        // The pages are spread around the content's centre: -1080, 0 and 1080.
        EXPECT_EQ(page->anchoredPosition(), Vector2(-1080.0f + 1080.0f * float(k), 0));
        // A page position is where the content must stand to bring that page to the view's middle,
        // so it is the negative of the page's own offset: page 2 sits at 1080 and needs the
        // content at -1080.
        EXPECT_EQ(snap->PagePositions()[size_t(k)], Vector2(1080.0f - 1080.0f * float(k), 0));
    }
    EXPECT_EQ(content->anchoredPosition(), Vector2(1080, 0)) << "on the starting page";
}

TEST_F(ScrollSnapTest, StacksThePagesOfAVerticalView) {
    Build(3, false);
    EXPECT_EQ(content->sizeDelta(), Vector2(100, 1800));
    for (int k = 0; k < 3; ++k) {
        auto* page = RectTransform::Of(content->GetChild(k)->gameObject());
        // The first page is at the top: 600, 0 and -600. Showing it therefore needs the content at
        // -600, the mirror of the sideways case.
        EXPECT_EQ(page->anchoredPosition(), Vector2(0, 600.0f - 600.0f * float(k)));
    }
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, -600));
}

struct SwipeCase {
    const char* name;
    float distance;  // units moved after the first drag event, leftward
    int frames;
    int page;
};
std::ostream& operator<<(std::ostream& os, const SwipeCase& c) {
    return os << c.name;
}

// Reuses the pager fixture, so each swipe starts from a freshly built three-page view on page 0.
class ScrollSnapSwipe : public ScrollSnapTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ScrollSnapSwipe, AQuickSwipeTurnsOnePageAndAnyOtherDragTakesTheNearest) {
    const SwipeCase& c = GetParam();
    Build();
    pointer.Press(kCentre);
    // A short first move starts the drag, so that the distance and frame count of the case
    // describe the swipe itself.
    pointer.MoveTo(kCentre + Vector2{-12, 0});
    pointer.DragBy({-c.distance, 0}, c.frames);
    pointer.Release();
    // The page is chosen at the release, before the content has eased there, so it is checked
    // ahead of Settle.
    EXPECT_EQ(snap->CurrentPageIndex(), c.page);
    Settle();
    EXPECT_FLOAT_EQ(X(), snap->PagePositions()[size_t(c.page)].x);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0)) << "the glide is stopped at the page";
}

// Half a page is 540 units. Quick150 turns the page though 150 is far from that; the same distance
// over 30 frames falls back to page 0, and so does a quick swipe of 80. The 700-unit drag is slow
// but leaves the content near 380, closer to page 1 at 0 than to page 0 at 1080.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollSnapSwipe,
                         ::testing::Values(SwipeCase{"Quick150", 150, 6, 1},
                                           SwipeCase{"QuickButShort80", 80, 6, 0},
                                           SwipeCase{"Slow150", 150, 30, 0},
                                           SwipeCase{"SlowPastHalfway", 700, 40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollSnapTest, WithoutLerpThePageChangesButTheContentWaits) {
    Build();
    snap->SetCanLerp(false);
    snap->LerpToPage(2);
    EXPECT_EQ(snap->CurrentPageIndex(), 2);
    for (int i = 0; i < 30; ++i)
        Engine::Frame();
    // Still on page 0's position after 30 frames: the index moved at once, but the easing is held
    // back.
    EXPECT_FLOAT_EQ(X(), 1080);
    // Allowing the easing again is enough to finish the pending turn; the page is not requested a
    // second time.
    snap->SetCanLerp(true);
    Settle();
    EXPECT_FLOAT_EQ(X(), -1080);
}

TEST_F(ScrollSnapTest, TheButtonsTurnPagesAndHideAtTheEnds) {
    Build();
    EXPECT_FALSE(prev->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    next->onClick().Invoke();
    EXPECT_EQ(snap->CurrentPageIndex(), 1);
    EXPECT_TRUE(prev->gameObject()->activeSelf());
    EXPECT_TRUE(next->gameObject()->activeSelf());
    // Clicked again with no frame in between, so the first turn is still under way; the index
    // counts on from 1 to 2 all the same.
    next->onClick().Invoke();
    EXPECT_FALSE(next->gameObject()->activeSelf());
    Settle();
    EXPECT_FLOAT_EQ(X(), -1080);
    prev->onClick().Invoke();
    EXPECT_EQ(snap->CurrentPageIndex(), 1);
    // One event for the start and one for each of the three clicks, in order.
    EXPECT_EQ(pageEvents, (std::vector<int>{0, 1, 2, 1}));
}

TEST_F(ScrollSnapTest, PagesOutsideThePagesAreClampedWithALogLine) {
    Build();
    snap->SetPage(7);
    EXPECT_EQ(snap->CurrentPageIndex(), 2);
    // SetPage moves the content within the call: no frame has run since, and it already stands on
    // page 2.
    EXPECT_FLOAT_EQ(X(), -1080);
    snap->LerpToPage(-4);
    EXPECT_EQ(snap->CurrentPageIndex(), 0);
    // One warning for each of the two calls, 7 being above the range and -4 below it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "outside the 3 pages"), 2);
}

TEST_F(ScrollSnapTest, AStartingPagePastTheEndAndAnEmptyContentAreSafe) {
    view = MakeImage(canvas->transform(), "Pager", {0, 0}, {1080, 600})->rectTransform();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = Content(view, {100, 100});
    scroll->SetContent(content);
    snap = view->gameObject()->AddComponent<ScrollSnap>();
    // Past the end for the empty content here and for the two pages added later, so one value
    // covers both situations.
    snap->_startingPage = 3;
    snap->InitStart();
    EXPECT_EQ(snap->PageCount(), 0);
    snap->NextScreen();
    Engine::Frame();
    // Exactly one warning for InitStart, NextScreen and a frame together, so an empty pager does
    // not repeat itself.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no pages"), 1);

    MakeImage(content, "Page0", {0, 0}, {10, 10});
    MakeImage(content, "Page1", {0, 0}, {10, 10});
    snap->ReInit();
    EXPECT_EQ(snap->CurrentPageIndex(), 1);
    // Starting page 3 is cut to the last of two pages. Two pages of 1080 lie at -540 and 540, so
    // showing the second needs the content at -540.
    EXPECT_FLOAT_EQ(X(), -540);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(ScrollSnapTest, LaysOutAgainTwoFramesAfterACameraChange) {
    Build();
    // Leaves the starting page first, so that the return to page 0 checked at the end is a visible
    // change.
    snap->SetPage(1);
    view->SetSizeDelta({720, 600});
    EventDispatcher::PostEvent(EventID::ChangeCamera);
    Engine::Frame();
    // After one frame the old width still stands: the new layout is delayed, not done inside the
    // event.
    EXPECT_EQ(content->sizeDelta().x, 3240);
    Engine::Frame();
    Engine::Frame();
    // Three pages at the new view width: 3 * 720.
    EXPECT_EQ(content->sizeDelta().x, 2160);
    EXPECT_EQ(snap->CurrentPageIndex(), 0) << "back on the starting page";
}

TEST_F(ScrollSnapTest, TheDotOfTheCurrentPageIsOn) {
    GameObject* holder = UIObject::Create("Dots", canvas->transform());
    // Kept inactive until the dots, their object lists and the controller are wired, so they wake
    // with their references in place.
    holder->SetActive(false);
    std::vector<ScrollSnapDot*> dots;
    std::vector<GameObject*> on, off;
    for (int k = 0; k < 3; ++k) {
        GameObject* dot = UIObject::Create("Dot" + std::to_string(k), holder->transform());
        on.push_back(UIObject::Create("On", dot->transform()));
        off.push_back(UIObject::Create("Off", dot->transform()));
        auto* d = dot->AddComponent<ScrollSnapDot>();
        d->_listObjectOn.emplace_back(on.back());
        d->_listObjectOff.emplace_back(off.back());
        dots.push_back(d);
    }
    Build();
    auto* controller = holder->AddComponent<ScrollSnapDotController>();
    for (auto* d : dots)
        controller->_listDots.emplace_back(d);
    // The pager was built before the controller existed, so the controller missed the starting
    // event; the page changes below are what set the dots.
    controller->_scrollSnap = snap;
    holder->SetActive(true);

    snap->LerpToPage(2);
    for (int k = 0; k < 3; ++k) {
        // Checked with no frame after the page change, while the content is still on its way: dots
        // follow the page index, not the content.
        EXPECT_EQ(dots[size_t(k)]->IsOn(), k == 2) << k;
        EXPECT_EQ(on[size_t(k)]->activeSelf(), k == 2) << k;
        EXPECT_EQ(off[size_t(k)]->activeSelf(), k != 2) << k;
    }
    snap->SetPage(0);
    EXPECT_TRUE(dots[0]->IsOn());
    EXPECT_FALSE(dots[2]->IsOn());
}

// ---- the list optimiser ----

class VisibilityTest : public ScrollComponentsTest {
protected:
    /// A 600 x 400 viewport at the screen's centre (pivot at its centre: screen x 240..840, y 760..1160)
    /// with rows of 600 x 100 whose centres lie at the given heights from the viewport's centre.
    void Build(const std::vector<float>& rows) {
        view = MakeImage(canvas->transform(), "List", {0, 0}, {600, 400})->rectTransform();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Content(view, {600, 400});
        scroll->SetContent(content);
        // Unrestricted movement keeps the scroll view from pulling the content back when a test
        // places it 400 units away.
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        for (float y : rows) {
            RectTransform* row = UIObject::CreateRect("Row", content);
            row->SetSizeDelta({600, 100});
            row->SetAnchoredPosition({0, y});
            items.push_back(row->gameObject());
            // Two children per row, because the optimiser switches a row's children and leaves the
            // row itself active.
            UIObject::Create("Icon", row);
            UIObject::Create("Label", row);
        }
        GameObject* go = UIObject::Create("Handler", canvas->transform());
        // Inactive until the scroll view is assigned; a handler that runs without one logs an
        // error.
        go->SetActive(false);
        handler = go->AddComponent<ViewportVisibilityHandler>();
        handler->scrollRect = scroll;
        go->SetActive(true);
        Engine::Frame();
    }
    // Reads one flag per row in creation order and checks that both children agree. It uses EXPECT
    // because the fatal ASSERT forms cannot be used in a function that returns a value.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* item : items) {
            EXPECT_TRUE(item->activeSelf()) << "the item itself stays on";
            bool first = item->transform()->GetChild(0)->gameObject()->activeSelf();
            EXPECT_EQ(item->transform()->GetChild(1)->gameObject()->activeSelf(), first);
            out.push_back(first);
        }
        return out;
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ViewportVisibilityHandler* handler = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(VisibilityTest, ItemsOutsideTheViewportSwitchTheirContentsOff) {
    // Inside rows above and below the viewport's centre; a row touching the lower border with its top
    // (inclusive) and one touching the upper border with its bottom (exclusive); rows far outside.
    Build({150, -150, -250, 250, -400, 600});
    // The viewport spans -200 to 200 and a row reaches 50 either way. The row at -250 ends at -200
    // and counts as visible; the one at 250 begins at 200 and does not.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false, false}));

    // Scrolled up by 400: the lowest row comes in, the upper ones leave (the second now touches the upper
    // border with its bottom).
    content->SetAnchoredPosition({0, 400});
    Engine::Frame();
    // The centres are now 550, 250, 150, 650, 0 and 1000. Only the third and fifth rows reach into
    // the viewport; the second begins exactly at 200 and is off.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, true, false}));
}

TEST_F(VisibilityTest, WithoutScrollViewItLogsOnceAndStaysIdle) {
    GameObject* go = UIObject::Create("Handler", canvas->transform());
    go->AddComponent<ViewportVisibilityHandler>();
    for (int i = 0; i < 3; ++i)
        Engine::Frame();
    // Compares the whole list of error lines, so a repeat in a later frame or any other error
    // fails the test too.
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"ScrollRect is not assigned!"}));
}

}  // namespace
