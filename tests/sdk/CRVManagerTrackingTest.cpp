// The facade's tracking side over the simulated mediation SDK and recording trackers: tracking started with
// the reported consent on each of the three initialisation paths, every tracking operation passed on
// unchanged once it has started, a fan-out without a working back-end reported as down, and the reset.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdk/RecordingTracker.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/sdk/ads/AdsTestFixture.h"

namespace trackingtest {
namespace {

using Corvane::CRVAdInfo;
using Corvane::CRVManager;
using Corvane::CRVResultEnum;
using Corvane::CRVTrackingManager;

// Runs CRVManager from first initialisation to reset and reads three separate traces of each run:
// the operations the recording trackers received (`record->calls`), the initialisation reports
// turned into text (`calls`) and the log. A test writes the configuration and sets any consent it
// needs, starts the facade, uses Finish to wait where the answer comes later, and then compares
// whole lists. The mediation key in the configuration decides whether the advertisements come up;
// the values for the trackers stay the same throughout. As the traces are separate, the order
// between advertisements and tracking is read from the positions of log lines.
constexpr const char* kNoTracker = "Không có tracker hoạt động";

/// The three trackers' configuration, with a mediation key (none when empty).
std::string FullConfig(const std::string& mediationKey) {
    // The key is spliced in without escaping, so it must hold no quote or backslash. The
    // attribution and social values are fixed and filled in, so all three trackers exist whatever
    // the mediation key is.
    return R"({"android": {"applovin_configs": {"sdk_key": ")" + mediationKey +
           R"(", "app_open_enable": false, "app_open_ad_unit_id": ""},)" +
           R"( "appsflyer_configs": {"dev_key": "attribution-key-7Q", "app_id": "id1234567"},)" +
           R"( "facebook_configs": {"app_id": "social-app-88"}}, "ios": {}})";
}

/// What each tracker records when the fan-out is initialised with `consent` and started.
std::vector<std::string> Started(bool consent) {
    const std::string c = consent ? "True" : "False";
    // The order matters, because tests compare the whole list: all three Init calls come before
    // the first StartTrack. Started(false) begins with "Firebase.Init(False)" and ends with
    // "Facebook.StartTrack()".
    return {"Firebase.Init(" + c + ")", "Appsflyer.Init(" + c + ")", "Facebook.Init(" + c + ")",
            "Firebase.StartTrack()",     "Appsflyer.StartTrack()",     "Facebook.StartTrack()"};
}

class FacadeTrackingTest : public adstest::AdsTest {
protected:
    // The base set-up comes first because UseConfig writes into the inherited assets folder. The
    // recorders must be in place before a test initialises the facade, and the log is cleared last
    // so that no set-up line is counted.
    void SetUp() override {
        AdsTest::SetUp();
        UseConfig(FullConfig("test-mediation-key-QZ"));
        record = InstallRecordingTrackers();
        log.Clear();
    }

    void UseConfig(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the cache is dropped. A read after the reset therefore finds the
        // complete new text.
        std::ofstream(_assets / "corvane-kit-service.json", std::ios::trunc) << text;
        Corvane::CRVConfigObject::ResetCacheForTests();
    }

    /// Records the holder's three initialisation callbacks, in order, as text.
    void Record(const std::shared_ptr<CRVManager>& sdk) { sdktest::RecordInitReports(sdk, calls); }

    /// Runs until the facade's initialisation has ended.
    void Finish(const std::shared_ptr<CRVManager>& sdk) {
        // A fatal assertion in a helper only leaves the helper, so after a timeout the calling
        // test carries on and its own comparisons fail as well.
        ASSERT_TRUE(RunUntil([&] { return !sdk->IsSDKInitializing(); }, 300));
    }

    /// The facade initialised over the simulator, the record and log then cleared.
    std::shared_ptr<CRVManager> Initialised() {
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        sdk->InitSDK();
        Finish(sdk);
        // Only tracking is checked here, because callers may have written an empty mediation key
        // and expect the advertisements to be down. It is EXPECT and not ASSERT because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(sdk->IsTrackingInitialized());
        record->calls.clear();
        calls.clear();
        log.Clear();
        return sdk;
    }

    /// Where the first line containing `part` was written; -1 when none.
    int IndexOf(const std::string& part) const { return sdktest::IndexOf(log, part); }

    // Tests that install recorders again must store the new handle here, or they would go on
    // reading the old record.
    std::shared_ptr<TrackerRecord> record;
    // Holds initialisation reports such as "ads(true,none)", not tracker operations; those are in
    // `record->calls`.
    std::vector<std::string> calls;
};

// ---- The three ways tracking starts -------------------------------------------------------------------------

TEST_F(FacadeTrackingTest, InitialisationStartsTrackingWithTheReportedConsentWhateverTheAdvertisementsOutcome) {
    struct Case {
        const char* name;
        std::string mediationKey;
        bool consent;
        std::vector<std::string> reports;
    };
    // The first flag of the sdk report follows the advertisements, the second is the consent. In
    // the last case the simulator holds consent true, yet the report says false because the
    // advertisements never came up. Tracking is reported up in all three.
    const Case cases[] = {
        {"advertisements up, consent given", "test-mediation-key-QZ", true,
         {"sdk(true,true,none)", "ads(true,none)", "tracking(true,none)"}},
        {"advertisements up, consent refused", "test-mediation-key-QZ", false,
         {"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}},
        {"advertisements down", "", true,
         {"sdk(false,false,\"Invalid SDK key: AppLovin SDK key is empty\")",
          "ads(false,\"Invalid SDK key: AppLovin SDK key is empty\")", "tracking(true,none)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a facade that has not been initialised, so everything is reset and then
        // the configuration, the recorders and the consent are set again, all before InitSDK reads
        // them.
        ResetAll();
        UseConfig(FullConfig(c.mediationKey));
        record = InstallRecordingTrackers();
        MediationSdk::SetHasUserConsent(c.consent);
        calls.clear();
        log.Clear();
        std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
        // The callbacks are registered before InitSDK because with an empty key the initialisation
        // has already ended when that call returns.
        Record(sdk);
        sdk->InitSDK();
        const bool adsUp = !c.mediationKey.empty();
        // Without a key the coordinator answers at once; else, until the mediation SDK has answered,
        // tracking calls are refused and reach no tracker.
        EXPECT_EQ(sdk->IsSDKInitializing(), adsUp);
        // Entered only in the two cases with a key. The refused event must also leave no trace in
        // the record: a "TrackEvent(early)" entry would break the exact comparison after Finish.
        if (sdk->IsSDKInitializing()) {
            sdk->TrackEvent("early", {});
            EXPECT_TRUE(HasLine(LogLevel::Warning, "Tracking chưa được khởi tạo, không thể track event!"));
        }
        Finish(sdk);

        // The consent passed to the trackers is the one the advertisements reported, not the one
        // stored in the simulator. With a key it is c.consent; without one it is false even though
        // this case sets true, so "Firebase.Init(False)" is expected.
        EXPECT_EQ(record->Names(), Started(adsUp && c.consent));
        // In the cases with a key the start is set off by a later answer, so this checks that Init
        // and StartTrack still run on the main thread.
        for (const TrackerCall& call : record->calls) EXPECT_TRUE(call.onMainThread) << call.Name();
        EXPECT_EQ(calls, c.reports);
        EXPECT_TRUE(sdk->IsTrackingInitialized());
        EXPECT_EQ(sdk->IsAdsInitialized(), adsUp);
        EXPECT_EQ(sdk->IsSDKInitialized(), adsUp);
        // The fan-out starts before the facade writes the advertisements' outcome.
        const int trackingUp = IndexOf("[TrackingManager] - Khởi tạo thành công: Với 3 tracker");
        const int outcome = IndexOf(adsUp ? "Privacy completed with consent: " : "Khởi tạo quảng cáo thất bại: ");
        // IndexOf gives -1 for a missing line. Without this check, a missing fan-out line would
        // let the next comparison pass with any outcome line, since 0 is greater than -1.
        EXPECT_GE(trackingUp, 0);
        EXPECT_GT(outcome, trackingUp);
        // Exactly one of the two closing lines is expected. Tracking comes up in every case, so
        // the advertisements alone decide which.
        EXPECT_EQ(HasLine(LogLevel::Info, "Corvane khởi tạo thành công!"), adsUp);
        EXPECT_EQ(HasLine(LogLevel::Warning, "Corvane khởi tạo với lỗi, kiểm tra trạng thái ads và tracking!"),
                  !adsUp);
    }
}

// Uses one facade for a failed and then a successful ReinitializeAds, with no InitSDK before them,
// so tracking can only have been started by the second call.
TEST_F(FacadeTrackingTest, ReinitialisingAdvertisementsStartsTrackingWhenTheyComeUpAndItIsNotStartedYet) {
    MediationSdk::SetHasUserConsent(true);
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);

    // A failed start leaves tracking off.
    UseConfig(FullConfig(""));
    // The list of reports further down has no tracking entry: while the advertisements stay down,
    // tracking is neither started nor reported. The consent is reported as false although the
    // simulator was given true.
    sdk->ReinitializeAds();
    Finish(sdk);
    EXPECT_TRUE(record->calls.empty());
    EXPECT_FALSE(sdk->IsTrackingInitialized());
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(false,false,\"Invalid SDK key: AppLovin SDK key is empty\")",
                                               "ads(false,\"Invalid SDK key: AppLovin SDK key is empty\")"}));

    // A successful one starts it with the consent and reports it first.
    UseConfig(FullConfig("test-mediation-key-QZ"));
    calls.clear();
    log.Clear();
    sdk->ReinitializeAds();
    Finish(sdk);
    EXPECT_EQ(record->Names(), Started(true));
    // The order differs from an InitSDK run, which reports sdk, ads and then tracking. Here
    // tracking is already up when the sdk report goes out.
    EXPECT_EQ(calls, (std::vector<std::string>{"tracking(true,none)", "sdk(true,true,none)", "ads(true,none)"}));
    const int adsLine = IndexOf("Corvane | Khởi tạo lại ads thành công, consent: True");
    const int trackingLine = IndexOf("Corvane | Khởi tạo tracking sau khi ads thành công!");
    // Guards the comparison below, which would also hold if the advertisement line were missing
    // and its position were -1.
    EXPECT_GE(adsLine, 0);
    EXPECT_GT(trackingLine, adsLine);
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

TEST_F(FacadeTrackingTest, ReinitialisingAdvertisementsAfterTrackingStartedLeavesTrackingAlone) {
    UseConfig(FullConfig(""));
    std::shared_ptr<CRVManager> sdk = Initialised();  // advertisements down, tracking up
    ASSERT_FALSE(sdk->IsAdsInitialized());
    // Registered only after the first initialisation, so the reports of that run cannot appear in
    // `calls`.
    Record(sdk);
    UseConfig(FullConfig("test-mediation-key-QZ"));
    sdk->ReinitializeAds();
    Finish(sdk);
    // Tracking was started by the first run, although the advertisements failed then. An empty
    // record shows that the trackers get neither a second Init nor a second StartTrack.
    EXPECT_TRUE(record->calls.empty());
    // No tracking entry is expected, as this call starts nothing on that side.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Khởi tạo tracking sau khi ads thành công!"), 0);
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

TEST_F(FacadeTrackingTest, ReinitialisingTrackingStartsItOnceWithTheLastConsentAndThenOnlyReports) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    // There is no Finish after this call: the trackers, the reports and the log are all expected
    // to be complete when it returns. No advertisement run has reported a consent yet, so the
    // trackers are initialised with false.
    sdk->ReinitializeTracking();
    EXPECT_EQ(record->Names(), Started(false));
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(false,false,none)", "tracking(true,none)"}));
    const int asked = IndexOf("Corvane | Khởi tạo lại tracking...");
    const int fanOut = IndexOf("[TrackingManager] - Khởi tạo thành công: Với 3 tracker");
    const int done = IndexOf("Corvane | Khởi tạo lại tracking thành công!");
    EXPECT_GE(asked, 0);
    EXPECT_GT(fanOut, asked);
    EXPECT_GT(done, fanOut);
    EXPECT_TRUE(sdk->IsTrackingInitialized());
    EXPECT_FALSE(sdk->IsSDKInitializing());
    EXPECT_FALSE(sdk->IsSDKInitialized());  // advertisements are still down

    record->calls.clear();
    calls.clear();
    log.Clear();
    sdk->ReinitializeTracking();
    EXPECT_TRUE(record->calls.empty());
    // The whole Info list is compared, so the second request may write this one line and nothing
    // else at that level.
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"Corvane | Tracking đã được khởi tạo trước đó!"});
    // The reports are the same two as after the first request, although no tracker was called this
    // time. A caller who asks again still gets an answer.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(false,false,none)", "tracking(true,none)"}));
}

// ---- No working back-end --------------------------------------------------------------------------------------

TEST_F(FacadeTrackingTest, AFanOutThatCameUpWithoutABackEndIsReportedDownAndRefusesTheCallsItself) {
    // One throwing Init is enough to leave the fan-out without any working tracker, including
    // those that would have started. It has to be set before InitSDK, where the trackers are
    // initialised.
    record->throwing = {{CRVTracker::Firebase, "Init"}};
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Record(sdk);
    sdk->InitSDK();
    Finish(sdk);
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)",
                                               "tracking(false,\"Không có tracker hoạt động\")"}));
    // The facade's tracking flag is true even though the report said false, because it is kept
    // apart from the fan-out's own state. IsSDKInitialized takes the missing back-end into account
    // and stays false.
    EXPECT_TRUE(sdk->IsTrackingInitialized());
    EXPECT_FALSE(sdk->IsSDKInitialized());
    EXPECT_TRUE(HasLine(LogLevel::Warning, "Corvane khởi tạo với lỗi, kiểm tra trạng thái ads và tracking!"));

    // Calls reach the fan-out, which refuses them with its own warning.
    log.Clear();
    sdk->TrackEvent("level_start", {{"level", 1}});
    // The [TrackingManager] mark shows who refused. Had the facade's flag been down, the facade's
    // own line "Tracking chưa được khởi tạo" would stand here instead.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"Corvane | [TrackingManager] - Chưa khởi tạo: Không thể gọi TrackEvent!"});

    // Asking again to start tracking tells the same.
    calls.clear();
    sdk->ReinitializeTracking();
    // The advertisements are still up, yet the sdk report is now false, while the InitSDK run
    // above reported sdk(true,false,none) in the same state. The two entry points fill that flag
    // differently.
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(false,false,none)",
                                               std::string("tracking(false,\"") + kNoTracker + "\")"}));

    // A new initialisation runs the fan-out's start again; with a working back-end all is up.
    record->throwing.clear();
    record->calls.clear();
    calls.clear();
    sdk->InitSDK();
    Finish(sdk);
    EXPECT_EQ(record->Names(), Started(false));
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

TEST_F(FacadeTrackingTest, InitialisingAgainAfterAnAdvertisementFailureAsksTheStartedFanOutOnlyToStartAgain) {
    UseConfig(FullConfig(""));
    std::shared_ptr<CRVManager> sdk = Initialised();
    UseConfig(FullConfig("test-mediation-key-QZ"));
    Record(sdk);
    sdk->InitSDK();
    Finish(sdk);
    // The second InitSDK calls Init on a fan-out that is already up, which warns once and keeps
    // its trackers. StartTrack is then broadcast, so the record holds three StartTrack calls and
    // no Init.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[TrackingManager] - Đã khởi tạo trước đó: Không thực hiện lại!"), 1);
    EXPECT_EQ(record->Names(),
              (std::vector<std::string>{"Firebase.StartTrack()", "Appsflyer.StartTrack()", "Facebook.StartTrack()"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"sdk(true,false,none)", "ads(true,none)", "tracking(true,none)"}));
    EXPECT_TRUE(sdk->IsSDKInitialized());
}

// ---- Forwarding ---------------------------------------------------------------------------------------------------

TEST_F(FacadeTrackingTest, OnceTrackingHasStartedEveryOperationReachesTheFanOutUnchanged) {
    struct Case {
        const char* name;
        std::function<void(CRVManager&)> call;
        // The complete list in order, so an operation that reaches one tracker too many fails the
        // case as well.
        std::vector<std::string> received;
    };
    const Corvane::CRVEventParams params{{"level", 3}, {"mode", "classic"}};
    const auto net = CRVMediationNetwork::ApplovinMax;
    const CRVAdInfo ad(std::string("inter-unit"), "NetA", "np", "revive", 0.02, "exact", nullptr, "c", "INTER", 5, "");
    // Gives the broadcast order. The two default advertisement rows at the end of the table cannot
    // use it: they reach Facebook before Appsflyer.
    auto all = [](const std::string& what) {
        return std::vector<std::string>{"Firebase." + what, "Appsflyer." + what, "Facebook." + what};
    };
    // The unit, network and revenue come from `ad`; ApplovinMax and USD are not in the record's
    // arguments and are added on the way to the trackers.
    const std::string adArgs = "(inter-unit,NetA,ApplovinMax,USD,0.02)";
    // The lambdas that need `params`, `net` or `ad` capture copies, and nothing is called until
    // the loop below. The rows ending in "to one" pass a tracker as last argument and must reach
    // that one alone.
    const Case cases[] = {
        {"SaveUserId", [](CRVManager& s) { s.SaveUserId("player-9"); }, all("SaveUserId(player-9)")},
        {"SaveUserProperty", [](CRVManager& s) { s.SaveUserProperty(12, "classic"); },
         all("SaveUserProperty(12,classic)")},
        {"TrackEvent", [=](CRVManager& s) { s.TrackEvent("fruit_merged", params); }, all("TrackEvent(fruit_merged)")},
        {"TrackEvent to one", [=](CRVManager& s) { s.TrackEvent("fruit_merged", params, CRVTracker::Facebook); },
         {"Facebook.TrackEvent(fruit_merged)"}},
        {"TrackAdImpression", [=](CRVManager& s) { s.TrackAdImpression("u", params, "N", net, "USD", 0.5); },
         all("TrackAdImpression(u,N,ApplovinMax,USD,0.5)")},
        {"TrackAdImpression to one",
         [=](CRVManager& s) { s.TrackAdImpression("u", params, "N", net, "USD", 0.5, CRVTracker::Appsflyer); },
         {"Appsflyer.TrackAdImpression(u,N,ApplovinMax,USD,0.5)"}},
        {"TrackAdRevenueSdk", [=](CRVManager& s) { s.TrackAdRevenueSdk("u", params, "N", net, "EUR", 2); },
         all("TrackAdRevenueSdk(u,N,ApplovinMax,EUR,2)")},
        {"TrackAdRevenueSdk to one",
         [=](CRVManager& s) { s.TrackAdRevenueSdk("u", params, "N", net, "EUR", 2, CRVTracker::Firebase); },
         {"Firebase.TrackAdRevenueSdk(u,N,ApplovinMax,EUR,2)"}},
        {"DefaultTrackLevelStart", [](CRVManager& s) { s.DefaultTrackLevelStart(1, 1, 0, "classic"); },
         all("TrackEvent(level_start)")},
        {"DefaultTrackLevelEnd",
         [](CRVManager& s) { s.DefaultTrackLevelEnd(1, "classic", 1, 0, "normal", 30, CRVResultEnum::Win); },
         all("TrackEvent(level_end)")},
        {"DefaultTrackEarnResource", [](CRVManager& s) { s.DefaultTrackEarnResource("currency", "coin", 5, "merge"); },
         all("TrackEvent(earn_resource)")},
        {"DefaultTrackSpendResource",
         [](CRVManager& s) { s.DefaultTrackSpendResource("currency", "coin", 5, "booster", "game_play"); },
         all("TrackEvent(spend_resource)")},
        {"DefaultTrackTutAction", [](CRVManager& s) { s.DefaultTrackTutAction("drop", 1); },
         all("TrackEvent(tut_action)")},
        {"DefaultTrackLoadingFinish", [](CRVManager& s) { s.DefaultTrackLoadingFinish("home", true, 900); },
         all("TrackEvent(loading_finish)")},
        {"DefaultTrackAdImpression", [=](CRVManager& s) { s.DefaultTrackAdImpression(ad, 2, "revive"); },
         {"Firebase.TrackAdImpression" + adArgs, "Facebook.TrackAdImpression" + adArgs,
          "Appsflyer.TrackAdImpression" + adArgs}},
        {"DefaultTrackAdRevenueSdk", [=](CRVManager& s) { s.DefaultTrackAdRevenueSdk(ad, 2, "revive"); },
         {"Firebase.TrackAdRevenueSdk" + adArgs, "Facebook.TrackAdRevenueSdk" + adArgs,
          "Appsflyer.TrackAdRevenueSdk" + adArgs}},
    };
    std::shared_ptr<CRVManager> sdk = Initialised();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->calls.clear();
        log.Clear();
        c.call(*sdk);
        EXPECT_EQ(record->Names(), c.received);
        // A refusal by the facade or by the fan-out would show as a warning, so zero warnings
        // means the call passed both.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // The event's map arrives as it was given.
    record->calls.clear();
    // Names() shows the event name but not its map, so the map is compared on its own here.
    sdk->TrackEvent("fruit_merged", params);
    ASSERT_FALSE(record->calls.empty());
    EXPECT_EQ(record->calls[0].params, params);
    // What the fan-out refuses, it refuses with its own warning.
    log.Clear();
    // The facade does not check the name: it passes the empty one on, and the warning comes from
    // the fan-out.
    sdk->TrackEvent("", params);
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{
                  "Corvane | [TrackingManager] - Event name không hợp lệ: Tên sự kiện không được để trống hoặc null!"});
}

// ---- Reset --------------------------------------------------------------------------------------------------------

TEST_F(FacadeTrackingTest, AFacadeResetStopsEveryTrackerAndTheNextFacadeHasAFreshFanOut) {
    Initialised();
    // Holding the old instance keeps it alive, so the new one cannot be given the same address and
    // the inequality below really means a different object.
    const std::shared_ptr<CRVTrackingManager> old = CRVTrackingManager::SharedInstance();
    // Resetting the facade also resets the fan-out. Initialised had cleared the record, so the
    // three StopTrack calls come from this line alone.
    CRVManager::ResetInstance();
    EXPECT_EQ(record->Names(),
              (std::vector<std::string>{"Firebase.StopTrack()", "Appsflyer.StopTrack()", "Facebook.StopTrack()"}));
    std::shared_ptr<CRVManager> fresh = CRVManager::SharedInstance();
    EXPECT_FALSE(fresh->IsTrackingInitialized());
    EXPECT_NE(CRVTrackingManager::SharedInstance(), old);
    EXPECT_FALSE(CRVTrackingManager::SharedInstance()->IsInitialized());
    log.Clear();
    // The expected warning has no [TrackingManager] mark: with its tracking flag down, the facade
    // refuses the call before it gets to the new fan-out.
    fresh->TrackEvent("after_reset", {});
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              std::vector<std::string>{"Corvane | Tracking chưa được khởi tạo, không thể track event!"});
}

}  // namespace
}  // namespace trackingtest
