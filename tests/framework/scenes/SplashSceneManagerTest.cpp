// The splash's start-up sequence on the fixed clock: nothing for a second, then the "app_open" loading timer
// and the fill, and after the fill the app-open window's end, "loading_finish" of about the fill's length,
// the start load of the game scene and the app-open component's flag, in real time whatever the time scale
// or the app's focus; a fill time that is no length of time; and the splash left standing when it is not to
// load the start scene.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/SplashHooks.h"
#include "framework/scenes/SplashSceneManager.h"
#include "platform/engine/Application.h"
#include "platform/ui/UIObject.h"
#include "tests/framework/scenes/SceneTestSupport.h"

namespace scenetest {
namespace {

using gdtest::Param;
using gdtest::RecordingTracking;
using Loomkit::Assistants::SplashHooks;
using Loomkit::Assistants::SplashSceneManager;
using Loomkit::Assistants::SplashServicesHook;

/// The splash's calls to the services hub, counted.
struct RecordingSplashServices : SplashServicesHook {
    int windowCloses = 0;
    int adsShowedMarks = 0;
    void CloseAppOpenStartWindow() override { ++windowCloses; }
    void MarkSplashAdsShowed() override { ++adsShowedMarks; }
};

struct TimelineCase {
    const char* name;
    bool loadSceneStart = true;
    float timeScale = 1;
    bool firstOpen = false;
    /// Seconds after the start at which the app loses its focus and gets it back (none when unset).
    std::optional<double> focusRegainAt;
};

void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        splashServices = std::make_shared<RecordingSplashServices>();
        SplashHooks::SetServices(splashServices);
        data = Launch();
        loader = MakeLoader();
        tracking->events.clear();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        SplashHooks::Reset();
        SceneFixture::TearDown();
    }
    /// The splash with its fill image, not started yet (the sequence starts with its first frame).
    SplashSceneManager* MakeSplash(bool loadSceneStart = true, float fillSeconds = 4) {
        GameObject* root = UIObject::Create("Splash");
        RectTransform* fillRect = UIObject::CreateRect("Fill", root->transform());
        fill = fillRect->gameObject()->AddComponent<Image>();
        fill->SetType(Image::Type::Filled);
        fill->SetFillAmount(0);
        auto* splash = root->AddComponent<SplashSceneManager>();
        splash->fillImage = fill;
        splash->loadSceneStart = loadSceneStart;
        splash->maxTimeWaitLoadSceneStart = fillSeconds;
        return splash;
    }
    /// Runs frames until `seconds` of real time have passed since `start`.
    void PassUntil(double start, double seconds) {
        while (Time::realtimeSinceStartupAsDouble() - start < seconds - 1e-9) Pass(1.0 / 60);
    }
    std::vector<RecordingTracking::Event> LoadingEvents() const {
        std::vector<RecordingTracking::Event> out;
        for (const auto& e : tracking->events)
            if (e.name == "loading_finish") out.push_back(e);
        return out;
    }

    std::shared_ptr<RecordingSplashServices> splashServices;
    GameData* data = nullptr;
    SceneLoadManager* loader = nullptr;
    Image* fill = nullptr;
};

class SplashTimelineTest : public SplashTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(SplashTimelineTest, FillsThenClosesTheWindowReportsTheLoadingAndHandsOver) {
    const TimelineCase& c = GetParam();
    services->firstOpen = c.firstOpen;
    Time::SetTimeScale(c.timeScale);
    MakeSplash(c.loadSceneStart);
    const double start = Time::realtimeSinceStartupAsDouble();
    bool focusSent = false;
    auto passUntil = [&](double seconds) {
        while (Time::realtimeSinceStartupAsDouble() - start < seconds - 1e-9) {
            if (c.focusRegainAt && !focusSent && Time::realtimeSinceStartupAsDouble() - start >= *c.focusRegainAt) {
                focusSent = true;
                Application::SendToBackground();
                Application::BringToForeground();
            }
            Pass(1.0 / 60);
        }
    };

    // The first second: nothing but the splash.
    passUntil(0.98);
    EXPECT_EQ(fill->fillAmount(), 0);
    EXPECT_EQ(data->DataScene.LoadingPlacement, LoadingPlacement::app_open);
    data->DataScene.LoadingPlacement = LoadingPlacement::home;  // marks the timer not begun yet

    // Then the loading timer for "app_open" and the fill, eased in.
    passUntil(1.05);
    EXPECT_EQ(data->DataScene.LoadingPlacement, LoadingPlacement::app_open) << "the timer began at 1 s";
    EXPECT_FALSE(data->DataScene.LoadingComplete);
    passUntil(3.0);
    EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.02f) << "half the fill's time: a quarter of the way in";
    passUntil(4.98);
    EXPECT_LT(fill->fillAmount(), 1.0f);
    EXPECT_EQ(splashServices->windowCloses, 0);
    EXPECT_TRUE(LoadingEvents().empty());
    EXPECT_EQ(loader->GetSceneInfo("GamePlay"), nullptr);

    // 5 s in: the end of the sequence, once.
    passUntil(5.05);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(splashServices->windowCloses, 1);
    EXPECT_EQ(splashServices->adsShowedMarks, 1);
    std::vector<RecordingTracking::Event> events = LoadingEvents();
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(Param<std::string>(events[0], "loading_placement"), "app_open");
    EXPECT_TRUE(Param<bool>(events[0], "is_load"));
    EXPECT_NEAR(double(Param<int64_t>(events[0], "load_time")), 4000.0, 40.0);
    if (c.loadSceneStart) {
        EXPECT_EQ(data->DataScene.LoadingPlacement, c.firstOpen ? LoadingPlacement::level : LoadingPlacement::home);
        EXPECT_EQ(services->banners, c.firstOpen ? 0 : 1) << "the home banner only after the first launch";
    } else {
        EXPECT_EQ(data->DataScene.LoadingPlacement, LoadingPlacement::app_open);
        EXPECT_EQ(services->banners, 0);
    }

    passUntil(6.0);
    EXPECT_EQ(builds["GamePlay"], c.loadSceneStart ? 1 : 0);
    EXPECT_EQ(SceneManager::activeSceneName(), c.loadSceneStart ? "GamePlay" : "SPL");
    EXPECT_EQ(splashServices->windowCloses, 1);
    EXPECT_EQ(splashServices->adsShowedMarks, 1);
    EXPECT_EQ(LoadingEvents().size(), 1u) << "the start-up timer was stopped, nothing times out";
    PassUntil(start, 12.0);
    EXPECT_EQ(LoadingEvents().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashTimelineTest,
    ::testing::Values(TimelineCase{"LaterLaunch"}, TimelineCase{"FirstLaunch", true, 1, true},
                      TimelineCase{"WithoutStartLoad", false},
                      TimelineCase{"TimeScaleZero", true, 0},
                      TimelineCase{"FocusRegainedDuringTheFill", true, 1, false, 2.5},
                      TimelineCase{"FocusRegainedInTheFirstSecond", true, 1, false, 0.5}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

TEST_F(SplashTest, AFillTimeThatIsNoLengthOfTimeIsLoggedAndTheDefaultTaken) {
    for (float bad : {-1.0f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        tracking->events.clear();
        log.Clear();
        SplashSceneManager* splash = MakeSplash(false, bad);
        const double start = Time::realtimeSinceStartupAsDouble();
        PassUntil(start, 4.9);
        EXPECT_TRUE(LoadingEvents().empty());
        EXPECT_EQ(log.Count(LogLevel::Warning, "the splash fills over 4 s"), 1);
        PassUntil(start, 5.05);
        ASSERT_EQ(LoadingEvents().size(), 1u);
        EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
        Object::Destroy(splash->gameObject());
        Engine::FlushDestroys();
    }
}

TEST_F(SplashTest, AShortFillEndsSoonerAndAZeroFillRightAfterTheFirstSecond) {
    struct Case {
        float fill;
        double endsBy;
    };
    for (Case c : {Case{2, 3.05}, Case{0, 1.05}}) {
        SCOPED_TRACE(c.fill);
        tracking->events.clear();
        SplashSceneManager* splash = MakeSplash(false, c.fill);
        const double start = Time::realtimeSinceStartupAsDouble();
        PassUntil(start, c.endsBy - 0.1);
        EXPECT_TRUE(LoadingEvents().empty());
        PassUntil(start, c.endsBy);
        ASSERT_EQ(LoadingEvents().size(), 1u);
        EXPECT_NEAR(double(Param<int64_t>(LoadingEvents()[0], "load_time")), c.fill * 1000.0, 40.0);
        Object::Destroy(splash->gameObject());
        Engine::FlushDestroys();
    }
}

}  // namespace
}  // namespace scenetest
