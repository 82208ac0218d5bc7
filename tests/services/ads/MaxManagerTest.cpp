// The mediation adapter over the simulated mediation SDK and the services SDK: its start, the units it
// creates, each path of an interstitial and a rewarded request, the records it sends, the banner and the
// MREC, and the app resume.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/components/RoutineRunner.h"
#include "core/events/EventDispatcher.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Screen.h"
#include "platform/storage/Resources.h"
#include "sdk/config/CRVConfigObject.h"
#include "services/ads/AppOpenManager.h"
#include "services/ads/MaxManager.h"
#include "services/canvas/CanvasDetechBanner.h"
#include "tests/sdk/RecordingTracker.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace servicestest {
namespace {

using Loomkit::APIs::Scripts::CanvasDetechBanner;
using Loomkit::APIs::Scripts::Ads::AppOpenManager;
using Loomkit::APIs::Scripts::Ads::MaxManager;
using LoomkitSample::Scripts::Enum::EventID;

// The unit ids are distinct made-up names, so a recorded SDK call can be told apart by its first
// argument; CountOf relies on that.
constexpr const char* kBanner = "banner-unit";
constexpr const char* kMrec = "mrec-unit";
constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";
// This id is written both to the services SDK's configuration file in SetUp and to the hub's
// settings in Start, so both sides speak of the same unit.
constexpr const char* kAppOpen = "app-open-unit";
/// The run's server: anything on resume, an interstitial there, app-open from the first level.
constexpr const char* kRunServer =
    R"({"show_ads_resume": "true", "resume_inter": "true", "aoa_level_start": "0", "inter_capping_time": "30"})";

/// The BannerShowing posts, in order.
std::vector<bool>& BannerPosts() {
    // The listeners are registered as plain functions and have no fixture to write to, so the
    // posts go to a function-local static. It outlives a single test, which is why SetUp clears
    // it.
    static std::vector<bool> posts;
    return posts;
}
// Records the first argument of the event, the shown or hidden flag; reading it with another type
// than the one posted would break every check on BannerPosts.
void OnBannerShowing(Component*, const Loomkit::Assistants::DesignPattern::EventArgs& args) {
    BannerPosts().push_back(Loomkit::Assistants::DesignPattern::EventArg<bool>(args, 0));
}
/// The ShowToast posts, in order.
std::vector<std::string>& Toasts() {
    static std::vector<std::string> toasts;
    return toasts;
}
void OnShowToast(Component*, const Loomkit::Assistants::DesignPattern::EventArgs& args) {
    Toasts().push_back(Loomkit::Assistants::DesignPattern::EventArg<std::string>(args, 0));
}

/// The value of a parameter, or a missing one.
Boxed Param(const AnalyticsParameters& parameters, const std::string& key) {
    // The first entry with the key wins. A missing key gives a default Boxed, so a check on its
    // text fails on the comparison and names no missing key.
    for (const auto& [name, value] : parameters)
        if (name == key) return value;
    return {};
}

// Gives each test its own asset folder holding the SDK's configuration and the remote server file.
// A test sets its SDK scripts and server text first, then calls Start or StartLoaded, because the
// hub starts the SDK and the values are read from there on.
class MaxTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Kept before the root is changed, so that TearDown can put it back for the tests that
        // follow in the same process.
        _previousAssets = Resources::Root();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer;
        // afterwards the string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "orchard-max-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the resource root points at its folder.
        std::ofstream(_assets / "corvane-kit-service.json")
            << R"({"android": {"applovin_configs": {"sdk_key": "test-key", "app_open_enable": true, )"
            << R"("app_open_ad_unit_id": ")" << kAppOpen << R"("}}, "ios": {}})";
        // Only the default text: a test that needs other values calls Serve again before it starts
        // the hub, as ResumeTest does.
        Serve(kRunServer);
        Resources::SetRoot(_assets);
        // The configuration object is cached across tests. Without this reset a test could keep
        // the one read from an earlier root; TearDown resets it again, so that nothing from this
        // folder stays behind.
        Corvane::CRVConfigObject::ResetCacheForTests();
        BannerPosts().clear();
        Toasts().clear();
        EventDispatcher::RegisterListener(EventID::BannerShowing, &OnBannerShowing);
        EventDispatcher::RegisterListener(EventID::ShowToast, &OnShowToast);
        // The capping clock and the banner flag below are static, so a value left by an earlier
        // test would change which requests pass here.
        AdsManager::ResetTimeShowInterstitial();
        CanvasDetechBanner::isShowBanner = false;
    }
    void TearDown() override {
        // The hooks are static as well and are cleared before the base fixture tears down the
        // services they ask.
        Corvane::CRVAppOpenHostHooks::Reset();
        ServicesTest::TearDown();
        Resources::SetRoot(_previousAssets);
        Corvane::CRVConfigObject::ResetCacheForTests();
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(_assets, ignored);
    }

    /// What the remote configuration's fetch reads (before the services start, or before the fetch one
    /// second after).
    void Serve(const std::string& json) {
        // Truncating replaces the whole earlier text, so keys of a previous Serve are gone and not
        // merged with the new ones.
        std::ofstream(_assets / "remote-config-server.json", std::ios::trunc) << json;
    }
    /// The game data, the remote configuration read and the consent step over: the gates are open.
    void OpenGatesAfterRead() {
        // Tests may have launched the game data themselves, so it is launched only when no
        // instance exists yet. The gates also need the remote read, hence the wait.
        if (!GameData::IsInstanceValid()) LaunchData();
        ASSERT_TRUE(RunUntil([this] { return hub->AdsConfigLoaded(); }, 1200));
    }
    /// The hub with the adapter on its object and listed (started by the hub 0.1 s in), the unit ids set.
    void Start(bool listed = true) {
        // The unit ids are written right after the hub is made. The adapter reads them when it
        // creates its units, so a test can still change or clear them between Start and its first
        // frames.
        hub = MakeHub();
        LoomkitSettings& settings = hub->LoomkitSetting();
        settings.applovinBannerID = kBanner;
        settings.applovinMrecID = kMrec;
        settings.applovinInterstitialID = kInter;
        settings.applovinRewardVideoID = kReward;
        settings.applovinAppOpenID = kAppOpen;
        // One row per kind, both on this adapter, so there is no other adapter to fall back on.
        // MaxInterTest replaces the list to get a backfill row.
        settings.listAdsFullMediation = {{Mediation::Applovin, AnalyticID::AdsType::interstitial},
                                         {Mediation::Applovin, AnalyticID::AdsType::rewarded}};
        max = hub->gameObject()->AddComponent<MaxManager>();
        // An unlisted adapter is on the object but is not started by the hub; the test then has to
        // call Init itself.
        if (listed) hub->ListAdsManager().push_back(max);
        time = TimeManager::Existing();
    }
    /// Started, the units loaded, the start's app-open flag cleared, the gates open.
    void StartLoaded() {
        // The flag must be cleared before the first frames run. Left set, the start's app-open
        // advertisement would show, as StartAppOpenTest expects, and it would cover the screen and
        // move the capping clock.
        Start();
        max->SetAoaOnStart(false);
        OpenGatesAfterRead();
        // Both units have to fill for this wait to end, so a test that scripts a unit must do so
        // before calling and must let it load.
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInterstitialReady(kInter) &&
                                         MediationSdk::IsRewardedAdReady(kReward); }, 600));
        // Past the remote cap: the hub's check and the adapter's own both pass.
        ASSERT_TRUE(RunUntil([] { return Time::time() >= 31.0f; }, 3000));
        // Warnings from the start are dropped, so that the counts of a test cover its own requests
        // only.
        log.Clear();
    }
    // Counts the recorded SDK calls of one operation since recording began. An empty unit matches
    // every call; otherwise the first argument must be that unit, and a call without arguments
    // does not match.
    static int CountOf(const std::string& operation, const std::string& unit = {}) {
        int n = 0;
        for (const MediationCall& call : MediationSdk::Calls())
            if (call.operation == operation && (unit.empty() || (!call.arguments.empty() && call.arguments[0] == unit)))
                ++n;
        return n;
    }
    // Later calls overwrite earlier ones, so the last stays. The result is empty when the
    // operation was not called, so callers assert the size before they index.
    static std::vector<std::string> LastArguments(const std::string& operation) {
        std::vector<std::string> last;
        for (const MediationCall& call : MediationSdk::Calls())
            if (call.operation == operation) last = call.arguments;
        return last;
    }
    void RunReal(double seconds) {
        // Measured in real time, not scaled game time, because the SDK's advertisements and the
        // adapter's delays are checked against that clock. The small tolerance keeps a rounding
        // error from costing one more frame.
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until - 1e-9; }, 1000000);
    }
    /// Runs until the full-screen advertisement has closed and the app is back; returns the real time then.
    double RunUntilClosed() {
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void. Both conditions are needed: the advertisement may be gone while the app is still
        // paused.
        EXPECT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen() && !Application::isPaused(); },
                             2000));
        return Time::realtimeSinceStartupAsDouble();
    }
    // The frame in between lets the app be seen in the background before it returns. What the
    // return brings about happens in later frames, so callers run on afterwards.
    void Resume() {
        Application::SendToBackground();
        Engine::Frame();
        Application::BringToForeground();
    }

    // Null until Start has run. The adapter is a component of the hub's object and is not owned
    // here; once a test destroys it, the pointer must not be used again.
    API* hub = nullptr;
    MaxManager* max = nullptr;
    TimeManager* time = nullptr;
    fs::path _assets, _previousAssets;
};

// ---- Start -------------------------------------------------------------------------------------------------

/// When the adapter subscribes to "initialised", against when the SDK has initialised.
struct StartOrderCase {
    // Becomes part of the test's name, which googletest limits to letters, digits and underscores;
    // the same holds for the names of the other case types.
    std::string name;
    double initLatency;  ///< the mediation SDK's initialisation
    bool listed;         ///< started by the hub at 0.1 s; else by the test at 3 s
};
// Lets googletest print the case by its name; without an output operator it would print the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const StartOrderCase& c) {
    return out << c.name;
}

// Adds the parameter through the interface class, because MaxTest is a plain fixture that the
// TEST_F tests also use.
class MaxStartTest : public MaxTest, public ::testing::WithParamInterface<StartOrderCase> {};

// Covers both orders of the SDK's "initialised" event and the adapter's subscription. With a
// latency of 1 s the hub has started the adapter at 0.1 s, before the event; with 0.05 s the event
// is long past when the test calls Init at 3 s.
TEST_P(MaxStartTest, CreatesEachUnitOnceWhicheverCameFirst) {
    MediationInitScript init;
    init.latencySeconds = GetParam().initLatency;
    // Set before Start, because making the hub starts the SDK, which then follows this script.
    MediationSdk::SetInitScript(init);
    Start(GetParam().listed);
    if (!GetParam().listed) {
        RunReal(3);
        ASSERT_TRUE(MediationSdk::IsInitialized());
        // The SDK being initialised is not enough: no unit is loaded until the adapter itself has
        // been started.
        EXPECT_EQ(CountOf("LoadInterstitial", kInter), 0);
        max->Init();
    }
    // Long enough for the slower order, 1 s of initialisation and then the loads.
    RunReal(4);
    EXPECT_EQ(CountOf("CreateBanner", kBanner), 1);
    EXPECT_EQ(CountOf("CreateMRec", kMrec), 1);
    EXPECT_EQ(CountOf("LoadInterstitial", kInter), 1);
    EXPECT_EQ(CountOf("LoadRewardedAd", kReward), 1);
    EXPECT_TRUE(MediationSdk::IsInterstitialReady(kInter));
    // A second start subscribes nothing twice.
    max->Init();
    // Gives a doubled subscription the time to create or load a unit again before the counts are
    // compared.
    RunReal(1);
    EXPECT_EQ(CountOf("CreateBanner", kBanner), 1);
    EXPECT_EQ(CountOf("LoadInterstitial", kInter), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, MaxStartTest,
                         ::testing::Values(StartOrderCase{"SubscribedBeforeTheSdkInitialised", 1.0, true},
                                           StartOrderCase{"SubscribedAfterTheSdkInitialised", 0.05, false}),
                         [](const ::testing::TestParamInfo<StartOrderCase>& info) { return info.param.name; });

// The ids are cleared after Start but before a frame has run, so the adapter finds them empty when
// it comes to create its units. A kind without an id is skipped with one warning and does not hold
// up the others.
TEST_F(MaxTest, EmptyUnitIdsSkipTheirKindWithAWarningAndItsRequestsAnswerFalse) {
    Start();
    hub->LoomkitSetting().applovinBannerID.clear();
    hub->LoomkitSetting().applovinMrecID.clear();
    hub->LoomkitSetting().applovinInterstitialID.clear();
    hub->LoomkitSetting().applovinRewardVideoID.clear();
    OpenGatesAfterRead();
    RunReal(3);
    // These texts are matched as the adapter writes them, so a rewording there needs the same
    // change here.
    EXPECT_EQ(log.Count(LogLevel::Warning, "bannerID is empty! Nedd to add your bannerID "), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "mrecID is empty! Nedd to add your mrecID "), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "interstitialID is empty! Nedd to add your interstitialID "), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "rewardVideoID is empty! Nedd to add your interstitialID "), 1);
    // Counted without a unit, since an empty id could not be used to pick out the calls.
    EXPECT_EQ(CountOf("CreateBanner") + CountOf("CreateMRec") + CountOf("LoadInterstitial") +
                  CountOf("LoadRewardedAd"),
              0);
    Answers inter, reward;
    max->ShowAdsInterstitial(inter.Callback(), Loc::setting_replay, Key::none, {});
    max->ShowAdsReward(reward.Callback(), Loc::revive, Key::none, {});
    // No frame runs between the requests and these checks: the refusal has to arrive inside the
    // call itself, or a caller would be left waiting.
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_EQ(reward.values, std::vector<bool>{false});
}

// The hook and the adapter share one start flag, so clearing it through the hook must show on the
// adapter. The app-open gate is a separate question, open at level 0 and closed again once
// advertisements are removed.
TEST_F(MaxTest, TheAppOpenHookReadsTheStartFlagAndTheLevelGate) {
    Start();
    EXPECT_TRUE(max->AoaOnStart());
    EXPECT_TRUE(Corvane::CRVAppOpenHostHooks::IsStartFlagSet());
    Corvane::CRVAppOpenHostHooks::ClearStartFlag();
    EXPECT_FALSE(max->AoaOnStart());
    OpenGatesAfterRead();
    EXPECT_TRUE(Corvane::CRVAppOpenHostHooks::CanShowAppOpen());  // "aoa_level_start" 0
    hub->SetIsRemoveAds(true);
    EXPECT_FALSE(Corvane::CRVAppOpenHostHooks::CanShowAppOpen());
}

/// The mediation SDK's initialisation: before the remote configuration is read (the level gate still on
/// its default) or after.
class StartAppOpenTest : public MaxTest, public ::testing::WithParamInterface<double> {};

// The fetch comes one second after the services start, so 0.3 s puts the SDK before the remote
// read and 3.0 s after it.
INSTANTIATE_TEST_SUITE_P(InitLatency, StartAppOpenTest, ::testing::Values(0.3, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // The limit of 1 in the name is that second of the fetch; a new
                             // latency has to stay on the side its name claims, and a second value
                             // on the same side would give a duplicate name.
                             return info.param < 1 ? std::string("SdkBeforeTheRemoteRead")
                                                   : std::string("SdkAfterTheRemoteRead");
                         });

// Uses Start, not StartLoaded, because the start flag has to stay set for this advertisement to
// show.
TEST_P(StartAppOpenTest, TheStartsAppOpenAdvertisementShowsOnceLoadedAndMovesTheCappingClock) {
    MediationInitScript init;
    init.latencySeconds = GetParam();
    MediationSdk::SetInitScript(init);
    Start();
    OpenGatesAfterRead();
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 600));
    // Showing it uses up the flag, so that later returns to the app are judged as ordinary
    // resumes.
    EXPECT_FALSE(max->AoaOnStart());
    Engine::Frame();
    // The capping clock has moved to the moment of showing, so an interstitial asked for right
    // after is held back as if one had just been shown.
    EXPECT_NEAR(AdsManager::LastTimeShowInterstitial(), Time::time(), 0.05);
    EXPECT_NEAR(max->StartTimeShowAd().Ticks(), DateTime::Now().Ticks(), TimeSpan::TicksPerSecond);
    RunUntilClosed();
    // Its end is the SDK's own advertisement's: no resume advertisement follows.
    RunReal(2);
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    // The served configuration asks for an interstitial on resume, so a count of zero shows that
    // closing this advertisement was not taken for a return of the player.
    EXPECT_EQ(CountOf("ShowInterstitial"), 0);
}

// ---- Interstitial ---------------------------------------------------------------------------------------------

TEST_F(MaxTest, AShownInterstitialAnswersTrueOnceWhenItCloses) {
    // Follows one request through the hub: sound off while the advertisement is on screen, no
    // answer before it closes, then a single true and the sound back.
    StartLoaded();
    Answers answers;
    hub->ShowFull(answers.Callback(), Loc::setting_replay, Key::none, {}, Mediation::None);
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 10));
    EXPECT_TRUE(RunUntil([] { return AudioListener::volume() == 0.0f; }, 5));
    // An early answer would let the game go on behind the advertisement.
    EXPECT_TRUE(answers.values.empty());
    RunUntilClosed();
    RunReal(0.1);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(max->RetryAttemptInter(), 0);
    // A late, repeated hidden event answers nothing.
    MediationAdEvent hidden;
    // Built by hand and raised twice, because the simulated SDK sends it once by itself. The
    // callback must have been used up by the first close.
    hidden.format = MediationAdFormat::Interstitial;
    hidden.kind = MediationAdEventKind::Hidden;
    hidden.adUnitId = kInter;
    MediationSdk::RaiseForTest(hidden);
    MediationSdk::RaiseForTest(hidden);
    RunReal(0.5);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
}

/// An interstitial request whose unit is not ready, and what stands behind it.
struct InterNotReadyCase {
    // Three outcomes of a request made directly on the adapter: refused at once, handed to the
    // backfill adapter, or failed on display.
    std::string name;
    bool backfillReady;  ///< the backfill row's adapter has one ready
    bool displayFails;   ///< the unit is ready, but its display fails
};
std::ostream& operator<<(std::ostream& out, const InterNotReadyCase& c) {
    return out << c.name;
}

class MaxInterTest : public MaxTest, public ::testing::WithParamInterface<InterNotReadyCase> {};

TEST_P(MaxInterTest, AnswersOnce) {
    const InterNotReadyCase& c = GetParam();
    MediationUnitScript script;
    script.latencySeconds = 0.5;
    // The unit fills only in the display-failure case. In the other two it stays empty, so the
    // request finds nothing ready.
    script.fill = c.displayFails;
    script.displayFails = c.displayFails;
    MediationSdk::SetUnitScript(kInter, script);
    Start();
    max->SetAoaOnStart(false);
    // Stands in for the second adapter. It is listed under its own mediation and named in the
    // second row below; the backfill needs the adapter in the hub's list, the row and the switch.
    auto* backfill = hub->gameObject()->AddComponent<ProbeAdapter>();
    backfill->mediation = Mediation::Admob;
    backfill->interReady = c.backfillReady;
    hub->ListAdsManager().push_back(backfill);
    hub->LoomkitSetting().useBackfill = true;
    hub->LoomkitSetting().listAdsFullMediation = {{Mediation::Applovin, AnalyticID::AdsType::interstitial},
                                                  {Mediation::Admob, AnalyticID::AdsType::interstitial}};
    OpenGatesAfterRead();
    // The unit loads in 0.5 s, so after 2 s it is either ready or known to have no fill.
    RunReal(2);
    Answers answers;
    max->ShowAdsInterstitial(answers.Callback(), Loc::setting_replay, Key::none, {});
    if (c.backfillReady) {
        EXPECT_EQ(backfill->interShows, 1);
        EXPECT_TRUE(answers.values.empty());
        // The probe closes only when told to. The second close event must find the callback
        // already used, so the answer stays at one true.
        backfill->InterAdImpressionEvent();
        backfill->InterAdCloseEvent(Key::none);
        backfill->InterAdCloseEvent(Key::none);
        EXPECT_EQ(answers.values, std::vector<bool>{true});
    } else if (c.displayFails) {
        // A display failure comes back from the SDK in later frames, unlike the refusal below, so
        // time has to pass before the answer is checked.
        RunReal(1);
        EXPECT_EQ(answers.values, std::vector<bool>{false});
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
        // A hidden event after the failure (a malformed answer of the SDK) answers nothing more.
        MediationAdEvent hidden;
        hidden.format = MediationAdFormat::Interstitial;
        hidden.kind = MediationAdEventKind::Hidden;
        hidden.adUnitId = kInter;
        MediationSdk::RaiseForTest(hidden);
    } else {
        EXPECT_EQ(answers.values, std::vector<bool>{false});  // at once
    }
    // Leaves room for a late second answer. Exactly one is required on every path, and the app
    // must not stay paused after it.
    RunReal(2);
    EXPECT_EQ(answers.values.size(), 1u);
    EXPECT_FALSE(Application::isPaused());
}

// In the first case fill is false and nothing stands behind it, so false comes at once. In the
// second the probe shows instead. In the third fill is true and the display fails.
INSTANTIATE_TEST_SUITE_P(Paths, MaxInterTest,
                         ::testing::Values(InterNotReadyCase{"NotReadyNoBackfill", false, false},
                                           InterNotReadyCase{"NotReadyBackfillShows", true, false},
                                           InterNotReadyCase{"DisplayFailed", false, true}),
                         [](const ::testing::TestParamInfo<InterNotReadyCase>& info) { return info.param.name; });

// The exception must stop at the adapter: logged once, with the pause lifted and the volume
// restored as after a normal close.
TEST_F(MaxTest, AThrowingCallerIsLoggedAndTheAdvertisementStillEnds) {
    StartLoaded();
    max->ShowAdsInterstitial([](bool) { throw std::runtime_error("caller broke"); }, Loc::setting_replay,
                             Key::none, {});
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 10));
    RunUntilClosed();
    RunReal(0.1);
    EXPECT_EQ(log.Count(LogLevel::Error, "caller broke"), 1);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

// ---- Rewarded ----------------------------------------------------------------------------------------------------

TEST_F(MaxTest, ARewardWatchedToTheEndAnswersTrueAboutASecondAfterTheClose) {
    StartLoaded();
    Answers answers;
    max->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 10));
    // The delay is measured from the moment the app is back, so the length of the advertisement
    // itself does not matter.
    const double closed = RunUntilClosed();
    ASSERT_TRUE(RunUntil([&] { return !answers.values.empty(); }, 200));
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    // The adapter waits about a second after the close before it answers. Code that relies on the
    // answer must not expect it in the frame of the close.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - closed, 1.0, 0.1);
    EXPECT_TRUE(max->HaveRewarded());
    // A repeated hidden event answers nothing more.
    MediationAdEvent hidden;
    hidden.format = MediationAdFormat::Rewarded;
    hidden.kind = MediationAdEventKind::Hidden;
    hidden.adUnitId = kReward;
    MediationSdk::RaiseForTest(hidden);
    RunReal(2);
    EXPECT_EQ(answers.values.size(), 1u);
}

// After an early close two things follow on their own timers: the answer false at about 1.0 s and
// the "quit" record at about 1.5 s.
TEST_F(MaxTest, ASkippedRewardAnswersFalseAndReportsTheQuitOneAndAHalfSecondsAfterTheClose) {
    // Installed before the start, so that the SDK's analytics find the recording trackers when
    // they begin to send.
    const std::shared_ptr<trackingtest::TrackerRecord> trackers = trackingtest::InstallRecordingTrackers();
    StartLoaded();
    // The events the SDK's analytics back-end has received under one name.
    auto sent = [&trackers](const std::string& name) {
        // Only calls of the Firebase tracker whose single argument is the name are counted, so the
        // same event on another tracker does not double the number.
        int n = 0;
        for (const trackingtest::TrackerCall& call : trackers->Of("TrackEvent"))
            if (call.tracker == Corvane::CRVTracker::Firebase && call.args == std::vector<std::string>{name}) ++n;
        return n;
    };
    Answers answers;
    max->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 10));
    RunReal(1);
    // Closes the advertisement after one second on screen, before the reward has been earned.
    MediationSdk::CloseFullscreen(true);
    const double closed = RunUntilClosed();
    // Taken as a baseline, because the same event name may already have been sent before the
    // close; only the increase afterwards is judged.
    const int sentBefore = sent("ad_rv_success");
    ASSERT_TRUE(RunUntil([&] { return !answers.values.empty(); }, 200));
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - closed, 1.0, 0.1);
    // "ad_rv_success" with "quit" goes at 1.5 s.
    EXPECT_EQ(sent("ad_rv_success"), sentBefore);
    ASSERT_TRUE(RunUntil([&] { return sent("ad_rv_success") > sentBefore; }, 200));
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - closed, 1.5, 0.1);
}

TEST_F(MaxTest, ANotReadyRewardAnswersFalseWithTheToastWhenTheHubShowsOne) {
    // The script is built in place by a lambda called at once. With no fill the reward unit does
    // not become ready, and StartLoaded, which waits for it, could not be used here.
    MediationSdk::SetUnitScript(kReward, [] {
        MediationUnitScript script;
        script.fill = false;
        return script;
    }());
    Start();
    OpenGatesAfterRead();
    RunReal(2);
    // The same refusal is asked for twice, with the hub's switch off and on. The answer must be
    // false in both rounds; only the toast differs.
    for (bool toast : {false, true}) {
        hub->SetShowToast(toast);
        Toasts().clear();
        Answers answers;
        max->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
        EXPECT_EQ(answers.values, std::vector<bool>{false}) << toast;
        RunReal(0.1);
        // The answer came inside the call; after the extra frames there must still be no second
        // one.
        EXPECT_EQ(answers.values.size(), 1u) << toast;
        EXPECT_EQ(Toasts(), toast ? std::vector<std::string>{"Video Ads is unavailable at the moment"}
                                  : std::vector<std::string>{})
            << toast;
    }
}

// The unit has to load, since StartLoaded waits for it; only the display fails. The failure must
// end the request with one false, with no second answer from the delayed path that follows a
// close.
TEST_F(MaxTest, ARewardedDisplayFailureAnswersFalseOnce) {
    MediationUnitScript script;
    script.latencySeconds = 0.5;
    script.displayFails = true;
    MediationSdk::SetUnitScript(kReward, script);
    StartLoaded();
    Answers answers;
    max->ShowAdsReward(answers.Callback(), Loc::revive, Key::none, {});
    RunReal(2);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
}

// ---- Records -------------------------------------------------------------------------------------------------

struct DurationCase {
    std::string name;
    // May be negative, for a clock set back while the advertisement was on screen.
    double seconds;
    int expected;
};
std::ostream& operator<<(std::ostream& out, const DurationCase& c) {
    return out << c.name;
}

// Needs no hub or SDK: the record is built by a static method from its arguments alone.
class RewardOutcomeTest : public ::testing::TestWithParam<DurationCase> {};

// The fraction of a second is cut off before the multiplication, and a negative span counts as
// zero: 75.4 s gives 75 and so 75000, 0.7 s gives 0, and -3 s gives 0 as well.
TEST_P(RewardOutcomeTest, TheDurationIsWholeSecondsTimesAThousand) {
    const DateTime started(2025, 3, 10, 9, 0, 0, DateTimeKind::Local);
    const DateTime now = started.AddTicks(static_cast<int64_t>(GetParam().seconds * TimeSpan::TicksPerSecond));
    const AnalyticsParameters p =
        MaxManager::BuildRewardOutcome("REWARDED", "Simulated Network", "quit", started, now, Loc::revive);
    // Checked by position, so the order of the parameters is part of what this test holds fixed,
    // not only their values.
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].first, "ad_format");
    EXPECT_EQ(p[0].second.Text(), "REWARDED");
    EXPECT_EQ(p[1].first, "ad_network");
    EXPECT_EQ(p[1].second.Text(), "Simulated Network");
    EXPECT_EQ(p[2].first, "end_type");
    EXPECT_EQ(p[2].second.Text(), "quit");
    EXPECT_EQ(p[3].first, "ad_duration");
    // The duration has to be boxed as a 32-bit integer; another number type would not be found by
    // this read.
    EXPECT_EQ(*p[3].second.If<int32_t>(), GetParam().expected);
    EXPECT_EQ(p[4].first, "placement");
    EXPECT_EQ(p[4].second.Text(), "revive");
}

INSTANTIATE_TEST_SUITE_P(Durations, RewardOutcomeTest,
                         ::testing::Values(DurationCase{"ClosedAfterTwentyOneSeconds", 21.0, 21000},
                                           DurationCase{"RewardAtSeventyFiveAndAHalf", 75.4, 75000},
                                           DurationCase{"UnderASecond", 0.7, 0},
                                           DurationCase{"AClockThatWentBack", -3.0, 0}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return info.param.name; });

// The screen name goes into the record in lower case, so "GamePlay_BO" is expected as
// "gameplay_bo".
TEST_F(MaxTest, TheRevenueRecordNamesTheImpressionTheModeAndTheScreenInOrder) {
    Start();
    LaunchData();
    TrackingManager::Instance()->SetCurrentScreen("GamePlay_BO");
    const AnalyticsParameters record = MaxManager::BuildRevenueRecord(kInter, "Simulated Network", "INTER", 0.0025);
    std::vector<std::string> keys;
    // The keys are compared as a list, so a missing, added or moved key fails here, before the
    // values are looked up by name.
    for (const auto& entry : record) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                              "play_mode", "location", "currency"}));
    EXPECT_EQ(Param(record, "ad_platform").Text(), "AppLovin");
    EXPECT_EQ(Param(record, "ad_source").Text(), "Simulated Network");
    EXPECT_EQ(Param(record, "ad_unit_name").Text(), kInter);
    EXPECT_EQ(Param(record, "ad_format").Text(), "INTER");
    EXPECT_DOUBLE_EQ(*Param(record, "value").If<double>(), 0.0025);
    EXPECT_EQ(Param(record, "play_mode").Text(), "main");
    EXPECT_EQ(Param(record, "location").Text(), "gameplay_bo");
    EXPECT_EQ(Param(record, "currency").Text(), "USD");
}

// No screen is set and no game data launched, so this is the value of a revenue record sent before
// the first screen is known.
TEST_F(MaxTest, TheTrackingHubsScreenStartsAtLoading) {
    Start();
    const AnalyticsParameters record = MaxManager::BuildRevenueRecord(kInter, "N", "INTER", 0);
    EXPECT_EQ(Param(record, "location").Text(), "loading");
}

// ---- Banner and MREC -------------------------------------------------------------------------------------------

struct PositionCase {
    BannerPosition position;
    MediationAdPosition anchor;
    std::string anchorName;  ///< as the SDK records it
};
// The enum's name is printed, so a failure shows the position and not a bare number.
std::ostream& operator<<(std::ostream& out, const PositionCase& c) {
    return out << EnumName(c.position);
}

class BannerPositionTest : public MaxTest, public ::testing::WithParamInterface<PositionCase> {};

// Checks the mapping first, then that the setter passes the mapped anchor to the SDK while the
// adapter keeps the position it was asked for. For Center the two differ: the adapter reports
// Center, the SDK gets BottomCenter.
TEST_P(BannerPositionTest, TheBannerMovesToItsAnchor) {
    EXPECT_EQ(MaxManager::AdapterBannerPosition(GetParam().position), GetParam().anchor);
    Start();
    max->SetBannerPosition(GetParam().position);
    EXPECT_EQ(max->BannerPositionNow(), GetParam().position);
    const std::vector<std::string> arguments = LastArguments("UpdateBannerPosition");
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], kBanner);
    EXPECT_EQ(arguments[1], GetParam().anchorName);
}

// Center has no anchor of its own here and falls to BottomCenter, as does 42, a value outside the
// enum that stands for a position the adapter does not know.
INSTANTIATE_TEST_SUITE_P(Positions, BannerPositionTest,
                         ::testing::Values(PositionCase{BannerPosition::Top, MediationAdPosition::TopCenter, "TopCenter"},
                                           PositionCase{BannerPosition::Bottom, MediationAdPosition::BottomCenter, "BottomCenter"},
                                           PositionCase{BannerPosition::TopLeft, MediationAdPosition::TopLeft, "TopLeft"},
                                           PositionCase{BannerPosition::TopRight, MediationAdPosition::TopRight, "TopRight"},
                                           PositionCase{BannerPosition::BottomLeft, MediationAdPosition::BottomLeft, "BottomLeft"},
                                           PositionCase{BannerPosition::BottomRight,
                                                        MediationAdPosition::BottomRight, "BottomRight"},
                                           PositionCase{BannerPosition::Center, MediationAdPosition::BottomCenter, "BottomCenter"},
                                           PositionCase{static_cast<BannerPosition>(42),
                                                        MediationAdPosition::BottomCenter, "BottomCenter"}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             // The value outside the enum gets a fixed name, since a test name
                             // must be valid and unique.
                             return int(info.param.position) == 42 ? std::string("Unknown")
                                                                   : EnumName(info.param.position);
                         });

TEST_F(MaxTest, AShownBannerIsAnnouncedAndAHiddenOnePostsFalse) {
    StartLoaded();
    max->ShowAdsBanner(BannerPosition::Top, Loc::game_play, Key::none, {}, true);
    EXPECT_TRUE(max->IsShowingBanner());
    EXPECT_EQ(CountOf("ShowBanner", kBanner), 1);
    // Set by hand, so that the check below can see HideAdsBanner clear it.
    CanvasDetechBanner::isShowBanner = true;
    max->HideAdsBanner();
    // The first post came from showing the banner and the second from hiding it, so the listeners
    // are told once for each change.
    EXPECT_EQ(BannerPosts(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(max->IsShowingBanner());
    EXPECT_FALSE(CanvasDetechBanner::isShowBanner);
    EXPECT_EQ(CountOf("HideBanner", kBanner), 1);
}

/// The MREC above the banner: the screen's insets against half of its height.
struct MrecCase {
    std::string name;
    // In pixels, while the rule works in dp; the test divides by the screen density.
    float topInsetPx;
    bool shown;
};
std::ostream& operator<<(std::ostream& out, const MrecCase& c) {
    return out << c.name;
}

class MrecGeometryTest : public MaxTest, public ::testing::WithParamInterface<MrecCase> {};

// The block is the adaptive banner, the 250 dp of the MREC and the top inset. Over half the
// screen's height, the MREC must not be shown at all.
TEST_P(MrecGeometryTest, ShowsOnlyWhenTheBlockTakesAtMostHalfTheScreen) {
    StartLoaded();
    const float density = MediationSdk::GetScreenDensity();
    // The safe area starts at the bottom, so taking the inset off its height leaves the gap at the
    // top.
    Screen::SetSafeArea(Rect{0, 0, float(Screen::width()), float(Screen::height()) - GetParam().topInsetPx});
    const float height = MaxManager::GetHeightInDp();
    EXPECT_NEAR(MaxManager::GetHeightTopSafeInDp(), GetParam().topInsetPx / density, 1e-3);
    max->ShowMrec(MediationAdPosition::BottomCenter);
    EXPECT_EQ(CountOf("ShowMRec", kMrec), GetParam().shown ? 1 : 0);
    if (GetParam().shown) {
        const float block = MediationSdk::GetAdaptiveBannerHeight() + 250 + GetParam().topInsetPx / density;
        const std::vector<std::string> arguments = LastArguments("UpdateMRecPosition");
        ASSERT_EQ(arguments.size(), 3u);
        // Half the MREC's width of 300 dp is taken from the middle of the screen, since the
        // position is that of its left edge.
        EXPECT_NEAR(std::stof(arguments[1]), MaxManager::GetWidthInDp() * 0.5f - 150, 1e-3);
        // Without insets the top edge lies at 731.4 - 300 = 431.4 dp; an inset moves it up by its
        // own height.
        EXPECT_NEAR(std::stof(arguments[2]), height - block, 1e-3);
    }
}

// 1920 px at 2.625 px/dp: 731.4 dp; banner 50 + MREC 250 = 300 dp, so the top inset may take 65.7 dp.
INSTANTIATE_TEST_SUITE_P(Limit, MrecGeometryTest,
                         ::testing::Values(MrecCase{"NoInsets", 0, true},
                                           MrecCase{"JustUnderHalf", 65.5f * 2.625f, true},
                                           MrecCase{"JustOverHalf", 66.0f * 2.625f, false}),
                         [](const ::testing::TestParamInfo<MrecCase>& info) { return info.param.name; });

// This overload places the MREC by a viewport fraction and skips the half-screen rule. Here the
// inset of 200 px is 76.2 dp, and with 250 and 0.6 of 731.4 the block comes to about 765 dp, which
// the other overload would refuse.
TEST_F(MaxTest, TheMrecAtAViewportHeightHasNoSizeCheck) {
    StartLoaded();
    Screen::SetSafeArea(Rect{0, 0, float(Screen::width()), float(Screen::height()) - 200});
    max->ShowMrec(0.6f);
    const float height = MaxManager::GetHeightInDp();
    const std::vector<std::string> arguments = LastArguments("UpdateMRecPosition");
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_NEAR(std::stof(arguments[2]), height - (MaxManager::GetHeightTopSafeInDp() + 250 + height * 0.6f), 1e-2);
    // The conversions must undo each other: 0.3 to dp and back is 0.3, and the full width in dp is
    // 1 in the viewport.
    EXPECT_NEAR(MaxManager::GetViewport01Y(MaxManager::GetViewportYInDp(0.3f)), 0.3f, 1e-5);
    EXPECT_NEAR(MaxManager::GetViewport01X(MaxManager::GetWidthInDp()), 1.0f, 1e-5);
    max->HideMrec();
    EXPECT_EQ(CountOf("HideMRec", kMrec), 1);
}

// ---- App resume ------------------------------------------------------------------------------------------------

TEST_F(MaxTest, AResumeWhileTheStartsFlagIsSetDoesNothing) {
    // StartLoaded would clear the flag that this case needs, so the start is done step by step.
    Start();
    OpenGatesAfterRead();
    RunReal(2);
    log.Clear();
    Resume();
    RunReal(1);
    EXPECT_FALSE(log.Contains(MaxManager::kResumeLogLine));
}

/// One return to the app: what the remote configuration says, how long after the last full-screen
/// advertisement, and what shows.
struct ResumeCase {
    std::string name;
    std::string server;
    double seconds;      ///< game seconds between the last capping reset and the resume
    bool firstPassUsed;  ///< a capping evaluation was made before
    // Null when nothing may show; both operations are then expected zero times.
    const char* shows;   ///< "ShowInterstitial", "ShowAppOpenAd" or nothing
};
std::ostream& operator<<(std::ostream& out, const ResumeCase& c) {
    return out << c.name;
}

class ResumeTest : public MaxTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, ShowsWhatTheRemoteAndTheClockAllow) {
    const ResumeCase& c = GetParam();
    // Replaces the text SetUp wrote, and has to come before StartLoaded, which starts the hub and
    // waits for the read.
    Serve(c.server);
    StartLoaded();
    // Loaded by hand, so that an app-open advertisement held back is held by the rules and not by
    // an empty unit.
    MediationSdk::LoadAppOpenAd(kAppOpen);
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsAppOpenAdReady(kAppOpen); }, 300));
    // Comes after the load, because the wait above has moved the clock; the seconds of the case
    // count from here.
    AdsManager::ResetTimeShowInterstitial();
    // The first evaluation of the capping rule passes whatever the time, so one is spent here for
    // the cases that test the clock.
    if (c.firstPassUsed) max->CanShowFull(true);
    RunReal(c.seconds);
    log.Clear();
    Resume();
    RunReal(0.4);
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());  // half a second of real time first
    RunReal(1);
    EXPECT_TRUE(log.Contains(MaxManager::kResumeLogLine));
    // Both kinds are counted, so showing the wrong one fails as well. The null check comes first,
    // and the string is made so that the text is compared and not the pointers.
    for (const char* operation : {"ShowInterstitial", "ShowAppOpenAd"})
        EXPECT_EQ(CountOf(operation), c.shows != nullptr && std::string(c.shows) == operation ? 1 : 0) << operation;
}

// The two texts differ only in "resume_inter", which chooses between the app-open advertisement
// and the interstitial. Neither sets a cap, so its default applies.
constexpr const char* kResumeAppOpen = R"({"show_ads_resume": "true", "resume_inter": "false", "aoa_level_start": "0"})";
constexpr const char* kResumeInter = R"({"show_ads_resume": "true", "resume_inter": "true", "aoa_level_start": "0"})";

// Two limits are at work, a floor of 10 s and the full cap of 30 s. At 5 s both hold; at 12 s the
// app-open advertisement passes but the interstitial, which goes through the hub's cap, does not;
// at 31 s both are past.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeTest,
    ::testing::Values(
        ResumeCase{"RightAfterTheLastOneTheFirstPassLetsItThrough", kResumeAppOpen, 0, false, "ShowAppOpenAd"},
        ResumeCase{"FiveSecondsAfterTheLastOneIsUnderTheFloor", kResumeAppOpen, 5, true, nullptr},
        ResumeCase{"TwelveSecondsAfterShowsTheAppOpenAdvertisement", kResumeAppOpen, 12, true, "ShowAppOpenAd"},
        ResumeCase{"TwelveSecondsAfterTheHubsFullCapHoldsTheInterstitial", kResumeInter, 12, true, nullptr},
        ResumeCase{"PastTheFullCapShowsTheInterstitial", kResumeInter, 31, true, "ShowInterstitial"},
        ResumeCase{"NothingWhenTheRemoteSaysNothingOnResume",
                   R"({"show_ads_resume": "false", "resume_inter": "false", "aoa_level_start": "0"})", 31, true,
                   nullptr},
        ResumeCase{"NothingUnderTheAppOpenLevel",
                   R"({"show_ads_resume": "true", "resume_inter": "false", "aoa_level_start": "5"})", 31, true,
                   nullptr}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

// Closing a full-screen advertisement brings the app back just as a player's return does. The
// adapter has to tell the two apart, or each reward would be followed by an interstitial.
TEST_F(MaxTest, TheCloseOfARewardedAdvertisementBringsNoInterstitial) {
    StartLoaded();
    Answers answers;
    hub->ShowReward(answers.Callback(), Loc::revive, Key::none, {});
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 10));
    RunUntilClosed();
    // Longer than the half second a resume waits and the second before the reward answers, so a
    // wrongly started resume would show by now.
    RunReal(3);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_EQ(CountOf("ShowInterstitial"), 0);
    EXPECT_FALSE(log.Contains(MaxManager::kResumeLogLine));
    // The player's own return after it still counts.
    Resume();
    // The close must suppress one return only; a suppression left standing would swallow this one
    // too.
    RunReal(1);
    EXPECT_TRUE(log.Contains(MaxManager::kResumeLogLine));
}

TEST_F(MaxTest, WithNoAdapterLeftTheResumeDecisionDoesNothing) {
    Start();
    // The decision is asked for while the adapter exists but taken later. Destroying the adapter
    // before the wait is over makes it run with none left, and it must then end with one warning.
    AppOpenManager::Instance().ShowAdIfReady(false);
    Object::Destroy(max);
    RunReal(1);
    EXPECT_EQ(MaxManager::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "AppOpenManager: no mediation adapter"), 1);
}

}  // namespace
}  // namespace servicestest
