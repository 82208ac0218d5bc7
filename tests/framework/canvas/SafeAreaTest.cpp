// The safe-area panel: the anchors it gives for insets (half of each inset, the conform switches, areas
// outside the screen), its refresh when the screen's safe area or orientation changes, the delayed refresh
// after camera changes (also when they keep coming), the event it posts, and the editor's simulation.
#include <cmath>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/canvas/SafeArea.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::UI::Scripts::CanvasPopup::SafeArea;
using Loomkit::UI::Scripts::CanvasPopup::ScreenSize;

namespace {

// Every SafeAreaChange: its sender and the frame it came in.
struct Post {
    Component* sender;
    long long frame;
};
std::vector<Post> posts;
void OnSafeAreaChange(Component* sender, const EventArgs&) {
    posts.push_back({sender, Time::frameCount()});
}

::testing::AssertionResult Near2(Vector2 v, Vector2 e, float tol = 1e-4f) {
    if (std::fabs(v.x - e.x) <= tol && std::fabs(v.y - e.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << v.x << ", " << v.y << ") is not (" << e.x << ", " << e.y << ")";
}

class SafeAreaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventDispatcher::ClearAllListener();
        EventDispatcher::RegisterListener(EventID::SafeAreaChange, &OnSafeAreaChange);
        posts.clear();
    }
    void TearDown() override {
        EventDispatcher::ClearAllListener();
        SafeArea::Sim = SafeArea::SimDevice::None;
        EngineTest::TearDown();
    }
    /// A full-screen panel with the safe area on it.
    SafeArea* MakePanel() {
        RectTransform* rect = UIObject::CreateRect("SafeArea");
        UIObject::Stretch(rect);
        return rect->gameObject()->AddComponent<SafeArea>();
    }
    /// The number of refreshes (every refresh posts once).
    size_t Refreshes() const { return posts.size(); }
};

}  // namespace

TEST_F(SafeAreaTest, AnchorsKeepHalfOfEachInset) {
    struct Case {
        const char* what;
        int w, h;
        Rect safe;
        bool conformX, conformY;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"top notch", 1080, 2340, {0, 0, 1080, 2240}, true, true, {0, 0}, {1, 1 - 0.5f * 100 / 2340}},
        {"every side",
         1080,
         2340,
         {40, 60, 1000, 2180},
         true,
         true,
         {0.5f * 40 / 1080, 0.5f * 60 / 2340},
         {1 - 0.5f * (1 - 1040.0f / 1080), 1 - 0.5f * (1 - 2240.0f / 2340)}},
        {"x off",
         1080,
         2340,
         {40, 60, 1000, 2180},
         false,
         true,
         {0, 0.5f * 60 / 2340},
         {1, 1 - 0.5f * (1 - 2240.0f / 2340)}},
        {"y off",
         1080,
         2340,
         {40, 60, 1000, 2180},
         true,
         false,
         {0.5f * 40 / 1080, 0},
         {1 - 0.5f * (1 - 1040.0f / 1080), 1}},
        {"landscape notch",
         2340,
         1080,
         {132, 0, 2208, 1080},
         true,
         true,
         {0.5f * 132 / 2340, 0},
         {1 - 0.5f * (1 - 2340.0f / 2340), 1}},
        // Outside the screen, or not a number: the anchors stay as they were.
        {"outside", 1080, 2340, {-10, 0, 1080, 2340}, true, true, {0, 0}, {1, 1}},
        {"not a number", 1080, 2340, {0, NAN, 1080, 2340}, true, true, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);  // the whole screen is safe: the anchors start at 0 and 1
        SafeArea* area = MakePanel();
        ASSERT_TRUE(Near2(area->Panel()->anchorMax(), {1, 1})) << c.what;
        area->ConformX = c.conformX;
        area->ConformY = c.conformY;
        Screen::SetSafeArea(c.safe);
        posts.clear();
        area->Refresh();
        EXPECT_TRUE(Near2(area->Panel()->anchorMin(), c.min)) << c.what;
        EXPECT_TRUE(Near2(area->Panel()->anchorMax(), c.max)) << c.what;
        EXPECT_EQ(Refreshes(), 1u) << c.what << ": the event is posted whether or not the anchors moved";
        EXPECT_EQ(area->Panel()->offsetMin(), Vector2::zero()) << "offsets are left as they are";
        Object::Destroy(area->gameObject());
        Engine::FlushDestroys();
    }
}

TEST_F(SafeAreaTest, RefreshRemembersTheScreenAndAlwaysPosts) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea({0, 0, 1080, 2240});
    SafeArea* area = MakePanel();
    EXPECT_EQ(area->LastSafeArea(), (Rect{0, 0, 1080, 2240}));
    EXPECT_EQ(area->LastScreenSize(), (ScreenSize{1080, 2340}));
    EXPECT_EQ(area->LastOrientation(), ScreenOrientation::Portrait);
    ASSERT_EQ(Refreshes(), 2u) << "once when created, once when enabled";
    EXPECT_EQ(posts[0].sender, area);

    // Nothing changed: the anchors are not touched (a hand-set anchor survives), the event still comes.
    area->Panel()->SetAnchorMin({0.2f, 0.2f});
    area->Refresh();
    EXPECT_EQ(Refreshes(), 3u);
    EXPECT_TRUE(Near2(area->Panel()->anchorMin(), {0.2f, 0.2f}));
}

TEST_F(SafeAreaTest, ScreenChangesRefreshThePanelInTheSameFrame) {
    Screen::SetSize(2340, 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Screen::SetSafeArea({132, 0, 2208, 1080});  // the notch on the left
    SafeArea* area = MakePanel();
    Engine::Frames(3);
    posts.clear();
    Engine::Frames(3);
    EXPECT_EQ(Refreshes(), 0u) << "a still screen causes no refresh";

    // A half turn: same size, the notch now on the right.
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Screen::SetSafeArea({0, 0, 2208, 1080});
    Engine::Frame();
    EXPECT_EQ(Refreshes(), 1u);
    EXPECT_TRUE(Near2(area->Panel()->anchorMin(), {0, 0}));
    EXPECT_TRUE(Near2(area->Panel()->anchorMax(), {1 - 0.5f * 132 / 2340, 1}));
    EXPECT_EQ(area->LastOrientation(), ScreenOrientation::LandscapeRight);

    // Turned to portrait with a top inset.
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea({0, 0, 1080, 2240});
    Engine::Frame();
    EXPECT_EQ(Refreshes(), 2u);
    EXPECT_TRUE(Near2(area->Panel()->anchorMax(), {1, 1 - 0.5f * 100 / 2340}));
    EXPECT_EQ(area->LastScreenSize(), (ScreenSize{1080, 2340}));

    // A disabled panel does not follow.
    area->SetEnabled(false);
    Screen::SetSafeArea({0, 0, 1080, 2000});
    Engine::Frame();
    EXPECT_EQ(Refreshes(), 2u);
}

TEST_F(SafeAreaTest, ChangeCameraRefreshesTwoFramesLater) {
    SafeArea* area = MakePanel();
    posts.clear();
    const long long posted = Time::frameCount();
    EventDispatcher::PostEvent(EventID::ChangeCamera);
    EventDispatcher::PostEvent(EventID::ChangeCamera);  // a second post in the same frame: one refresh
    Engine::Frame();
    EXPECT_EQ(Refreshes(), 0u);
    Engine::Frames(3);
    ASSERT_EQ(Refreshes(), 1u);
    EXPECT_EQ(posts[0].frame, posted + 2);
    EXPECT_EQ(posts[0].sender, area);

    // Disabled, it no longer listens.
    area->SetEnabled(false);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ChangeCamera), 0);
    area->SetEnabled(true);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ChangeCamera), 1);
}

TEST_F(SafeAreaTest, ChangeCameraEveryFrameStillLetsTheRefreshRun) {
    // Restarting the wait on every post would starve the refresh for as long as the posts come.
    MakePanel();
    posts.clear();
    long long lastCameraPost = 0;
    for (int i = 0; i < 12; ++i) {
        lastCameraPost = Time::frameCount();
        EventDispatcher::PostEvent(EventID::ChangeCamera);
        Engine::Frame();
    }
    EXPECT_GE(Refreshes(), 4u) << "the refresh keeps running while the camera keeps changing";
    const size_t during = Refreshes();
    Engine::Frames(6);
    ASSERT_GT(Refreshes(), during) << "and runs once more after the last change";
    EXPECT_GE(posts.back().frame, lastCameraPost + 2) << "at least two frames after the last change";
    // Then it stops.
    const size_t settled = Refreshes();
    Engine::Frames(6);
    EXPECT_EQ(Refreshes(), settled);
}

TEST_F(SafeAreaTest, AnObjectWithoutARectangleIsRemoved) {
    GameObject* plain = GameObject::Create("Plain Panel");
    auto* area = plain->AddComponent<SafeArea>();
    Ref<GameObject> handle(plain);
    EXPECT_EQ(area->Panel(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Plain Panel' has no RectTransform"), 1);
    EXPECT_EQ(Refreshes(), 0u);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ChangeCamera), 0);
    Engine::Frame();
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
}

TEST_F(SafeAreaTest, TheEditorSimulatesDevicesAndLoggingReportsTheArea) {
    struct Case {
        SafeArea::SimDevice device;
        int w, h;
        Rect expected;
    };
    const Case cases[] = {
        {SafeArea::SimDevice::iPhoneX, 1125, 2436, {0, 102, 1125, 2202}},
        {SafeArea::SimDevice::iPhoneX, 2436, 1125, {132, 63, 2172, 1062}},
        {SafeArea::SimDevice::iPhoneXsMax, 1242, 2688, {0, 102, 1242, 2454}},
        {SafeArea::SimDevice::Pixel3XL_LSL, 2960, 1440, {0, 0, 2789, 1440}},
        {SafeArea::SimDevice::Pixel3XL_LSR, 2960, 1440, {171, 0, 2789, 1440}},
        {SafeArea::SimDevice::None, 1080, 1920, {0, 0, 1080, 1920}},
    };
    Engine::Shutdown();
    EngineConfig editor;
    editor.editor = true;
    Engine::Init(editor);
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        SafeArea::Sim = c.device;
        SafeArea* area = MakePanel();
        const Rect got = area->GetSafeArea();
        EXPECT_NEAR(got.x, c.expected.x, 0.01f);
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
        EXPECT_NEAR(got.width, c.expected.width, 0.01f);
        EXPECT_NEAR(got.height, c.expected.height, 0.01f);
    }

    // Outside the editor the simulation is not used.
    Engine::Shutdown();
    Engine::Init({});
    SafeArea::Sim = SafeArea::SimDevice::iPhoneX;
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea({0, 0, 1080, 2240});
    SafeArea* area = MakePanel();
    EXPECT_EQ(area->GetSafeArea(), (Rect{0, 0, 1080, 2240}));

    area->Logging = true;
    Screen::SetSafeArea({0, 34.5f, 1080, 2205.5f});
    area->Refresh();
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"New safe area applied to SafeArea: x=0, y=34.5, w=1080, h=2205.5 on "
                                        "full extents w=1080, h=2340"}));
}
