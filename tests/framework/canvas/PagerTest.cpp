// The home screen's pager and its simpler twin under scripted pointer input: the page layout, quick and
// slow swipes, page requests (clamped, and the shop and collection reported to analytics), the direction
// warning, the page icons and dots, and which page the view is moving toward.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/canvas/ScrollSnapRect2.h"
#include "framework/canvas/ScrollSnapRect3.h"
#include "framework/data/GameDataHooks.h"
#include "platform/anim/TransformTweens.h"
#include "platform/render/Texture.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/ui/PointerScript.h"
#include "tests/platform/ui/UITestSupport.h"

using LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::GameDataScripts::Scripts::GameDataTrackingHook;

namespace {

// Half of the 1080 by 1920 view that Build makes, so a press here leaves room to drag either way.
const Vector2 kCentre{540, 960};

/// Records what reaches analytics as "event:screen_name".
class TrackingRecorder : public GameDataTrackingHook {
public:
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        std::string line = eventName;
        for (const auto& p : parameters) {
            // If gives a null pointer when the value holds another type. Writing "?" then keeps
            // the line comparable, so a parameter that stops being a string shows up as a mismatch
            // in the expected text.
            const std::string* text = p.second.If<std::string>();
            line += ":" + p.first + "=" + (text ? *text : std::string("?"));
        }
        events.push_back(line);
    }
    std::vector<std::string> events;
};

// Fixture for both pagers. Build overwrites view, scroll, content and base, so they describe the
// latest pager only, and a test that builds twice has to destroy the previous view itself.
class PagerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        tracking = std::make_shared<TrackingRecorder>();
        // The hook is static state that outlives a test, which is why TearDown resets it. The
        // fixture keeps its own shared pointer so tests can read the recorded events.
        GameDataHooks::SetTracking(tracking);
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override {
        GameDataHooks::Reset();
        UITest::TearDown();
    }
    /// A full-screen view paged sideways (or as `horizontal`/`vertical` say) with `pages` pages. The pager
    /// is configured by `setup` before its first frame, which then runs.
    template <class Pager, class Setup>
    Pager* Build(int pages, bool horizontal, bool vertical, Setup&& setup) {
        view = MakeImage(canvas->transform(), "Pager", {0, 0}, {1080, 1920})->rectTransform();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(vertical);
        content = UIObject::CreateRect("Content", view);
        scroll->SetContent(content);
        // The pages start at 10 by 10 on one spot, so the sizes and places that tests later read
        // can only come from the pager's layout.
        for (int i = 0; i < pages; ++i)
            MakeImage(content, "Page" + std::to_string(i), {0, 0}, {10, 10});
        auto* pager = view->gameObject()->AddComponent<Pager>();
        // Runs after the content has its pages and before the frame, so fields such as
        // startingPage are set when the first layout happens. Since it is called inside Build, it
        // may capture the caller's locals by reference.
        setup(*pager);
        Engine::Frame();
        base = pager;
        return pager;
    }
    template <class Pager = ScrollSnapRect2>
    Pager* Build(int pages = 3) {
        return Build<Pager>(pages, true, false, [](Pager&) {});
    }
    void Settle() {
        // Long enough for a snap to finish: 20 frames are a third of a second at 60 frames a
        // second. A slower snap would make the position checks that follow fail.
        for (int i = 0; i < 20; ++i)
            Engine::Frame();
    }
    Vector2 At() const { return content->anchoredPosition(); }

    std::shared_ptr<TrackingRecorder> tracking;
    Canvas* canvas = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollSnapRectBase* base = nullptr;
    PointerScript pointer;
};

// ---- layout ----

TEST_F(PagerTest, ThreePagesOfTheViewsWidthSideBySide) {
    auto* pager = Build();
    EXPECT_EQ(pager->PageCount(), 3);
    EXPECT_TRUE(pager->IsHorizontal());
    EXPECT_EQ(content->sizeDelta().x, 3240);
    // A page's stored position is where the content must go to bring that page to the middle, so
    // it is the page's own position negated. Page 0 sits at -1080 and needs the content at 1080;
    // page 2 sits at 1080 and needs -1080.
    for (int k = 0; k < 3; ++k) {
        auto* page = RectTransform::Of(content->GetChild(k)->gameObject());
        EXPECT_EQ(page->sizeDelta(), Vector2(1080, 1920)) << k;
        EXPECT_EQ(page->anchoredPosition(), Vector2(-1080.0f + 1080.0f * float(k), 0)) << k;
        EXPECT_EQ(pager->PagePositions()[size_t(k)], Vector2(1080.0f - 1080.0f * float(k), 0)) << k;
    }
    EXPECT_EQ(At(), Vector2(1080, 0));
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
}

TEST_F(PagerTest, AStackedViewLaysItsPagesOutDownward) {
    auto* pager = Build<ScrollSnapRect2>(3, false, true, [](ScrollSnapRect2& p) { p.startingPage = 1; });
    EXPECT_FALSE(pager->IsHorizontal());
    EXPECT_EQ(content->sizeDelta().y, 5760);
    // The first page is at the top: page 0 at 1920, page 1 at 0, page 2 at -1920. Starting on page
    // 1 therefore puts the content at 0.
    for (int k = 0; k < 3; ++k) {
        auto* page = RectTransform::Of(content->GetChild(k)->gameObject());
        EXPECT_EQ(page->anchoredPosition(), Vector2(0, 1920.0f - 1920.0f * float(k))) << k;
    }
    EXPECT_EQ(At(), Vector2(0, 0)) << "on the starting page";
}

TEST_F(PagerTest, TheSimplerPagerSizesItsPagesByTheScreen) {
    // The view stays 1920 high, so a page height of 1280 proves that the screen was measured and
    // not the view. The width of 720 is below the minimum, giving 1080 a page and 3240 for three.
    Screen::SetSize(720, 1280);
    Build<ScrollSnapRect3>();
    // The size is global, so it is restored as soon as Build has laid out the pages and before any
    // check can fail.
    Screen::Reset();
    auto* page = RectTransform::Of(content->GetChild(0)->gameObject());
    EXPECT_EQ(page->sizeDelta(), Vector2(1080, 1280)) << "at least 1080 wide, the screen's height";
    EXPECT_EQ(content->sizeDelta().x, 3240);
}

// A view that scrolls one way decides the direction silently. With both flags or neither set there
// is no clear answer, so sideways is used and one warning is expected.
struct DirectionCase {
    const char* name;
    bool horizontal, vertical;
    bool pagedSideways, warned;
};
// Lets GoogleTest print the case's name in a failure instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const DirectionCase& c) {
    return os << c.name;
}

class PagerDirection : public PagerTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(PagerDirection, ComesFromTheScrollViewAndDefaultsToSideways) {
    const DirectionCase& c = GetParam();
    auto* pager = Build<ScrollSnapRect2>(3, c.horizontal, c.vertical, [](ScrollSnapRect2&) {});
    EXPECT_EQ(pager->IsHorizontal(), c.pagedSideways);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Confusing setting of horizontal/vertical direction. Default set to horizontal."),
              c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Views, PagerDirection,
                         ::testing::Values(DirectionCase{"Sideways", true, false, true, false},
                                           DirectionCase{"Upward", false, true, false, false},
                                           DirectionCase{"Both", true, true, true, true},
                                           DirectionCase{"Neither", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- swipes ----

struct SwipeCase {
    const char* name;
    float distance;  // leftward units after the first drag event
    int frames;      // at 60 frames a second
    int page;
};
std::ostream& operator<<(std::ostream& os, const SwipeCase& c) {
    return os << c.name;
}

class PagerSwipe : public PagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(PagerSwipe, AQuickLongEnoughSwipeTurnsOnePage) {
    const SwipeCase& c = GetParam();
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "ScrollSnapRect3" : "ScrollSnapRect2");
        if (simple)
            Build<ScrollSnapRect3>(3, true, false, [](ScrollSnapRect3& p) { p.startingPage = 1; });
        else
            Build<ScrollSnapRect2>(3, true, false, [](ScrollSnapRect2& p) { p.startingPage = 1; });
        pointer.Press(kCentre);
        // This small move starts the drag, so the distance of the case is counted from here and
        // not from the press.
        pointer.MoveTo(kCentre + Vector2{-12, 0});
        pointer.DragBy({-c.distance, 0}, c.frames);
        pointer.Release();
        // Read before Settle because the release already decides the page; the frames after it
        // only glide the content there.
        EXPECT_EQ(base->CurrentPageIndex(), c.page);
        Settle();
        EXPECT_EQ(At(), base->PagePositions()[size_t(c.page)]);
        EXPECT_EQ(scroll->velocity(), Vector2(0, 0)) << "the glide is stopped on the page";
        // Both passes press the same spot on the same canvas, so the first view has to be out of
        // the way before the second is built. The frame lets the destruction take effect.
        view->gameObject()->SetActive(false);
        Object::Destroy(view->gameObject());
        Engine::Frame();
    }
}

// The cases bracket two limits. In 0.2 s, 80 units stay on page 1 while 150 turn it; the same 150
// over 0.4 s are too slow. A drag of 700 in a full second still turns the page, being past half of
// 1080. The names become test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Drags, PagerSwipe,
                         ::testing::Values(SwipeCase{"Short80In02s", 80, 12, 1},
                                           SwipeCase{"Long150In02s", 150, 12, 2},
                                           SwipeCase{"Long150In04s", 150, 24, 1},
                                           SwipeCase{"SlowPastHalfway", 700, 60, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, AQuickSwipeRightwardGoesBackAPage) {
    Build<ScrollSnapRect2>(3, true, false, [](ScrollSnapRect2& p) { p.startingPage = 2; });
    pointer.Press(kCentre);
    // Mirrors the leftward swipe: 12 units to start the drag, then 150 in 0.2 s. Page 2 gives way
    // to page 1, whose position is 0.
    pointer.MoveTo(kCentre + Vector2{12, 0});
    pointer.DragBy({150, 0}, 12);
    pointer.Release();
    EXPECT_EQ(base->CurrentPageIndex(), 1);
    Settle();
    EXPECT_EQ(At(), Vector2(0, 0));
}

// ---- page requests ----

struct RequestCase {
    const char* name;
    int request;
    int page;
    std::vector<std::string> events;
};
std::ostream& operator<<(std::ostream& os, const RequestCase& c) {
    return os << c.name;
}

class PagerRequest : public PagerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(PagerRequest, ClampsThePageAndReportsOnlyTheShopAndTheCollection) {
    const RequestCase& c = GetParam();
    auto* pager = Build<ScrollSnapRect2>(3, true, false, [](ScrollSnapRect2& p) { p.startingPage = 1; });
    int changes = 0;
    // Added after Build, so nothing the first frame does is counted. One change is expected for
    // each request, even in the Home case, which asks for the page already showing.
    pager->onPageChangeEvent.AddListener([&] { ++changes; });
    pager->LerpToPage(c.request);
    EXPECT_EQ(pager->CurrentPageIndex(), c.page);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tracking->events, c.events);
    Settle();
    EXPECT_EQ(At(), pager->PagePositions()[size_t(c.page)]);
    bool outside = c.request < 0 || c.request > 2;
    EXPECT_EQ(log.Count(LogLevel::Warning, "outside the 3 pages"), outside ? 1 : 0);
}

// The report follows the number asked for, not the page reached. Requests 5 and -1 end on pages 2
// and 0 yet record nothing, while asking for 2 or 0 directly records one event.
INSTANTIATE_TEST_SUITE_P(
    Requests, PagerRequest,
    ::testing::Values(RequestCase{"Shop", 0, 0, {"screen_reach:screen_name=shop"}},
                      RequestCase{"Home", 1, 1, {}},
                      RequestCase{"Collection", 2, 2, {"screen_reach:screen_name=collection"}},
                      RequestCase{"PastTheEnd", 5, 2, {}}, RequestCase{"BeforeTheStart", -1, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PagerTest, EveryShopRequestIsReportedAndTheSimplerPagerReportsNone) {
    auto* pager = Build();
    pager->LerpToPage(0);
    pager->LerpToPage(0);
    // The pager was already on page 0, so repeating a request is not filtered out. A total of
    // exactly two also shows that starting on page 0 reports nothing by itself.
    EXPECT_EQ(tracking->events.size(), 2u);
    tracking->events.clear();
    Object::Destroy(view->gameObject());
    Engine::Frame();
    auto* simple = Build<ScrollSnapRect3>();
    simple->LerpToPage(0);
    simple->LerpToPage(2);
    EXPECT_TRUE(tracking->events.empty());
}

TEST_F(PagerTest, APagerWithoutPagesIgnoresRequests) {
    // With no pages there is no valid index to clamp to. Both calls must warn and leave the index
    // at 0 without an exception; the count is a minimum, so further warnings are allowed.
    auto* pager = Build(0);
    pager->LerpToPage(1);
    pager->SetPage(0);
    Settle();
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    EXPECT_GE(log.Count(LogLevel::Warning, "no pages"), 2);
}

TEST_F(PagerTest, OnlyTheHomePagerStopsTheContentsOtherTweensForASnap) {
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "ScrollSnapRect3" : "ScrollSnapRect2");
        if (simple)
            Build<ScrollSnapRect3>();
        else
            Build<ScrollSnapRect2>();
        // A short pulse of the content's scale (over before the snap ends) runs while a page is requested.
        DOScale(content, 2.0f, 0.1f);
        // The request has to come while the scale tween is running, otherwise there would be
        // nothing to stop.
        base->LerpToPage(1);
        // Forty frames, twice what Settle runs, cover the snap as well as the 0.1 s pulse, which
        // would need about six.
        for (int i = 0; i < 40; ++i)
            Engine::Frame();
        EXPECT_EQ(At(), base->PagePositions()[1]);
        // One check for both pagers: the simpler one lets the pulse reach 2, while the home pager
        // cuts it off, so its scale must be anything but 2.
        EXPECT_EQ(content->localScale() == Vector3(2, 2, 2), simple);
        Object::Destroy(view->gameObject());
        Engine::Frame();
    }
}

// ---- buttons, dots and icons ----

TEST_F(PagerTest, ButtonsTurnPagesMoveTheDotsAndHideAtTheEnds) {
    std::vector<GameObject*> marks;
    std::vector<Ref<GameObject>> dots;
    for (int k = 0; k < 3; ++k) {
        GameObject* dot = UIObject::Create("Dot" + std::to_string(k), canvas->transform());
        UIObject::Create("Off", dot->transform());
        // Each dot has an "Off" child followed by a "Selected" child. Only the second is kept,
        // because its active flag tells which page the dots show.
        marks.push_back(UIObject::Create("Selected", dot->transform()));
        dots.emplace_back(dot);
    }
    GameObject* prev = MakeImage(canvas->transform(), "Prev", {-400, -800}, {100, 100})->gameObject();
    GameObject* next = MakeImage(canvas->transform(), "Next", {400, -800}, {100, 100})->gameObject();
    auto* prevButton = prev->AddComponent<Button>();
    auto* nextButton = next->AddComponent<Button>();
    auto* pager = Build<ScrollSnapRect2>(3, true, false, [&](ScrollSnapRect2& p) {
        p.prevButton = prev;
        p.nextButton = next;
        p.pageDots = dots;
    });
    // Reads the flags afresh at each call, so the same lambda serves after every click.
    auto selected = [&] {
        std::vector<bool> out;
        for (GameObject* m : marks)
            out.push_back(m->activeSelf());
        return out;
    };
    EXPECT_FALSE(prev->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));

    nextButton->onClick().Invoke();
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(prev->activeSelf());
    // No frame has run since the first click, so this one arrives before the glide to page 1 can
    // finish. The index, dots and buttons must step on at once and not wait for the content.
    nextButton->onClick().Invoke();
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    Settle();
    // Page 2 rests at 1080 - 2 * 1080 = -1080.
    EXPECT_EQ(At(), Vector2(-1080, 0));
    prevButton->onClick().Invoke();
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(PagerTest, PageIconsShowTheSelectedSpriteAtItsNativeSize) {
    // The two sprites differ in size from each other and from the 5 by 5 icons, so a size check
    // reveals which sprite was applied and that the icon was resized to it.
    SpritePtr off = Sprite::Create("off", Texture::Create(20, 20), {0.5f, 0.5f});
    SpritePtr on = Sprite::Create("on", Texture::Create(40, 30), {0.5f, 0.5f});
    GameObject* icons = UIObject::Create("Icons", canvas->transform());
    std::vector<Image*> images;
    for (int k = 0; k < 3; ++k)
        images.push_back(MakeImage(icons->transform(), "Icon", {0, 0}, {5, 5}));
    auto* pager = Build<ScrollSnapRect2>(3, true, false, [&](ScrollSnapRect2& p) {
        p.unselectedPage = off;
        p.selectedPage = on;
        p.pageSelectionIcons = icons->transform();
    });
    EXPECT_EQ(images[0]->sprite(), on);
    EXPECT_EQ(images[0]->rectTransform()->sizeDelta(), Vector2(40, 30));
    EXPECT_EQ(images[1]->sprite(), nullptr) << "untouched until it is selected once";

    pager->LerpToPage(2);
    Settle();
    // Losing the selection is what gives an icon the unselected sprite, together with that
    // sprite's own size.
    EXPECT_EQ(images[0]->sprite(), off);
    EXPECT_EQ(images[0]->rectTransform()->sizeDelta(), Vector2(20, 20));
    EXPECT_EQ(images[2]->sprite(), on);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PagerTest, IconsThatDoNotMatchThePagesAreNotShown) {
    // One sprite serves both states, so an icon that still has none proves that neither state was
    // applied.
    SpritePtr sprite = Sprite::Create("s", Texture::Create(20, 20), {0.5f, 0.5f});
    GameObject* icons = UIObject::Create("Icons", canvas->transform());
    Image* only = MakeImage(icons->transform(), "Icon", {0, 0}, {5, 5});
    Build<ScrollSnapRect2>(3, true, false, [&](ScrollSnapRect2& p) {
        p.unselectedPage = sprite;
        p.selectedPage = sprite;
        p.pageSelectionIcons = icons->transform();
    });
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Different count of pages and selection icons - will not show page selection"),
              1);
    EXPECT_EQ(only->sprite(), nullptr);
}

TEST_F(PagerTest, AnIconWithoutImageIsNamedAndTheOthersStillShow) {
    SpritePtr off = Sprite::Create("off", Texture::Create(20, 20), {0.5f, 0.5f});
    SpritePtr on = Sprite::Create("on", Texture::Create(40, 30), {0.5f, 0.5f});
    GameObject* icons = UIObject::Create("Icons", canvas->transform());
    Image* first = MakeImage(icons->transform(), "Icon", {0, 0}, {5, 5});
    // The bare object still counts as an icon, so three icons match three pages and the selection
    // stays on.
    UIObject::Create("Bare", icons->transform());
    Image* last = MakeImage(icons->transform(), "Icon", {0, 0}, {5, 5});
    auto* pager = Build<ScrollSnapRect2>(3, true, false, [&](ScrollSnapRect2& p) {
        p.unselectedPage = off;
        p.selectedPage = on;
        p.pageSelectionIcons = icons->transform();
    });
    EXPECT_EQ(log.Count(LogLevel::Warning, "Page selection icon at position 1 is missing Image component"),
              1);
    // Page 1 has the icon without an Image, so it must be skipped twice: when it becomes selected,
    // and when the selection leaves it for page 2. The frame after each step lets the pager act on
    // it.
    pager->SetPage(1);
    Engine::Frame();
    pager->SetPage(2);
    Engine::Frame();
    EXPECT_EQ(first->sprite(), off);
    EXPECT_EQ(last->sprite(), on);
}

// ---- the page the view is moving toward ----

struct ShowingCase {
    const char* name;
    bool horizontal;
    float offset;  // from page 1's position along the scroll axis
    int page;
};
std::ostream& operator<<(std::ostream& os, const ShowingCase& c) {
    return os << c.name;
}

class PagerShowing : public PagerTest, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(PagerShowing, ComparesAlongTheScrollAxis) {
    const ShowingCase& c = GetParam();
    auto* pager = Build<ScrollSnapRect2>(3, c.horizontal, !c.horizontal,
                                         [](ScrollSnapRect2& p) { p.startingPage = 1; });
    // The middle one of three pages rests at (0, 0) in both layouts, so the content ends up
    // exactly at the offsets added below.
    Vector2 page = pager->PagePositions()[1];
    // A sideways offset on a stacked view (and the reverse) must not count.
    Vector2 across = c.horizontal ? Vector2{0, 30} : Vector2{30, 0};
    Vector2 along = c.horizontal ? Vector2{c.offset, 0} : Vector2{0, c.offset};
    // The content is moved directly, with no page request and no frame, so page 1 stays current
    // and only the position can change the answer.
    content->SetAnchoredPosition(page + along + across);
    EXPECT_EQ(pager->GetShowingOtherCurrentPage(), c.page);
}

// The sign flips between layouts. Sideways, later pages need a smaller x, so -100 points to page
// 2; stacked, they need a larger y, so 100 does. At -700 the content is already nearer to page 2's
// -1080 than to page 1, and the answer must still be 2.
INSTANTIATE_TEST_SUITE_P(Offsets, PagerShowing,
                         ::testing::Values(ShowingCase{"SidewaysOnThePage", true, 0, 1},
                                           ShowingCase{"SidewaysTowardTheNext", true, -100, 2},
                                           ShowingCase{"SidewaysTowardThePrevious", true, 100, 0},
                                           ShowingCase{"SidewaysNearerTheNext", true, -700, 2},
                                           ShowingCase{"StackedOnThePage", false, 0, 1},
                                           ShowingCase{"StackedTowardTheNext", false, 100, 2},
                                           ShowingCase{"StackedTowardThePrevious", false, -100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
