// The scroll view under scripted pointer input: the drag threshold, the content following the pointer along
// the axes that scroll, the glide after a release dying out (on unscaled time), stopping it, the limits of
// the content, the normalized position and its change event, and a subclass routing drags to an outer view.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

// Plays whole gestures against a scroll view and reads the outcome from the content's anchored
// position. SetUp builds one scene of canvas, event system, view and content. The pointer helpers
// feed input and run a frame after each press, move or release, so the view sees a gesture as one
// step per frame. They share the last pointer place, which makes the steps of a drag add up and
// puts a release where the last move ended. The parameterized suites derive from this fixture and
// vary settings, sizes or directions; the routing suite also nests a second scroll view inside the
// content.
class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        // Kept in a field because one test switches the event system off in the middle of a drag.
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // A 600 x 400 view at the screen's centre (screen 240..840 x 760..1160).
        view = MakeImage(canvas->transform(), "Scroll View", {0, 0}, {600, 400})->rectTransform();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Content of 1800 x 1200 hung from the view's top-left corner: it spans view x -300..1500 and
        // y -1000..200, so its anchored position may run over x -1200..0 and y 0..800.
        content = UIObject::CreateRect("Content", view);
        // Anchors and pivot all sit in the top-left corner, so position (0, 0) lines up the
        // corners of content and view. Dragging left makes x negative and dragging up makes y
        // positive.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        // With both anchors at one point the size delta is the size itself. It leaves 1800 - 600 =
        // 1200 units hidden across and 1200 - 400 = 800 down, which are the ranges the tests count
        // on.
        content->SetSizeDelta({1800, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        Engine::Frame();
    }
    // The move comes before the down, so the jump from the end of an earlier gesture happens with
    // the pointer up and is not taken as part of the new drag.
    void Press(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Input::FeedPointer(Input::PointerEvent::Down, p);
        Engine::Frame();
        at = p;
    }
    void MoveTo(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Engine::Frame();
        at = p;
    }
    /// Moves the held pointer by `step` each frame, `frames` times.
    void DragBy(Vector2 step, int frames) {
        // MoveTo updates the shared place, so the steps accumulate: 5 steps of (-20, 12) travel
        // (-100, 60).
        for (int i = 0; i < frames; ++i)
            MoveTo(at + step);
    }
    // The up is fed at the last place, so the release itself adds no travel. The frame run here
    // may already be the first of a glide.
    void Release() {
        Input::FeedPointer(Input::PointerEvent::Up, at);
        Engine::Frame();
    }
    /// Presses at the centre, passes the threshold with one step of `start`, then drags by `step` a frame.
    void Fling(Vector2 start, Vector2 step, int frames) {
        // The start step only begins the drag and does not move the content. With a start of (-10,
        // 0) and 8 steps of (-20, 0) the content goes to -160, not -170.
        Press(centre);
        MoveTo(centre + start);
        DragBy(step, frames);
        Release();
    }
    Vector2 Position() const { return content->anchoredPosition(); }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // The middle of the view: 240 + 300 = 540 across and 760 + 200 = 960 up.
    const Vector2 centre{540, 960};
    // Where the pointer was last fed; DragBy steps on from it and Release lifts there, so a Press
    // or MoveTo has to come first.
    Vector2 at;
};

}  // namespace

TEST_F(ScrollRectTest, APressThatStaysWithinTheThresholdClicksAndOnePastItDragsInstead) {
    // A button on the content under the view's centre.
    Image* image = MakeImage(content, "Button", {0, 0}, {200, 100});
    auto* rt = image->rectTransform();
    // The anchors move to the content's corner first, because the position set below is measured
    // from them. 300 right and 200 down is then the view's centre, as long as the content is at
    // (0, 0).
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetAnchoredPosition({300, -200});
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    Press(centre);
    MoveTo(centre + Vector2{-6, 0});
    // The distance counts from the press, not from the last move: 9 units in all, still under the
    // threshold.
    MoveTo(centre + Vector2{-9, 0});
    Release();
    EXPECT_EQ(clicks, 1) << "a wiggle under the threshold is still a click";
    EXPECT_EQ(Position(), (Vector2{0, 0}));

    Press(centre);
    MoveTo(centre + Vector2{-12, 0});
    EXPECT_EQ(Position(), (Vector2{0, 0})) << "the drag begins where the threshold was passed";
    // Travel is measured from the place at -12 where the drag began: -112 gives -100, and -212
    // below gives -200.
    MoveTo(centre + Vector2{-112, 0});
    EXPECT_EQ(Position(), (Vector2{-100, 0}));
    MoveTo(centre + Vector2{-212, 0});
    EXPECT_EQ(Position(), (Vector2{-200, 0}));
    // The button moved along with the content and now spans screen x 240..440, with the pointer at
    // 328 still over it. So it is the drag that prevents the click, not the pointer having left
    // the button.
    Release();
    EXPECT_EQ(clicks, 1) << "a drag is no click";
}

struct AxisCase {
    const char* name;
    bool horizontal, vertical;
    Vector2 moved;  // by a drag of (-100, +60) after the threshold
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRectAxisTest : public ScrollRectTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(ScrollRectAxisTest, TheContentFollowsTheDragAlongTheAxesThatScrollOnly) {
    const AxisCase& c = GetParam();
    scroll->SetHorizontal(c.horizontal);
    scroll->SetVertical(c.vertical);
    // Without inertia the content stays where the release left it, so the exact distance can be
    // checked even after another frame.
    scroll->SetInertia(false);
    Press(centre);
    // About 11.7 units long, enough to begin the drag. The five steps that follow make (-100, 60),
    // which lies inside the content's limits, so no clamping affects the result.
    MoveTo(centre + Vector2{-10, 6});
    DragBy({-20, 12}, 5);
    Release();
    Engine::Frame();
    EXPECT_NEAR(Position().x, c.moved.x, 1e-3f);
    EXPECT_NEAR(Position().y, c.moved.y, 1e-3f);
}

// The last argument names each test after its case; GoogleTest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Axes, ScrollRectAxisTest,
                         ::testing::Values(AxisCase{"Both", true, true, {-100, 60}},
                                           AxisCase{"HorizontalOnly", true, false, {-100, 0}},
                                           AxisCase{"VerticalOnly", false, true, {0, 60}},
                                           AxisCase{"Neither", false, false, {0, 0}}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

struct GlideCase {
    const char* name;
    bool inertia;
    float decelerationRate;
    float timeScale;
    bool glides;
};

void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRectGlideTest : public ScrollRectTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(ScrollRectGlideTest, AfterAFlingTheContentGlidesOnSlowingDownUntilItRests) {
    const GlideCase& c = GetParam();
    scroll->SetInertia(c.inertia);
    scroll->SetDecelerationRate(c.decelerationRate);
    // The time scale is global, so it is put back to 1 at the end. The EXPECT checks in between do
    // not leave the test early, so that line is reached even when one fails.
    Time::SetTimeScale(c.timeScale);
    Fling({-10, 0}, {-20, 0}, 8);
    const float released = Position().x;
    // 8 steps of 20 make 160. The slack is one step wide, as the release runs a frame in which a
    // glide may already move the content.
    EXPECT_NEAR(released, -160, 20) << "the content followed the pointer";

    // Frame by frame: it moves on the way the pointer went, each step shorter than the last, then rests.
    float last = released, lastStep = INFINITY;
    int moving = 0;
    // The comparison is with exactly zero, so the speed has to end there and not just become tiny.
    // The 600 frames bound the loop, so an endless glide fails the check below instead of hanging.
    // Where nothing glides the speed is zero from the start and the body does not run.
    for (int frame = 0; frame < 600 && scroll->velocity() != Vector2{}; ++frame) {
        Engine::Frame();
        // Positive while the content goes left, the way it was flung; a step back would come out
        // negative.
        float step = last - Position().x;
        EXPECT_GE(step, 0) << "frame " << frame;
        EXPECT_LE(step, lastStep + 1e-3f) << "frame " << frame;
        if (step > 0) ++moving;
        lastStep = step;
        last = Position().x;
    }
    EXPECT_EQ(scroll->velocity(), (Vector2{})) << "the glide died out";
    const float rest = Position().x;
    for (int i = 0; i < 30; ++i)
        Engine::Frame();
    EXPECT_EQ(Position().x, rest) << "and stays at rest";
    if (c.glides) {
        EXPECT_GT(moving, 30);
        // The estimate fits a speed that falls to 0.135 of itself each second: 900 / -ln(0.135) is
        // about 900 / 2 = 450. From about -160 even the longest glide accepted here ends near
        // -860, short of the limit at -1200, so the content's end has no part in stopping it.
        EXPECT_LT(rest, released - 200) << "a fling of about 900 units a second glides about 450";
        EXPECT_GT(rest, released - 700);
    } else {
        EXPECT_EQ(moving, 0);
        EXPECT_EQ(rest, released);
    }
    EXPECT_EQ(Position().y, 0);
    Time::SetTimeScale(1);
}

// The paused case has a time scale of 0 and must still glide, which holds only if the glide runs
// on unscaled time. A deceleration rate of 0 leaves no speed after the release, so it behaves like
// having no inertia.
INSTANTIATE_TEST_SUITE_P(Glides, ScrollRectGlideTest,
                         ::testing::Values(GlideCase{"WithInertia", true, 0.135f, 1, true},
                                           GlideCase{"WhileTheGameIsPaused", true, 0.135f, 0, true},
                                           GlideCase{"WithoutInertia", false, 0.135f, 1, false},
                                           GlideCase{"WithADecelerationOfZero", true, 0, 1, false}),
                         [](const ::testing::TestParamInfo<GlideCase>& info) { return info.param.name; });

TEST_F(ScrollRectTest, StopMovementOrANewPressEndsAGlideWhereTheContentIs) {
    Fling({-10, 0}, {-20, 0}, 8);
    Engine::Frame();
    // Without this the checks after StopMovement would also pass for a content that never glided.
    ASSERT_LT(scroll->velocity().x, -100) << "gliding";
    scroll->StopMovement();
    // Read before another frame runs: the speed is gone at the call, not at the next update.
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
    const Vector2 stopped = Position();
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_EQ(Position(), stopped);

    Fling({-10, 0}, {-20, 0}, 8);
    Engine::Frame();
    ASSERT_LT(scroll->velocity().x, -100);
    Press(centre);  // held still: no drag, only the press
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
    // Taken after the press, as the content was still gliding until then.
    const Vector2 held = Position();
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_EQ(Position(), held);
    Release();
}

TEST_F(ScrollRectTest, ADragCutShortByTheEventSystemGoingAwayEndsAndTheContentGlidesToRest) {
    Press(centre);
    MoveTo(centre + Vector2{-10, 0});
    DragBy({-20, 0}, 8);
    const float cut = Position().x;
    // The pointer is still down and no up has been fed, so the drag can only end through the event
    // system being switched off.
    events->gameObject()->SetActive(false);
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_LT(Position().x, cut - 100) << "no longer held by the drag, it glides on";
    EXPECT_TRUE(RunUntil([&] { return scroll->velocity() == Vector2{}; }, 600));

    events->gameObject()->SetActive(true);
    // Feeds the up still owed for the first press, now that the event system is back, so that the
    // next gesture starts from a lifted pointer.
    Release();
    Fling({-10, 0}, {-20, 0}, 4);
    EXPECT_LT(scroll->velocity().x, -100) << "the next drag works as ever";
}

struct LimitCase {
    const char* name;
    Vector2 contentSize;
    Vector2 pivot;    // the content hangs from the view's top-left corner by this pivot
    float drag;       // pointer travel along x after the threshold
    bool fling;       // released gliding (with inertia), else it stops at the release
    float expectedX;  // the anchored x at rest
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRectLimitTest : public ScrollRectTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ScrollRectLimitTest, TheContentNeverLeavesTheViewUncovered) {
    const LimitCase& c = GetParam();
    content->SetSizeDelta(c.contentSize);
    // The anchored position places the pivot at the view's left edge. A 300 wide content with its
    // pivot at the right therefore spans view x -600..-300 at position 0, wholly outside the view.
    content->SetPivot(c.pivot);
    content->SetAnchoredPosition({0, 0});
    scroll->SetVertical(false);
    scroll->SetInertia(c.fling);
    Engine::Frame();
    const int frames = 10;
    Press(centre);
    // Begins the drag in the direction it will take. These 10 units are not part of the case's
    // travel: a drag of -500 ends at exactly -500.
    MoveTo(centre + Vector2{c.drag < 0 ? -10.0f : 10.0f, 0});
    for (int i = 0; i < frames; ++i) {
        MoveTo(at + Vector2{c.drag / frames, 0});
        // View x runs -300..300: wide content covers it at every step of the drag.
        const float left = Position().x - 300 - c.pivot.x * c.contentSize.x;
        // Content narrower than the view cannot cover it, so for that only the resting place is
        // checked.
        if (c.contentSize.x >= 600) {
            EXPECT_LE(left, -300 + 1e-3f) << "step " << i;
            EXPECT_GE(left + c.contentSize.x, 300 - 1e-3f) << "step " << i;
        }
    }
    Release();
    ASSERT_TRUE(RunUntil([&] { return scroll->velocity() == Vector2{}; }, 600));
    Engine::Frame();
    EXPECT_NEAR(Position().x, c.expectedX, 1e-2f);
}

// The expected ends follow from the widths. Wide content stops at 600 - 1800 = -1200, however far
// it is dragged or flung. Narrow content has a single resting place: x 0 with its pivot at the
// left, and with its pivot at the right x 600, where it spans view x 0..300.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScrollRectLimitTest,
    ::testing::Values(LimitCase{"PastTheStart", {1800, 1200}, {0, 1}, 500, false, 0},
                      LimitCase{"WithinTheContent", {1800, 1200}, {0, 1}, -500, false, -500},
                      LimitCase{"PastTheEnd", {1800, 1200}, {0, 1}, -3000, false, -1200},
                      LimitCase{"FlungIntoTheEnd", {1800, 1200}, {0, 1}, -1100, true, -1200},
                      LimitCase{"NarrowContentStaysAtItsPivotSide", {300, 1200}, {0, 1}, -200, false, 0},
                      // Pivoted right at the view's left edge it starts out of sight: it is brought in.
                      LimitCase{
                          "NarrowContentPivotedRightRestsAtTheRight", {300, 1200}, {1, 1}, -200, false, 600}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheContentAndEachChangeIsReportedOnce) {
    std::vector<Vector2> reported;
    scroll->onValueChanged().AddListener([&](Vector2 v) { reported.push_back(v); });
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 1})) << "left edge at the left, top at the top";

    // The x fraction runs from the left and the y fraction from the bottom: x = -1200 * 0.5 = -600
    // and y = 800 * (1 - 0.25) = 600. The content moves at once; only the event waits for the
    // frame.
    scroll->SetNormalizedPosition({0.5f, 0.25f});
    EXPECT_NEAR(Position().x, -600, 1e-3f);
    EXPECT_NEAR(Position().y, 600, 1e-3f) << "a quarter up from the bottom of 800 hidden units";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_TRUE(reported.empty()) << "reported in the late update";
    Engine::Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(reported[0].y, 0.25f, 1e-5f);
    Engine::Frame();
    EXPECT_EQ(reported.size(), 1u) << "nothing moved";

    scroll->SetHorizontalNormalizedPosition(1);
    Engine::Frame();
    EXPECT_NEAR(Position().x, -1200, 1e-3f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_NEAR(reported[1].x, 1, 1e-5f);

    // The content grows to the right from its left pivot and stays at -1200, but 2400 - 600 = 1800
    // units are now hidden, so the fraction drops from 1 to 2/3 and counts as a change.
    content->SetSizeDelta({2400, 1200});  // the bounds change: the same place is a new fraction
    Engine::Frame();
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NEAR(reported[2].x, 1200.0f / 1800.0f, 1e-5f);

    // One bad component rejects the pair. A y of 0 taken alone would have moved the content to the
    // bottom and been reported, so the count staying at 3 covers that too.
    scroll->SetNormalizedPosition({NAN, 0});
    EXPECT_TRUE(log.Contains("ScrollRect: ignored a non-finite normalized position on 'Scroll View'"));
    EXPECT_NEAR(Position().x, -1200, 1e-3f);
    Engine::Frame();
    EXPECT_EQ(reported.size(), 3u);
}

namespace {

/// A vertical list inside a horizontal pager: drags that run more across than along the list are handed to
/// the pager (begin, every drag and the end), the others the list takes itself.
class RoutingScrollRect : public ScrollRect {
public:
    // Looked up afresh and tested for null in each handler; without a parent the list keeps its
    // drags.
    Ref<ScrollRect> parent;
    // Has to be set before the first drag, since the begin and end handlers write to it without a
    // null test, and must live as long as drags can come.
    std::vector<std::string>* journal = nullptr;

    // Both views hear of the press, because the direction that decides between them is known only
    // when the drag begins.
    void OnInitializePotentialDrag(PointerEventData& e) override {
        if (ScrollRect* p = parent.get()) p->OnInitializePotentialDrag(e);
        ScrollRect::OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override {
        ScrollRect* p = parent.get();
        // Decided once per drag and kept until its end, so a drag that turns midway stays with its
        // first owner. For a list that scrolls only vertically (-30, 10) goes to the parent and
        // (-10, 30) stays. The comparisons are strict, so an exact diagonal stays with the list,
        // as does any drag when both axes scroll.
        _route = p && ((!horizontal() && std::fabs(e.delta.x) > std::fabs(e.delta.y)) ||
                       (!vertical() && std::fabs(e.delta.x) < std::fabs(e.delta.y)));
        journal->push_back(_route ? "begin: parent" : "begin: self");
        if (_route)
            p->OnBeginDrag(e);
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (_route) {
            if (ScrollRect* p = parent.get()) p->OnDrag(e);
        } else {
            ScrollRect::OnDrag(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override {
        if (_route) {
            if (ScrollRect* p = parent.get()) p->OnEndDrag(e);
        } else {
            ScrollRect::OnEndDrag(e);
        }
        // Cleared only after the end was passed on, because the flag picks who receives it.
        _route = false;
        journal->push_back("end");
    }

private:
    bool _route = false;
};

struct RouteCase {
    const char* name;
    Vector2 step;
    bool toParent;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollRectRoutingTest : public ScrollRectTest, public ::testing::WithParamInterface<RouteCase> {};

}  // namespace

TEST_P(ScrollRectRoutingTest, ASubclassHandsCrossDragsToTheOuterView) {
    const RouteCase& c = GetParam();
    scroll->SetVertical(false);  // the outer view pages sideways
    // Inertia is off in both views, so the positions after the release are exact multiples of the
    // step.
    scroll->SetInertia(false);
    // The inner list fills the view and scrolls vertically over content 1000 high.
    RectTransform* listView = MakeImage(content, "List", {300, -200}, {600, 400})->rectTransform();
    listView->SetAnchorMin({0, 1});
    listView->SetAnchorMax({0, 1});
    listView->SetAnchoredPosition({300, -200});
    auto* list = listView->gameObject()->AddComponent<RoutingScrollRect>();
    std::vector<std::string> journal;
    list->journal = &journal;
    list->parent = scroll;
    list->SetHorizontal(false);
    list->SetInertia(false);
    RectTransform* items = UIObject::CreateRect("Items", listView);
    // Hung from the middle of the list's top edge, with 1000 - 400 = 600 units hidden below. The
    // 90 units dragged here stay within that.
    items->SetAnchorMin({0.5f, 1});
    items->SetAnchorMax({0.5f, 1});
    items->SetPivot({0.5f, 1});
    items->SetSizeDelta({600, 1000});
    items->SetAnchoredPosition({0, 0});
    list->SetContent(items);
    Engine::Frame();

    Press(centre);
    // No separate threshold step: the first step, about 31.6 units long, begins the drag by
    // itself, and its direction decides the route.
    DragBy(c.step, 4);
    Release();
    Engine::Frame();
    // One begin and one end for the whole gesture; the size is asserted because the entries are
    // indexed next.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], c.toParent ? "begin: parent" : "begin: self");
    EXPECT_EQ(journal[1], "end");
    // Three steps follow the one that began the drag.
    if (c.toParent) {
        EXPECT_NEAR(Position().x, 3 * c.step.x, 1e-3f) << "the pager took the whole drag";
        EXPECT_EQ(items->anchoredPosition(), (Vector2{0, 0}));
    } else {
        // The pager stays put although the drag also has a sideways part: a drag belongs to one
        // view and is not split between them.
        EXPECT_EQ(Position(), (Vector2{0, 0}));
        EXPECT_NEAR(items->anchoredPosition().y, 3 * c.step.y, 1e-3f) << "the list scrolled itself";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, ScrollRectRoutingTest,
                         ::testing::Values(RouteCase{"MostlyAcross", {-30, 10}, true},
                                           RouteCase{"MostlyAlong", {-10, 30}, false}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(ScrollRectTest, BadSettingsAreLoggedAndAScrollViewWithoutContentDoesNothing) {
    scroll->SetDecelerationRate(3);
    EXPECT_TRUE(
        log.Contains("ScrollRect: the deceleration rate 3.000000 on 'Scroll View' is outside 0..1; clamped"));
    EXPECT_EQ(scroll->decelerationRate(), 1);
    // A finite rate outside the range is clamped, but a velocity that is not a number has no
    // nearest valid value, so it is dropped and the old one stays.
    scroll->SetVelocity({NAN, 0});
    EXPECT_TRUE(log.Contains("ScrollRect: ignored a non-finite velocity on 'Scroll View'"));
    EXPECT_EQ(scroll->velocity(), (Vector2{}));

    scroll->SetContent(nullptr);
    Press(centre);
    DragBy({-20, 0}, 5);
    Release();
    // The field still points at the rectangle that was taken from the view, so this shows the drag
    // no longer moves it.
    EXPECT_EQ(Position(), (Vector2{0, 0}));
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 0}));
}
