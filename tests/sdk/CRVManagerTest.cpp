// The SDK facade: its refusals before initialisation, the initialisation and re-initialisations of
// advertisements over the simulated mediation SDK (tracking starting on recording trackers), the holder's
// callbacks, and a reset while an initialisation is pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVGlobalServices.h"
#include "sdk/facade/CRVManager.h"
#include "tests/sdk/RecordingTracker.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using Corvane::CRVAdInfo;
using Corvane::CRVBannerPosition;
using Corvane::CRVConfigObject;
using Corvane::CRVManager;
using Corvane::CRVMediationNetwork;
using Corvane::CRVMRecPosition;
using Corvane::CRVResultEnum;
using Corvane::CRVTracker;

// The key test looks in the log for each single character of this text after "với key: ". A
// replacement must therefore avoid any character the logger itself prints in that place.
constexpr const char* kTestKey = "QJX7-VW9K";
// The reason given to the callbacks as well as logged, so the expected reports below repeat it
// inside quotes.
constexpr const char* kEmptyKeyError = "Invalid SDK key: AppLovin SDK key is empty";
constexpr const char* kEndedWithErrors =
    "Corvane | Corvane khởi tạo với lỗi, kiểm tra trạng thái ads và tracking!";
constexpr const char* kInitialised = "Corvane | Corvane khởi tạo thành công!";
constexpr const char* kStart = "Corvane | Bắt đầu khởi tạo Corvane...";
constexpr const char* kEmptyUnit = "Corvane | AdUnitId trống, không thể hiển thị!";

using sdktest::Flag;
using sdktest::Text;

/// The SDK's configuration with a mediation key (none when empty) and the app-open format off.
std::string ConfigWithKey(const std::string& key) {
    // The key is pasted in unescaped, so it must hold no quote or backslash. An empty key still
    // gives a valid file whose "sdk_key" is "", which is a different case from having no such
    // entry or no file.
    return R"({"android": {"applovin_configs": {"sdk_key": ")" + key +
           R"(", "app_open_enable": false, "app_open_ad_unit_id": ""}}, "ios": {}})";
}

/// A fresh engine, simulated mediation SDK and facade per test, with the SDK's configuration read from a
/// temporary assets folder that each test fills.
class SdkFacadeTest : public EngineTest {
protected:
    // The configuration and the simulated mediation SDK are put in place before any facade is
    // asked for, so the first SharedInstance() of a test starts from known state.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(_folder.Open("orchard-sdk-"));
        WriteConfig(ConfigWithKey(kTestKey));
        MediationSdk::Reset();
        CRVManager::ResetInstance();
        // Must follow ResetInstance, which takes installed trackers away; done the other way
        // round, the facade would run without the recording ones.
        trackers = trackingtest::InstallRecordingTrackers();
        // Last, so that the lines of the set-up itself do not count in tests that compare the
        // whole log.
        log.Clear();
    }
    void TearDown() override {
        // The facade and the mediation simulation are dropped while the engine still runs, and the
        // configuration folder is closed after everything that might read it.
        CRVManager::ResetInstance();
        MediationSdk::Reset();
        EngineTest::TearDown();
        _folder.Close();
    }

    /// Replaces the configuration file (or removes it, for an empty text); it is read afresh next time.
    void WriteConfig(const std::string& text) { _folder.Write(text); }

    /// Records the holder's three initialisation callbacks, in order, as text.
    void Record(const std::shared_ptr<CRVManager>& sdk) { sdktest::RecordInitReports(sdk, calls, &onMainThread); }

    /// Starts the SDK and runs frames until its initialisation has ended.
    std::shared_ptr<CRVManager> Initialised() {
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        sdk->InitSDK();
        // An EXPECT, because googletest's fatal checks cannot be used in a function that returns a
        // value. It waits for the end of the initialisation, not for success, so callers check the
        // state they need themselves.
        EXPECT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
        return sdk;
    }

    /// Where the first line containing `part` was written; -1 when none.
    int IndexOf(const std::string& part) const { return sdktest::IndexOf(log, part); }

    static int CallsOf(const std::string& operation) {
        // Kept in one local vector so that begin and end below belong to the same container.
        const std::vector<MediationCall> all = MediationSdk::Calls();
        return static_cast<int>(std::count_if(
            all.begin(), all.end(), [&](const MediationCall& c) { return c.operation == operation; }));
    }

    // Filled through Record, one text per callback, in the order they arrive. For example
    // "sdk(true,false,none)" means that advertisements are up, consent is false and there is no
    // error.
    std::vector<std::string> calls;
    // Starts as true, so it says something only in a test that also checks that callbacks did
    // arrive.
    bool onMainThread = true;
    // Tied to one InstallRecordingTrackers call. A test that resets the facade and installs again
    // must assign the new record here, or it goes on reading the old one.
    std::shared_ptr<trackingtest::TrackerRecord> trackers;
    sdktest::SdkConfigFolder _folder;
};

// ---- A facade on its own ------------------------------------------------------------------------------

class CRVManagerTest : public ::testing::Test {
protected:
    // No engine, mediation SDK or configuration folder is set up here, so these tests keep to
    // calls that are answered before an initialisation.
    void SetUp() override { CRVManager::ResetInstance(); }
    void TearDown() override { CRVManager::ResetInstance(); }
};

TEST_F(CRVManagerTest, StartsIdle) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    EXPECT_EQ(CRVManager::SharedInstance(), sdk);
    EXPECT_FALSE(sdk->IsSDKInitialized());
    EXPECT_FALSE(sdk->IsSDKInitializing());
    EXPECT_FALSE(sdk->IsAdsInitialized());
    EXPECT_FALSE(sdk->IsTrackingInitialized());
}

TEST_F(CRVManagerTest, EventsBeforeTrackingHasStartedAreRefusedEachTimeAndLost) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();  // its format managers log their start
    LogCapture log;
    sdk->TrackEvent("level_start",
                    {{"level_start", 0}, {"play_mode", "main"}});
    // An empty name gets the same warning as a real one, so the state is checked before the event
    // is looked at.
    sdk->TrackEvent("", {});
    const std::string refused = "Corvane | Tracking chưa được khởi tạo, không thể track event!";
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{refused, refused}));
    // Counting the entries of every level shows that there is nothing beside the two warnings, and
    // that a repeated refusal is not silenced.
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_FALSE(sdk->IsTrackingInitialized());
}

TEST_F(CRVManagerTest, InterstitialTestBeforeAdvertisementsAreInitialisedIsRefusedWhateverTheId) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    LogCapture log;
    EXPECT_FALSE(sdk->HasInterstitial("inter-unit"));
    // The empty id gives no error about the unit here. That error belongs to a later check,
    // reached once advertisements are up.
    EXPECT_FALSE(sdk->HasInterstitial(""));
    const std::string refused = "Corvane | Ads chưa được khởi tạo, không thể kiểm tra interstitial!";
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- Refusals before initialisation ------------------------------------------------------------------

/// One facade operation and the warning it writes before its part is initialised.
struct Refusal {
    const char* name;
    std::function<void(CRVManager&)> call;
    const char* warning;
};

// Fifteen operations, each bound to the given unit. The lambdas capture by value because they are
// called after this function has returned; unit is thereby copied although it arrives as a
// reference. The two Has operations check their own false result, as a Refusal has no place for
// one.
std::vector<Refusal> AdvertisementRefusals(const std::string& unit) {
    const Color color(0, 0, 0, 1);
    return {
        {"CreateBanner", [=](CRVManager& s) { s.CreateBanner(unit, color, CRVBannerPosition::BottomCenter); },
         "Ads chưa được khởi tạo, không thể tạo banner!"},
        {"ShowBanner", [=](CRVManager& s) { s.ShowBanner(unit); },
         "Ads chưa được khởi tạo, không thể hiển thị banner!"},
        {"HideBanner", [=](CRVManager& s) { s.HideBanner(unit); },
         "Ads chưa được khởi tạo, không thể ẩn banner!"},
        {"DestroyBanner", [=](CRVManager& s) { s.DestroyBanner(unit); },
         "Ads chưa được khởi tạo, không thể hủy banner!"},
        {"CreateMRec", [=](CRVManager& s) { s.CreateMRec(unit, color, CRVMRecPosition::Centered); },
         "Ads chưa được khởi tạo, không thể tạo MREC!"},
        {"ShowMRec", [=](CRVManager& s) { s.ShowMRec(unit); },
         "Ads chưa được khởi tạo, không thể hiển thị MREC!"},
        {"HideMRec", [=](CRVManager& s) { s.HideMRec(unit); }, "Ads chưa được khởi tạo, không thể ẩn MREC!"},
        {"DestroyMRec", [=](CRVManager& s) { s.DestroyMRec(unit); },
         "Ads chưa được khởi tạo, không thể hủy MREC!"},
        {"LoadInterstitial", [=](CRVManager& s) { s.LoadInterstitial(unit); },
         "Ads chưa được khởi tạo, không thể load interstitial!"},
        {"ShowInterstitial", [=](CRVManager& s) { s.ShowInterstitial(unit); },
         "Ads chưa được khởi tạo, không thể hiển thị interstitial!"},
        {"HasInterstitial", [=](CRVManager& s) { EXPECT_FALSE(s.HasInterstitial(unit)); },
         "Ads chưa được khởi tạo, không thể kiểm tra interstitial!"},
        {"LoadRewardedAd", [=](CRVManager& s) { s.LoadRewardedAd(unit); },
         "Ads chưa được khởi tạo, không thể load rewarded ad!"},
        {"ShowRewardedAd", [=](CRVManager& s) { s.ShowRewardedAd(unit); },
         "Ads chưa được khởi tạo, không thể hiển thị rewarded ad!"},
        {"HasRewardedAd", [=](CRVManager& s) { EXPECT_FALSE(s.HasRewardedAd(unit)); },
         "Ads chưa được khởi tạo, không thể kiểm tra rewarded ad!"},
        {"ShowDebugScreen", [](CRVManager& s) { s.ShowDebugScreen(); },
         "Ads chưa được khởi tạo, không thể hiển thị debug screen!"},
    };
}

// The overload for one tracker has a row beside the general one and must give the same warning.
// The texts are not uniform: TrackAdRevenueSdk says "ad revenue sdk" and DefaultTrackAdRevenueSdk
// says "ad revenue", so a new row has to copy the exact words.
std::vector<Refusal> TrackingRefusals() {
    const Corvane::CRVEventParams params{{"level", 3}, {"mode", "main"}};
    // An advertisement made from a null object is enough, since a refused call leaves nothing but
    // its warning.
    const CRVAdInfo ad = CRVAdInfo::FromObject(nullptr);
    const auto net = CRVMediationNetwork::ApplovinMax;
    return {
        {"SaveUserId", [](CRVManager& s) { s.SaveUserId("user-1"); },
         "Tracking chưa được khởi tạo, không thể save userId!"},
        {"SaveUserProperty", [](CRVManager& s) { s.SaveUserProperty(4, "main"); },
         "Tracking chưa được khởi tạo, không thể save user property!"},
        {"TrackEvent", [=](CRVManager& s) { s.TrackEvent("level_start", params); },
         "Tracking chưa được khởi tạo, không thể track event!"},
        {"TrackEvent to one tracker",
         [=](CRVManager& s) { s.TrackEvent("level_start", params, CRVTracker::Appsflyer); },
         "Tracking chưa được khởi tạo, không thể track event!"},
        {"TrackAdImpression",
         [=](CRVManager& s) { s.TrackAdImpression("inter", params, "Net", net, "USD", 0.01); },
         "Tracking chưa được khởi tạo, không thể track ad impression!"},
        {"TrackAdImpression to one tracker",
         [=](CRVManager& s) {
             s.TrackAdImpression("inter", params, "Net", net, "USD", 0.01, CRVTracker::Firebase);
         },
         "Tracking chưa được khởi tạo, không thể track ad impression!"},
        {"TrackAdRevenueSdk",
         [=](CRVManager& s) { s.TrackAdRevenueSdk("inter", params, "Net", net, "USD", 0.01); },
         "Tracking chưa được khởi tạo, không thể track ad revenue sdk!"},
        {"TrackAdRevenueSdk to one tracker",
         [=](CRVManager& s) {
             s.TrackAdRevenueSdk("inter", params, "Net", net, "USD", 0.01, CRVTracker::Facebook);
         },
         "Tracking chưa được khởi tạo, không thể track ad revenue sdk!"},
        {"DefaultTrackLevelStart", [](CRVManager& s) { s.DefaultTrackLevelStart(1, 1, 0, "main"); },
         "Tracking chưa được khởi tạo, không thể track level start!"},
        {"DefaultTrackLevelEnd",
         [](CRVManager& s) { s.DefaultTrackLevelEnd(1, "main", 1, 0, "normal", 30, CRVResultEnum::Win); },
         "Tracking chưa được khởi tạo, không thể track level end!"},
        {"DefaultTrackEarnResource",
         [](CRVManager& s) { s.DefaultTrackEarnResource("currency", "coin", 5, "shop"); },
         "Tracking chưa được khởi tạo, không thể track earn resource!"},
        {"DefaultTrackSpendResource",
         [](CRVManager& s) { s.DefaultTrackSpendResource("currency", "coin", 5, "booster", "game_play"); },
         "Tracking chưa được khởi tạo, không thể track spend resource!"},
        {"DefaultTrackTutAction", [](CRVManager& s) { s.DefaultTrackTutAction("drop", 1); },
         "Tracking chưa được khởi tạo, không thể track tut action!"},
        {"DefaultTrackLoadingFinish", [](CRVManager& s) { s.DefaultTrackLoadingFinish("home", true, 1200); },
         "Tracking chưa được khởi tạo, không thể track loading finish!"},
        {"DefaultTrackAdImpression", [=](CRVManager& s) { s.DefaultTrackAdImpression(ad, 2, "revive"); },
         "Tracking chưa được khởi tạo, không thể track ad impression!"},
        {"DefaultTrackAdRevenueSdk", [=](CRVManager& s) { s.DefaultTrackAdRevenueSdk(ad, 2, "revive"); },
         "Tracking chưa được khởi tạo, không thể track ad revenue!"},
    };
}

TEST_F(SdkFacadeTest, EveryOperationBeforeInitialisationWritesOnlyItsWarningAndReachesNothing) {
    std::vector<Refusal> all = AdvertisementRefusals("unit-1");
    const std::vector<Refusal> tracking = TrackingRefusals();
    all.insert(all.end(), tracking.begin(), tracking.end());
    // Advertisements are refused before the unit id is looked at: an empty one gets the same warning.
    for (const Refusal& r : AdvertisementRefusals(""))
        all.push_back({r.name, r.call, r.warning});

    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    // Taken after the facade exists, so calls made while it was being created do not count against
    // the refusals.
    const size_t before = MediationSdk::Calls().size();
    for (const Refusal& r : all) {
        SCOPED_TRACE(r.name);
        log.Clear();
        r.call(*sdk);
        EXPECT_EQ(log.Lines(LogLevel::Warning),
                  std::vector<std::string>{std::string("Corvane | ") + r.warning});
        // The line above looks at warnings alone; this one excludes an additional line at any
        // other level.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    EXPECT_FALSE(sdk->IsSDKInitialized());
    EXPECT_FALSE(sdk->IsAdsInitialized());
    EXPECT_FALSE(sdk->IsTrackingInitialized());
    EXPECT_EQ(MediationSdk::Calls().size(), before);
}

TEST_F(SdkFacadeTest, SignInsBeforeInitialisationWarnAndCallBackWithFailureEmptiesAndTheReason) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    std::vector<std::string> answers;
    // No frame is run before the answers are compared, so each callback has to be called inside
    // the StartLogin call itself.
    sdk->StartLoginGoogle([&](bool ok, const std::optional<std::string>& user,
                              const std::optional<std::string>& token,
                              const std::optional<std::string>& error) {
        answers.push_back("google(" + Flag(ok) + "," + Text(user) + "," + Text(token) + "," + Text(error) +
                          ")");
    });
    sdk->StartLoginFacebook(
        [&](bool ok, const std::optional<std::string>& token, const std::optional<std::string>& error) {
            answers.push_back("facebook(" + Flag(ok) + "," + Text(token) + "," + Text(error) + ")");
        });
    sdk->StartLoginApple(
        [&](bool ok, const std::optional<std::string>& identity, const std::optional<std::string>& name,
            const std::optional<std::string>& mail, bool real, const std::optional<std::string>& scopes,
            const std::optional<std::string>& state, const std::optional<std::string>& error) {
            answers.push_back("apple(" + Flag(ok) + "," + Text(identity) + "," + Text(name) + "," +
                              Text(mail) + "," + Flag(real) + "," + Text(scopes) + "," + Text(state) + "," +
                              Text(error) + ")");
        });
    // A missing callback is allowed.
    sdk->StartLoginFacebook(nullptr);

    // Three answers stand against four warnings below: the Facebook call with a null callback
    // still warns and has nothing to call. In the recorded text an absent optional reads none and
    // a present one is put in quotes.
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "google(false,none,none,\"SDK chưa khởi tạo\")",
                           "facebook(false,none,\"SDK chưa khởi tạo\")",
                           "apple(false,none,none,none,false,none,none,\"SDK chưa khởi tạo\")",
                       }));
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Google!",
                  "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Facebook!",
                  "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Apple!",
                  "Corvane | Corvane chưa được khởi tạo, không thể đăng nhập Facebook!",
              }));
}

// ---- Initialisation -------------------------------------------------------------------------------------

TEST_F(SdkFacadeTest, InitialisationStartsAdvertisementsThenTrackingAndReportsInOrderOnTheMainThread) {
    // Set before the start, so the consent can be followed through: it appears as the second value
    // of the sdk report, in the Privacy line and in the analytics tracker's Init(True).
    MediationSdk::SetHasUserConsent(true);
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    sdk->InitSDK();
    // Straight after the call the initialisation is only pending. The host object already exists,
    // but no report may have been made yet.
    EXPECT_TRUE(sdk->IsSDKInitializing());
    EXPECT_FALSE(sdk->IsSDKInitialized());
    EXPECT_NE(GameObject::Find("CRVGlobalServices"), nullptr);
    // While it runs, tracking calls are refused and lost.
    sdk->TrackEvent("early", {});
    EXPECT_TRUE(calls.empty());

    // At most 300 frames; the condition turns true on success and on failure alike, so the state
    // is checked separately.
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    EXPECT_TRUE(sdk->IsAdsInitialized());
    EXPECT_TRUE(sdk->IsTrackingInitialized());
    EXPECT_TRUE(sdk->IsSDKInitialized());
    // The order is part of the contract: the SDK callback first, with advertisement result,
    // consent and error, then the advertisement callback, then the tracking one.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,true,none)", "ads(true,none)", "tracking(true,none)"}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(CallsOf("InitializeSdk"), 1);
    // The configuration has neither attribution nor social values: the analytics tracker alone.
    EXPECT_EQ(trackers->Names(), (std::vector<std::string>{"Firebase.Init(True)", "Firebase.StartTrack()"}));

    // IndexOf gives -1 for a line that is not there. The first index must be at least 0 and each
    // next one greater than the one before, so the chain proves that every line exists and that
    // they come in this order.
    const int start = IndexOf(kStart);
    const int keyLine = IndexOf("[AdsManager] - Khởi tạo: AppLovin SDK với key: ");
    const int privacy = IndexOf("Corvane | Privacy completed with consent: True");
    const int ended = IndexOf(kInitialised);
    EXPECT_GE(start, 0);
    EXPECT_GT(keyLine, start);
    EXPECT_GT(privacy, keyLine);
    EXPECT_GT(ended, privacy);
    // The single refusal is the "early" event sent while the initialisation ran. It is not kept
    // for later either, as the tracker names above show no event.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Tracking chưa được khởi tạo, không thể track event!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Advertisements now pass to the coordinator: an empty unit is the facade's error, a real one is asked.
    log.Clear();
    // The facade answers this by itself with its own error, and no longer with the warning used
    // before initialisation.
    EXPECT_FALSE(sdk->HasRewardedAd(""));
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{kEmptyUnit});
    sdk->LoadInterstitial("inter-unit");
    EXPECT_EQ(CallsOf("LoadInterstitial"), 1);
    sdk->ShowDebugScreen();
    EXPECT_EQ(CallsOf("ShowMediationDebugger"), 1);
}

TEST_F(SdkFacadeTest, NoCharacterOfTheMediationKeyReachesTheLog) {
    Initialised();
    const std::vector<LogEntry> entries = log.Entries();
    // Without any entry the loop below would check nothing and the test would pass.
    ASSERT_FALSE(entries.empty());
    const std::string key = kTestKey;
    for (const LogEntry& e : entries) {
        EXPECT_EQ(e.text.find(key), std::string::npos) << e.text;
        // Position and length are both counted in bytes, so the accented letters in the marker do
        // not shift where the shown part begins.
        const size_t at = e.text.find("với key: ");
        if (at == std::string::npos) continue;
        const std::string shown = e.text.substr(at + std::string("với key: ").size());
        // find_first_of looks for any one character of the key, so even a shortened form that kept
        // the first or last letters would fail.
        EXPECT_EQ(shown.find_first_of(key), std::string::npos) << e.text;
    }
}

/// A configuration under which the coordinator refuses to start the mediation SDK.
struct Unstartable {
    const char* name;
    std::string config;  ///< empty: no file at all
};

TEST_F(SdkFacadeTest, WithoutAMediationKeyAdvertisementsFailAtOnceAndTheFacadeSaysWhy) {
    const Unstartable cases[] = {
        {"empty key", ConfigWithKey("")},
        {"no key", R"({"android": {"applovin_configs": {}}})"},
        {"no configuration file", ""},
    };
    for (const Unstartable& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so what SetUp does between tests is repeated here by
        // hand: facade, simulation, configuration, log and recorded calls.
        CRVManager::ResetInstance();
        MediationSdk::Reset();
        WriteConfig(c.config);
        log.Clear();
        calls.clear();
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        Record(sdk);
        sdk->InitSDK();
        ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 30));
        // A failed advertisement start does not stop the sequence. The reason goes to the first
        // two callbacks, and tracking still starts and reports success.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"sdk(false,false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                            "ads(false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                            "tracking(true,none)"}));
        EXPECT_FALSE(sdk->IsAdsInitialized());
        EXPECT_TRUE(sdk->IsTrackingInitialized());  // analytics work without advertisements
        // The SDK as a whole counts as initialised when both parts are up; here tracking is up and
        // advertisements are not, so the result is false.
        EXPECT_FALSE(sdk->IsSDKInitialized());
        EXPECT_EQ(log.Count(LogLevel::Error,
                            std::string("Corvane | Khởi tạo quảng cáo thất bại: ") + kEmptyKeyError),
                  1);
        EXPECT_EQ(log.Count(LogLevel::Warning, kEndedWithErrors), 1);
        // The empty key is noticed before the mediation SDK is touched, so it has recorded no
        // start at all.
        EXPECT_EQ(CallsOf("InitializeSdk"), 0);
        // Play goes on without advertisements: they keep being refused.
        log.Clear();
        sdk->ShowInterstitial("inter-unit");
        EXPECT_EQ(log.Count(LogLevel::Warning, "Ads chưa được khởi tạo, không thể hiển thị interstitial!"),
                  1);
    }
}

TEST_F(SdkFacadeTest, AMediationSdkThatThrowsOnStartEndsTheInitialisationWithItsMessage) {
    // The script has to be in place before InitSDK, as it decides how the simulated start ends.
    MediationInitScript script;
    script.outcome = MediationInitScript::Outcome::Throw;
    script.throwMessage = "simulated start failure";
    MediationSdk::SetInitScript(script);
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 30));
    // The text of the exception takes the place of the error reason in both callbacks, and
    // tracking goes on just as it does when the key is empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(false,false,\"simulated start failure\")",
                                               "ads(false,\"simulated start failure\")", "tracking(true,none)"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "Corvane | Khởi tạo quảng cáo thất bại: simulated start failure"),
              1);
    EXPECT_FALSE(sdk->IsAdsInitialized());
}

TEST_F(SdkFacadeTest, ASecondInitialisationWhileOneRunsOnlyWarnsAndTheFirstReportsOnce) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    sdk->InitSDK();
    // No frame has run since the first call, so this one is sure to meet a pending initialisation.
    sdk->InitSDK();
    // The busy warning once; the sign-in simulations' start warnings once each: the bootstraps ran once.
    std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    // Sorted so that the order of writing does not matter. The expected list must then be in byte
    // order itself: "Corvane | Corvane" comes before "Corvane | [" because C sorts before the
    // bracket, and Apple before Google.
    std::sort(warnings.begin(), warnings.end());
    std::vector<std::string> expected = {"Corvane | Corvane đang trong quá trình khởi tạo, vui lòng chờ!"};
#ifdef ORCHARD_SIMULATED_SIGNIN
    // Which start warnings the two sign-in managers write depends on how the tests are built;
    // either way there is one for each.
    expected.push_back("Corvane | [AppleManager] - Chế độ giả lập: APPLE_SIGNIN không được định nghĩa");
    expected.push_back("Corvane | [GoogleManager] - Simulation mode: GOOGLE_SIGNIN not defined");
#else
    expected.push_back("Corvane | [AppleManager] - Không khả dụng: Apple Sign-In không khả dụng trong bản dựng này");
    expected.push_back("Corvane | [GoogleManager] - Not available: Google Sign-In is not available in this build");
#endif
    EXPECT_EQ(warnings, expected);
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    // Extra frames after the end, so that a second completion arriving late would still add its
    // reports to calls before they are compared.
    Engine::Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    EXPECT_EQ(log.Count(LogLevel::Info, kStart), 1);
    EXPECT_EQ(trackers->Of("Init").size(), 1u);
}

TEST_F(SdkFacadeTest, InitialisingAgainAfterASuccessOnlyReportsTheStoredConsentThroughTheSdkCallback) {
    MediationSdk::SetHasUserConsent(true);
    std::shared_ptr<CRVManager> sdk = Initialised();
    ASSERT_TRUE(sdk->IsSDKInitialized());
    // Recording starts only now, so calls holds what the second InitSDK reports and nothing of the
    // first.
    Record(sdk);
    log.Clear();
    trackers->calls.clear();
    sdk->InitSDK();
    // Checked without running a frame: the repeat call is answered inside InitSDK and starts
    // nothing.
    EXPECT_FALSE(sdk->IsSDKInitializing());
    // The advertisement and tracking callbacks stay silent, since neither part was started again.
    // The second true is the consent set at the top of the test.
    EXPECT_EQ(calls, std::vector<std::string>{"sdk(true,true,none)"});
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"Corvane | Corvane đã được khởi tạo trước đó!"});
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(trackers->calls.empty());
    EXPECT_EQ(CallsOf("InitializeSdk"), 1);
}

TEST_F(SdkFacadeTest, InitialisingAgainAfterItEndedWithErrorsRunsTheSequenceAgainWithoutStartingTheMediationSdkTwice) {
    // Advertisements come up but tracking finds no working back-end: the SDK ends with errors.
    trackers->throwing = {{CRVTracker::Firebase, "Init"}};
    std::shared_ptr<CRVManager> sdk = Initialised();
    ASSERT_TRUE(sdk->IsAdsInitialized());
    // Advertisements alone are not enough. With the one tracker failing to start, the SDK counts
    // as not initialised, which is what lets the next InitSDK run the sequence again.
    ASSERT_FALSE(sdk->IsSDKInitialized());
    EXPECT_EQ(log.Count(LogLevel::Warning, kEndedWithErrors), 1);
    // The fault is taken away before the retry, so tracking can come up this time.
    trackers->throwing.clear();
    Record(sdk);
    log.Clear();
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    EXPECT_EQ(log.Count(LogLevel::Info, kStart), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    // The count covers both runs. The repeated sequence reports advertisements as up without
    // asking the mediation SDK for a second start.
    EXPECT_EQ(CallsOf("InitializeSdk"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, kInitialised), 1);
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

TEST_F(SdkFacadeTest, InitialisingAgainAfterAFailureCanBringAdvertisementsUp) {
    WriteConfig(ConfigWithKey(""));
    std::shared_ptr<CRVManager> sdk = Initialised();
    ASSERT_FALSE(sdk->IsAdsInitialized());
    // Takes effect in the running facade, because WriteConfig makes the next read a fresh one.
    WriteConfig(ConfigWithKey(kTestKey));
    Record(sdk);
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    EXPECT_TRUE(sdk->IsAdsInitialized());
    EXPECT_TRUE(sdk->IsSDKInitialized());
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    // The one recorded start belongs to the second attempt; the first ended at the empty key.
    EXPECT_EQ(CallsOf("InitializeSdk"), 1);
}

TEST_F(SdkFacadeTest, AThrowingCallbackIsLoggedAndTheOthersAndTheFacadesOwnStepsStillRun) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    // Set after Record, which fills all three callbacks. In the other order the throwing one would
    // be replaced and the test would check nothing.
    sdk->sdkDelegate.onSDKInitializationEvent = [](bool, bool, const std::optional<std::string>&) {
        throw std::runtime_error("listener failed");
    };
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    EXPECT_EQ(
        log.Lines(LogLevel::Error),
        std::vector<std::string>{"Corvane | onSDKInitializationEvent - Lỗi trong callback: listener failed"});
    // There is no sdk entry because that callback throws instead of recording. The two later
    // callbacks still arrive, so each one is guarded separately.
    EXPECT_EQ(calls, (std::vector<std::string>{"ads(true,none)", "tracking(true,none)"}));
    EXPECT_TRUE(sdk->IsAdsInitialized());
    EXPECT_TRUE(sdk->IsSDKInitialized());
    EXPECT_EQ(log.Count(LogLevel::Info, kInitialised), 1);
}

TEST_F(SdkFacadeTest, AResetWhileInitialisingDropsTheOldFacadesCompletionAndTheNextStartsIdle) {
    // This pointer keeps the old facade alive past the reset, so its state can still be read at
    // the end.
    std::shared_ptr<CRVManager> old = CRVManager::SharedInstance();
    Record(old);
    old->InitSDK();
    CRVManager::ResetInstance();
    trackers = trackingtest::InstallRecordingTrackers();  // the reset took the test's trackers away
    std::shared_ptr<CRVManager> fresh = CRVManager::SharedInstance();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->IsSDKInitializing());
    // The callbacks set on the old facade are not carried over, so whoever resets has to set them
    // again.
    EXPECT_FALSE(fresh->sdkDelegate.onSDKInitializationEvent);

    // The mediation SDK still finishes its start; nothing of it reaches the dropped facade.
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInitialized(); }, 300));
    // A few frames beyond the end of the mediation start, so that a completion passed on with a
    // delay would also have arrived.
    Engine::Frames(30);
    EXPECT_TRUE(calls.empty());
    // The old facade stays in its initialising state, as the completion that would end it has been
    // dropped. Nothing may therefore wait for a facade that was reset.
    EXPECT_TRUE(old->IsSDKInitializing());
    EXPECT_FALSE(old->IsAdsInitialized());
    EXPECT_EQ(log.Count(LogLevel::Info, "Privacy completed"), 0);
    EXPECT_TRUE(trackers->calls.empty());

    // The new facade starts afresh over the already started mediation SDK.
    Record(fresh);
    fresh->InitSDK();
    ASSERT_TRUE(RunUntil([&] { return !fresh->IsSDKInitializing(); }, 300));
    EXPECT_TRUE(fresh->IsAdsInitialized());
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    EXPECT_EQ(trackers->Of("Init").size(), 1u);
}

TEST_F(SdkFacadeTest, ACompletionThatArrivesOffTheMainThreadWaitsForTheMainThreadBeforeTouchingAnything) {
    // Without a key the coordinator completes inside InitAds, so an initialisation started on another
    // thread completes there. (The host object and the configuration are made ready on the main thread.)
    WriteConfig(ConfigWithKey(""));
    CRVConfigObject::GetPlatformConfigObject();
    Corvane::CRVGlobalServices::Instance();
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    std::thread worker([&sdk] { sdk->InitSDK(); });
    // Joining first means that the worker has left InitSDK before the main thread reads anything,
    // so the checks below are free of a race and the completion is already waiting.
    worker.join();
    // The failure has been decided on the worker, yet the state, the callbacks and the error line
    // are all untouched until the main thread gets its turn.
    EXPECT_TRUE(sdk->IsSDKInitializing());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "Corvane | Khởi tạo quảng cáo thất bại: "), 0);

    // One frame is enough to deliver the waiting completion and to run everything after it,
    // tracking included.
    Engine::Frame();
    EXPECT_FALSE(sdk->IsSDKInitializing());
    EXPECT_EQ(calls,
              (std::vector<std::string>{"sdk(false,false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                        "ads(false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                        "tracking(true,none)"}));
    EXPECT_TRUE(onMainThread);
    // Guards the loop below, which would pass without checking anything if no tracker had been
    // called.
    ASSERT_FALSE(trackers->calls.empty());
    for (const trackingtest::TrackerCall& call : trackers->calls) EXPECT_TRUE(call.onMainThread) << call.Name();
}

// ---- Re-initialisation
// --------------------------------------------------------------------------------------

TEST_F(SdkFacadeTest, ReinitialisingAdvertisementsThatAreUpReportsAtOnceWithTheStoredConsent) {
    MediationSdk::SetHasUserConsent(true);
    std::shared_ptr<CRVManager> sdk = Initialised();
    Record(sdk);
    log.Clear();
    sdk->ReinitializeAds();
    // Answered within the call, with no frame run. There is no tracking report because this
    // operation concerns advertisements alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,true,none)", "ads(true,none)"}));
    EXPECT_EQ(log.Lines(LogLevel::Info),
              std::vector<std::string>{"Corvane | Ads đã được khởi tạo trước đó!"});
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(SdkFacadeTest, ReinitialisingAdvertisementsAfterAFailureRetriesAndReportsEitherOutcome) {
    WriteConfig(ConfigWithKey(""));
    std::shared_ptr<CRVManager> sdk = Initialised();
    Record(sdk);

    // Still no key: the failure again, with its reason.
    log.Clear();
    // The configuration still has the empty key, so the attempt ends in the same failure. The log
    // words it as a repeated initialisation, different from the line of a first one.
    sdk->ReinitializeAds();
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 30));
    EXPECT_EQ(log.Count(LogLevel::Info, "Corvane | Khởi tạo lại ads..."), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Error, std::string("Corvane | Khởi tạo lại ads thất bại: ") + kEmptyKeyError), 1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"sdk(false,false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                        "ads(false,\"Invalid SDK key: AppLovin SDK key is empty\")"}));

    // With a key it comes up; tracking, started by the first initialisation, is not started again, and
    // the SDK as a whole is now initialised.
    WriteConfig(ConfigWithKey(kTestKey));
    // Cleared together with the tracker calls, so the checks that follow see the second retry by
    // itself.
    calls.clear();
    trackers->calls.clear();
    sdk->ReinitializeAds();
    EXPECT_TRUE(sdk->IsSDKInitializing());
    ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    // The consent reads False because this test does not set it; it is the same value as the
    // second one in the sdk report.
    EXPECT_EQ(log.Count(LogLevel::Info, "Corvane | Khởi tạo lại ads thành công, consent: False"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)"}));
    EXPECT_TRUE(trackers->calls.empty());
    EXPECT_TRUE(sdk->IsAdsInitialized());
    // Tracking has been up since the first initialisation, so bringing advertisements up completes
    // the pair.
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

TEST_F(SdkFacadeTest, NeitherReinitialisationStartsWhileAnInitialisationRuns) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    sdk->InitSDK();
    // The lines written by InitSDK are removed, which leaves the two refusals as the whole log.
    log.Clear();
    sdk->ReinitializeAds();
    sdk->ReinitializeTracking();
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Corvane | Corvane đang trong quá trình khởi tạo, không thể khởi tạo lại ads!",
                  "Corvane | Corvane đang trong quá trình khởi tạo, không thể khởi tạo lại tracking!",
              }));
    EXPECT_EQ(log.Entries().size(), 2u);
    // A refused request reports nothing through the callbacks; the warning is the sole answer a
    // caller gets.
    EXPECT_TRUE(calls.empty());
}

TEST_F(SdkFacadeTest, ReinitialisingTrackingStartsItWhenOffAndReportsTheSdkStateNotABlanketSuccess) {
    struct Case {
        const char* name;
        // Chooses the starting point: true runs a full initialisation first, false takes a facade
        // that has not been started.
        bool adsUp;
        std::vector<std::string> infos;
        std::vector<std::string> reports;
        std::vector<std::string> trackerCalls;
    };
    // In the idle case the sdk report is (false,false,none): advertisements are down, but nothing
    // failed, so there is no error text. In the other case tracking is already running, so the
    // list of tracker calls is empty although success is reported.
    const Case cases[] = {
        {"idle: tracking starts, advertisements stay down",
         false,
         {"Corvane | Khởi tạo lại tracking...", "Corvane | [TrackingManager] - Thêm tracker: Đã thêm tracker Firebase",
          "Corvane | [TrackingManager] - Khởi tạo thành công: Với 1 tracker", "Corvane | Khởi tạo lại tracking thành công!"},
         {"sdk(false,false,none)", "tracking(true,none)"},
         {"Firebase.Init(False)", "Firebase.StartTrack()"}},
        {"initialised: tracking is up already",
         true,
         {"Corvane | Tracking đã được khởi tạo trước đó!"},
         {"sdk(true,false,none)", "tracking(true,none)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRVManager::ResetInstance();
        // Installed again because the reset one line earlier took the recording trackers away.
        trackers = trackingtest::InstallRecordingTrackers();
        std::shared_ptr<CRVManager> sdk = c.adsUp ? Initialised() : CRVManager::SharedInstance();
        Record(sdk);
        // Cleared after the preparation, since Initialised() leaves log lines and tracker calls
        // behind when adsUp is true.
        calls.clear();
        trackers->calls.clear();
        log.Clear();
        sdk->ReinitializeTracking();
        EXPECT_EQ(calls, c.reports);
        EXPECT_EQ(log.Lines(LogLevel::Info), c.infos);
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        EXPECT_EQ(trackers->Names(), c.trackerCalls);
        EXPECT_TRUE(sdk->IsTrackingInitialized());
        EXPECT_FALSE(sdk->IsSDKInitializing());
        EXPECT_EQ(sdk->IsAdsInitialized(), c.adsUp);
        // With tracking up in both cases, the state of the whole SDK follows advertisements alone.
        EXPECT_EQ(sdk->IsSDKInitialized(), c.adsUp);
        // Tracking calls now reach the trackers.
        trackers->calls.clear();
        // The same call is refused with a warning before tracking has started; here it arrives,
        // and as the one call in the record.
        sdk->TrackEvent("after", {});
        EXPECT_EQ(trackers->Names(), std::vector<std::string>{"Firebase.TrackEvent(after)"});
    }
}

// ---- Advertisements once initialised
// -------------------------------------------------------------------------

TEST_F(SdkFacadeTest, EveryOperationThatNeedsAUnitRefusesAnEmptyOneWithTheSameError) {
    std::shared_ptr<CRVManager> sdk = Initialised();
    ASSERT_TRUE(sdk->IsAdsInitialized());
    const size_t before = MediationSdk::Calls().size();  // nothing below may reach the mediation SDK
    for (const Refusal& r : AdvertisementRefusals("")) {
        const std::string name = r.name;
        // Twelve of the fifteen rows remain. ShowDebugScreen takes no unit, and the two create
        // operations are left out, so this test says nothing about an empty unit given to them.
        // The names must match those in AdvertisementRefusals.
        if (name == "CreateBanner" || name == "CreateMRec" || name == "ShowDebugScreen") continue;
        SCOPED_TRACE(name);
        log.Clear();
        r.call(*sdk);
        EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{kEmptyUnit});
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    EXPECT_EQ(MediationSdk::Calls().size(), before);
}

/// A position handed to a create operation and the one the mediation SDK must receive.
struct PositionCase {
    int given;
    int banner;  ///< where a banner goes
    int mrec;    ///< where an MREC goes
};

TEST_F(SdkFacadeTest, PositionsOutsideTheNineBecomeBottomCenterForABannerAndCenteredForAnMRec) {
    std::shared_ptr<CRVManager> sdk = Initialised();
    ASSERT_TRUE(sdk->IsAdsInitialized());
    // The valid positions run from 0 to 8. The edges 0 and 8 pass through unchanged, while -1 and
    // 9, just outside on either side, become 7 for a banner and 3 for an MREC.
    const PositionCase cases[] = {{-1, 7, 3}, {0, 0, 0}, {8, 8, 8}, {9, 7, 3}};
    const Color color(0.2f, 0.4f, 0.6f, 1);
    // The position as the mediation SDK records it for the last call of `operation`.
    auto lastPosition = [](const std::string& operation) {
        // Later matches overwrite earlier ones, so what remains is the most recent call. Calls
        // with fewer than two arguments are skipped, because the position is the second one.
        std::string position = "(none)";
        for (const MediationCall& c : MediationSdk::Calls())
            if (c.operation == operation && c.arguments.size() >= 2) position = c.arguments[1];
        return position;
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.given));
        // Adding 1 keeps the minus sign out of the name, so -1 gives "unit0" and 9 gives "unit10",
        // and each case has its own unit.
        const std::string unit = "unit" + std::to_string(c.given + 1);
        // The expected text comes from a direct call with the position wanted, so the test does
        // not depend on how the simulation writes a position down.
        MediationSdk::CreateBanner("reference", static_cast<MediationAdPosition>(c.banner));
        // Has to be read before the facade's own call, which then becomes the latest one recorded
        // for the same operation.
        const std::string bannerExpected = lastPosition("CreateBanner");
        sdk->CreateBanner("banner-" + unit, color, static_cast<CRVBannerPosition>(c.given));
        EXPECT_EQ(lastPosition("CreateBanner"), bannerExpected);

        MediationSdk::CreateMRec("reference", static_cast<MediationAdPosition>(c.mrec));
        const std::string mrecExpected = lastPosition("CreateMRec");
        sdk->CreateMRec("mrec-" + unit, color, static_cast<CRVMRecPosition>(c.given));
        EXPECT_EQ(lastPosition("CreateMRec"), mrecExpected);
    }
}

}  // namespace
