// The analytics fan-out over recording trackers: which trackers each configuration gives, the broadcast
// order, a throwing tracker kept from the others (broadcast and targeted), every refusal's exact warning
// once per refused call, the standard events' keys, types and order, the two advertisement maps and where
// they go, absent trackers, a second Init, and the reset.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/config/CRVConfigObject.h"
#include "sdk/tracking/CRVAppsflyerTrackingManager.h"
#include "sdk/tracking/CRVFacebookTrackingManager.h"
#include "sdk/tracking/CRVFirebaseTrackingManager.h"
#include "sdk/tracking/CRVTrackingManager.h"
#include "tests/sdk/RecordingTracker.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/EngineTest.h"

namespace trackingtest {
namespace {

using Corvane::CRVAdInfo;
using Corvane::CRVConfigObject;
using Corvane::CRVResultEnum;
using Corvane::CRVTrackingManager;

// Tests CRVTrackingManager directly, without the facade. Init reads the configuration file and
// makes the trackers through a replaceable factory, so a test writes the file and installs the
// recorders first, then calls Init and compares what the trackers recorded and what was logged.
// Broadcasts and EveryOperation are shared tables that several tests run through, once for
// delivery, once for a throwing tracker and once for refusal. The text helpers build complete log
// lines, which lets the tests compare whole lists and so catch an extra line as well as a wrong
// one.
constexpr const char* kAttributionKey = "attribution-key-7Q";
constexpr const char* kAttributionApp = "id1234567";
constexpr const char* kSocialApp = "social-app-88";

/// The attribution and social values of a configuration ("" leaves a value empty).
struct TrackerConfig {
    // This value alone decides whether the attribution tracker exists; with it empty, the app id
    // below has no effect.
    std::string devKey;
    // May be empty while the key is set: the attribution tracker is still made.
    std::string attributionAppId;
    // Decides whether the social tracker exists, independently of the two attribution values.
    std::string socialAppId;
};

// Every field is written even when empty, so these configurations test an empty value and not a
// missing key. The values go in unescaped and must hold no quote or backslash.
std::string ConfigText(const TrackerConfig& c) {
    return R"({"android": {"appsflyer_configs": {"dev_key": ")" + c.devKey + R"(", "app_id": ")" +
           c.attributionAppId + R"("}, "facebook_configs": {"app_id": ")" + c.socialAppId + R"("}}, "ios": {}})";
}

const TrackerConfig kAllThree{kAttributionKey, kAttributionApp, kSocialApp};

/// An advertisement record with the four texts the standard events read and a revenue.
CRVAdInfo Ad(const std::string& unit, const std::string& network, const std::string& placement,
             const std::string& format, double revenue) {
    // The network placement differs from every placement the tests pass in, so sending the wrong
    // one of the two would show in the compared maps.
    return CRVAdInfo(unit, network, "network-placement", placement, revenue, "exact", nullptr, "creative-1",
                     format, 120, "");
}

// Builds the complete line as the log holds it. The tests compare whole lines, so the leading
// "Corvane | " belongs to the expected text.
std::string Prefixed(const std::string& text) {
    return "Corvane | [TrackingManager] - " + text;
}
// The operation is the one the caller used, also for the standard events: a refused
// DefaultTrackLevelStart is named as such and not as TrackEvent.
std::string NotInitialised(const std::string& operation) {
    return Prefixed("Chưa khởi tạo: Không thể gọi " + operation + "!");
}
// The line names the operation but not which argument was empty, so cases with different empty
// arguments expect the same text.
std::string EmptyInput(const std::string& operation) {
    return Prefixed("Input không hợp lệ: Input cho " + operation + " không được để trống hoặc null!");
}
// An empty event name has a text of its own, shared by the broadcast and the targeted TrackEvent;
// the other empty texts give EmptyInput.
const std::string kEmptyEventName =
    Prefixed("Event name không hợp lệ: Tên sự kiện không được để trống hoặc null!");
// `what` is the event name for TrackEvent but the operation name for the two advertisement
// records, as in Absent("Appsflyer", "fruit_merged") against Absent("Facebook",
// "TrackAdImpression").
std::string Absent(const std::string& tracker, const std::string& what) {
    return Prefixed("Tracker không tồn tại: Tracker " + tracker + " không tồn tại để track event: " + what);
}
// `message` is the text of the exception. The recorders throw "<tracker> broke in <operation>", so
// one line shows both the operation the fan-out ran and the tracker that failed.
std::string Thrown(const std::string& operation, const std::string& message) {
    return Prefixed("Lỗi thực thi: Lỗi khi thực thi " + operation + " trên tracker: " + message);
}

// Gives each test a configuration folder of its own, a fresh fan-out and recorders in place of the
// real adapters. Set-up only resets the fan-out and does not initialise it, so tests can still
// change the configuration before calling Ready or Init.
class TrackingFanOutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // If the folder cannot be opened, this leaves SetUp with a fatal failure and the test body
        // is not run, so no test reads another configuration by accident.
        ASSERT_TRUE(_folder.Open("orchard-tracking-"));
        WriteConfig(ConfigText(kAllThree));
        // The reset comes before the recorders are installed, because it also removes the test
        // factory; in the other order Init would make the real adapters.
        CRVTrackingManager::ResetInstance();
        record = InstallRecordingTrackers();
        log.Clear();
    }
    void TearDown() override {
        // The reset sends StopTrack to the trackers and may write to the log, so it runs while the
        // folder and the engine's test set-up still exist. The rest is undone in reverse order of
        // SetUp.
        CRVTrackingManager::ResetInstance();
        _folder.Close();
        EngineTest::TearDown();
    }

    /// Replaces the configuration file (removes it for an empty text); read afresh at its next use.
    void WriteConfig(const std::string& text) { _folder.Write(text); }

    /// A fan-out initialised with the given consent, its record and log then cleared.
    std::shared_ptr<CRVTrackingManager> Ready(bool consent = false) {
        std::shared_ptr<CRVTrackingManager> tracking = CRVTrackingManager::SharedInstance();
        // The configuration is read here, so a test that wants other trackers must call
        // WriteConfig before Ready.
        tracking->Init(consent);
        EXPECT_TRUE(tracking->IsInitialized());
        // Init leaves an Init call per tracker in the record and several lines in the log. With
        // both dropped, a test can demand an empty log or an exact list for its own calls.
        record->calls.clear();
        log.Clear();
        return tracking;
    }

    // Returns all warnings, not only the fan-out's, so comparing the result also rules out stray
    // ones from elsewhere.
    std::vector<std::string> Warnings() const { return log.Lines(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return log.Lines(LogLevel::Error); }

    // Tests that reset the fan-out inside a loop install recorders again and must store the new
    // handle here.
    std::shared_ptr<TrackerRecord> record;
    // Must be open before WriteConfig is used.
    sdktest::SdkConfigFolder _folder;
};

// ---- Which trackers exist ---------------------------------------------------------------------------------

TEST_F(TrackingFanOutTest, TheConfigurationDecidesWhichTrackersExistAndEachIsInitialisedWithTheConsent) {
    struct Case {
        const char* name;
        std::string config;  ///< empty: no file at all
        // In the order of creation, which is also the order of Init and of every later broadcast.
        std::vector<CRVTracker> trackers;
    };
    // The analytics tracker is in every row, as it needs no configuration. The attribution key is
    // enough without an app id, while an app id without a key makes no tracker. A file cut off in
    // the middle and a missing file count as no values at all; neither makes Init fail.
    const Case cases[] = {
        {"neither value", ConfigText({"", "", ""}), {CRVTracker::Firebase}},
        {"attribution key and app id", ConfigText({kAttributionKey, kAttributionApp, ""}),
         {CRVTracker::Firebase, CRVTracker::Appsflyer}},
        {"attribution key alone", ConfigText({kAttributionKey, "", ""}),
         {CRVTracker::Firebase, CRVTracker::Appsflyer}},
        {"attribution app id without a key", ConfigText({"", kAttributionApp, ""}), {CRVTracker::Firebase}},
        {"social app id alone", ConfigText({"", "", kSocialApp}), {CRVTracker::Firebase, CRVTracker::Facebook}},
        {"all three", ConfigText(kAllThree), {CRVTracker::Firebase, CRVTracker::Appsflyer, CRVTracker::Facebook}},
        {"damaged file", R"({"android": {"appsflyer_configs": )", {CRVTracker::Firebase}},
        {"no file", "", {CRVTracker::Firebase}},
    };
    // Each of the eight configurations runs with both consents, sixteen runs in all, to show that
    // the consent does not influence which trackers are made.
    const bool consents[] = {false, true};
    for (const Case& c : cases) {
        for (bool consent : consents) {
            SCOPED_TRACE(std::string(c.name) + (consent ? ", consent" : ", no consent"));
            // The reset must come first, as it removes the factory that the next line installs;
            // the file has to be written before Init reads it.
            CRVTrackingManager::ResetInstance();
            record = InstallRecordingTrackers();
            WriteConfig(c.config);
            log.Clear();
            std::shared_ptr<CRVTrackingManager> tracking = CRVTrackingManager::SharedInstance();
            // Getting the shared instance must not initialise it.
            EXPECT_FALSE(tracking->IsInitialized());
            tracking->Init(consent);

            EXPECT_TRUE(tracking->IsInitialized());
            EXPECT_EQ(tracking->Trackers(), c.trackers);
            // The expected lists are built from the case's own trackers. For "all three", `inits`
            // gets three entries and `added` gets four: one line per tracker and then the total,
            // "Với 3 tracker".
            std::vector<std::string> inits, added;
            for (CRVTracker t : c.trackers) {
                inits.push_back(Corvane::ToString(t) + ".Init(" + (consent ? "True" : "False") + ")");
                added.push_back(Prefixed("Thêm tracker: Đã thêm tracker " + Corvane::ToString(t)));
                EXPECT_NE(tracking->Tracker(t), nullptr);
            }
            EXPECT_EQ(record->Names(), inits);
            // Added after the loop because the line with the total is written last.
            added.push_back(Prefixed("Khởi tạo thành công: Với " + std::to_string(c.trackers.size()) + " tracker"));
            // Other parts may also write Info lines during Init, so only lines with the fan-out's
            // mark are compared.
            std::vector<std::string> ownLines;
            for (const std::string& line : log.Lines(LogLevel::Info))
                if (line.find("[TrackingManager]") != std::string::npos) ownLines.push_back(line);
            EXPECT_EQ(ownLines, added);
            // Even a damaged or missing file brings no warning from the fan-out itself. Warnings
            // from other sources are left out of the count.
            EXPECT_EQ(log.Count(LogLevel::Warning, "[TrackingManager]"), 0);
        }
    }
}

TEST_F(TrackingFanOutTest, TheRealAttributionTrackerGetsTheConfiguredKeyAndAppIdAndEachKindItsOwnAdapter) {
    // A null factory brings back the real adapters. It has to be set before Init, since the
    // trackers are made there and would otherwise be the recorders from SetUp.
    CRVTrackingManager::SetTrackerFactoryForTests(nullptr);
    std::shared_ptr<CRVTrackingManager> tracking = CRVTrackingManager::SharedInstance();
    tracking->Init(true);
    // Stops the test when a tracker is missing, before the casts below look at each kind.
    ASSERT_EQ(tracking->Trackers().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::CRVFirebaseTrackingManager>(tracking->Tracker(CRVTracker::Firebase)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::CRVFacebookTrackingManager>(tracking->Tracker(CRVTracker::Facebook)),
              nullptr);
    auto attribution =
        std::dynamic_pointer_cast<Corvane::CRVAppsflyerTrackingManager>(tracking->Tracker(CRVTracker::Appsflyer));
    // The cast gives null for an adapter of another type, so this must end the test before the
    // fields are read.
    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(attribution->devKey, kAttributionKey);
    EXPECT_EQ(attribution->appId, kAttributionApp);
    // The key is the adapter's to use: the fan-out writes no part of it.
    for (const LogEntry& e : log.Entries()) EXPECT_EQ(e.text.find(kAttributionKey), std::string::npos) << e.text;
}

TEST_F(TrackingFanOutTest, ASecondInitOnlyWarnsAndKeepsTheTrackersItHas) {
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    const std::shared_ptr<Corvane::CRVTrackingProtocol> first = tracking->Tracker(CRVTracker::Firebase);
    // Leaves only the analytics tracker configured. If the second Init read the file again, the
    // count below would be one and not three.
    WriteConfig(ConfigText({"", "", ""}));
    tracking->Init(true);
    EXPECT_EQ(Warnings(), std::vector<std::string>{Prefixed("Đã khởi tạo trước đó: Không thực hiện lại!")});
    // Counts entries at all levels, so neither an "added" line nor a success line may come with
    // the warning.
    EXPECT_EQ(log.Entries().size(), 1u);
    // The second call passes consent true where Ready used false; an empty record shows that the
    // new value does not reach the trackers.
    EXPECT_TRUE(record->calls.empty());
    EXPECT_EQ(tracking->Tracker(CRVTracker::Firebase), first);
    EXPECT_EQ(tracking->Trackers().size(), 3u);
}

TEST_F(TrackingFanOutTest, AnInitThatThrowsLeavesTheFanOutRefusingUntilALaterInitSucceedsWithFreshTrackers) {
    // The social tracker is the last to be initialised, so the other two have already had a
    // successful Init when the failure comes. That is the case in which a half-built fan-out could
    // be left usable.
    record->throwing = {{CRVTracker::Facebook, "Init"}};
    std::shared_ptr<CRVTrackingManager> tracking = CRVTrackingManager::SharedInstance();
    tracking->Init(false);
    EXPECT_FALSE(tracking->IsInitialized());
    // The exception does not leave Init. It ends as one error line carrying its text, and
    // IsInitialized is how a caller can tell.
    EXPECT_EQ(Errors(), std::vector<std::string>{Prefixed("Khởi tạo thất bại: Facebook broke in Init")});
    EXPECT_EQ(log.Count(LogLevel::Info, "Khởi tạo thành công"), 0);

    // The trackers made before the failure are never reached.
    record->calls.clear();
    log.Clear();
    tracking->StartTrack();
    tracking->TrackEvent("level_start", {});
    EXPECT_TRUE(record->calls.empty());
    // After a failed Init the refusals read the same as before any Init, even though trackers were
    // already made.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{NotInitialised("StartTrack"), NotInitialised("TrackEvent")}));

    // A later Init runs every step again.
    record->throwing.clear();
    // This handle keeps alive whatever the failed Init left for the analytics tracker. A new
    // tracker therefore cannot reuse its address, and the inequality below means a different
    // object.
    const std::shared_ptr<Corvane::CRVTrackingProtocol> stale = tracking->Tracker(CRVTracker::Firebase);
    tracking->Init(true);
    EXPECT_TRUE(tracking->IsInitialized());
    // All three are initialised again, including the two that had succeeded the first time, and
    // now with the new consent.
    EXPECT_EQ(record->Names(),
              (std::vector<std::string>{"Firebase.Init(True)", "Appsflyer.Init(True)", "Facebook.Init(True)"}));
    EXPECT_NE(tracking->Tracker(CRVTracker::Firebase), stale);
    record->calls.clear();
    tracking->StartTrack();
    EXPECT_EQ(record->Names(), (std::vector<std::string>{"Firebase.StartTrack()", "Appsflyer.StartTrack()",
                                                         "Facebook.StartTrack()"}));
}

// ---- Broadcasts -------------------------------------------------------------------------------------------

/// One broadcast operation, with valid arguments, and the name it goes under at every tracker.
struct Broadcast {
    // Does three jobs: it labels the case, selects which recorder operation should throw, and is
    // the name expected in warnings and errors. It must match the method's name exactly.
    const char* operation;
    std::function<void(CRVTrackingManager&)> call;
    std::string received;  ///< what each tracker records, after "<tracker>."
};

// The table outlives this function, so the lambdas capture by value; references to `params` or
// `max` would dangle once it returns.
std::vector<Broadcast> Broadcasts() {
    // The test of unchanged arguments builds the same map for itself, so a change here has to be
    // made there too.
    const CRVTrackingParams params{{"level", 4}, {"mode", "classic"}};
    const auto max = CRVMediationNetwork::ApplovinMax;
    return {
        {"StartTrack", [](CRVTrackingManager& t) { t.StartTrack(); }, "StartTrack()"},
        {"PauseTrack", [](CRVTrackingManager& t) { t.PauseTrack(); }, "PauseTrack()"},
        {"StopTrack", [](CRVTrackingManager& t) { t.StopTrack(); }, "StopTrack()"},
        {"SaveUserId", [](CRVTrackingManager& t) { t.SaveUserId("player-9"); }, "SaveUserId(player-9)"},
        {"SaveUserProperty", [](CRVTrackingManager& t) { t.SaveUserProperty(12, "classic"); },
         "SaveUserProperty(12,classic)"},
        {"TrackEvent", [=](CRVTrackingManager& t) { t.TrackEvent("fruit_merged", params); },
         "TrackEvent(fruit_merged)"},
        {"TrackAdImpression",
         [=](CRVTrackingManager& t) { t.TrackAdImpression("inter-1", params, "NetA", max, "USD", 0.25); },
         "TrackAdImpression(inter-1,NetA,ApplovinMax,USD,0.25)"},
        {"TrackAdRevenueSdk",
         [=](CRVTrackingManager& t) {
             // Network, currency and amount all differ from the impression row, so a fixed or
             // mixed-up argument cannot pass in both rows.
             t.TrackAdRevenueSdk("reward-1", params, "NetB", CRVMediationNetwork::Unity, "EUR", 1.5);
         },
         "TrackAdRevenueSdk(reward-1,NetB,Unity,EUR,1.5)"},
    };
}

TEST_F(TrackingFanOutTest, EveryBroadcastReachesEachTrackerOnceInOrderWithItsArgumentsUnchanged) {
    const std::vector<Broadcast> all = Broadcasts();
    const CRVTrackingParams params{{"level", 4}, {"mode", "classic"}};
    // All three, and the analytics tracker with the social one (no attribution key).
    const TrackerConfig configs[] = {kAllThree, {"", kAttributionApp, kSocialApp}};
    for (const TrackerConfig& config : configs) {
        CRVTrackingManager::ResetInstance();
        record = InstallRecordingTrackers();
        WriteConfig(ConfigText(config));
        std::shared_ptr<CRVTrackingManager> tracking = Ready();
        // PauseTrack and StopTrack run early in the table on the same instance, and the rows after
        // them still expect delivery. Pausing or stopping therefore does not close the fan-out to
        // later calls.
        for (const Broadcast& b : all) {
            SCOPED_TRACE(std::string(b.operation) + " with " + std::to_string(tracking->Trackers().size()));
            record->calls.clear();
            log.Clear();
            b.call(*tracking);
            std::vector<std::string> expected;
            // Taken from the fan-out's own list: the second configuration gives "Firebase.…" and
            // then "Facebook.…" for each operation.
            for (CRVTracker t : tracking->Trackers()) expected.push_back(Corvane::ToString(t) + "." + b.received);
            EXPECT_EQ(record->Names(), expected);
            for (const TrackerCall& call : record->calls) {
                // rfind with position 0 tests for a prefix. "TrackEvent" begins with "Track" and
                // must carry the map; "StartTrack" only ends with it and must carry none.
                const bool takesMap = call.operation.rfind("Track", 0) == 0;  // events and the two records
                EXPECT_EQ(call.params, takesMap ? params : CRVTrackingParams{});
            }
            // A broadcast that succeeds is silent at every level.
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST_F(TrackingFanOutTest, AnEventWithAnEmptyMapReachesEveryTrackerWithAnEmptyMap) {
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    // An empty map is valid input, unlike an empty event name, which is refused.
    tracking->TrackEvent("game_back", {});
    ASSERT_EQ(record->calls.size(), 3u);
    for (const TrackerCall& call : record->calls) EXPECT_TRUE(call.params.empty());
}

TEST_F(TrackingFanOutTest, ATrackerThatThrowsInABroadcastIsLoggedAndTheOthersStillReceiveTheCall) {
    const std::vector<Broadcast> all = Broadcasts();
    // The first and the middle tracker failing; the broadcast goes on either way.
    const CRVTracker failing[] = {CRVTracker::Firebase, CRVTracker::Appsflyer};
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    for (CRVTracker broken : failing) {
        for (const Broadcast& b : all) {
            SCOPED_TRACE(std::string(b.operation) + " failing at " + Corvane::ToString(broken));
            // Assigning replaces the previous pair, so exactly one tracker fails in one operation
            // in each round.
            record->throwing = {{broken, b.operation}};
            record->calls.clear();
            log.Clear();
            EXPECT_NO_THROW(b.call(*tracking));
            // The failing tracker is in the list too, because the recorder notes a call before it
            // throws. The order is the usual one, so the failed call is neither repeated nor
            // moved.
            EXPECT_EQ(record->Names(),
                      (std::vector<std::string>{"Firebase." + b.received, "Appsflyer." + b.received,
                                                "Facebook." + b.received}));
            // One error per failed call. For StartTrack with the first tracker broken, the line
            // names StartTrack and ends in "Firebase broke in StartTrack".
            EXPECT_EQ(Errors(), std::vector<std::string>{Thrown(
                                    b.operation, Corvane::ToString(broken) + " broke in " + b.operation)});
        }
    }
}

// ---- Refusals -----------------------------------------------------------------------------------------------

/// One operation with arguments that pass every text check.
struct Operation {
    // The name the refusal must carry; targeted and broadcast forms share one.
    const char* name;
    std::function<void(CRVTrackingManager&)> call;
};

// Joins the eight broadcasts with eleven targeted and standard calls, nineteen in all. A new
// public operation belongs here, or its refusal before Init goes untested.
std::vector<Operation> EveryOperation() {
    const CRVTrackingParams params{{"k", "v"}};
    const auto max = CRVMediationNetwork::ApplovinMax;
    // The lambdas below copy this record, so the `&ad` inside them points at the copy kept in the
    // lambda and stays valid after this function has returned.
    const CRVAdInfo ad = Ad("inter-1", "NetA", "revive", "INTER", 0.1);
    std::vector<Operation> ops;
    for (const Broadcast& b : Broadcasts()) ops.push_back({b.operation, b.call});
    const std::vector<Operation> more = {
        {"TrackEvent", [=](CRVTrackingManager& t) { t.TrackEvent("e", params, CRVTracker::Appsflyer); }},
        {"TrackAdImpression",
         [=](CRVTrackingManager& t) { t.TrackAdImpression("u", params, "n", max, "USD", 1, CRVTracker::Firebase); }},
        {"TrackAdRevenueSdk",
         [=](CRVTrackingManager& t) { t.TrackAdRevenueSdk("u", params, "n", max, "USD", 1, CRVTracker::Facebook); }},
        {"DefaultTrackLevelStart", [](CRVTrackingManager& t) { t.DefaultTrackLevelStart(1, 1, 0, "classic"); }},
        {"DefaultTrackLevelEnd",
         [](CRVTrackingManager& t) { t.DefaultTrackLevelEnd(1, "classic", 1, 0, "normal", 40, CRVResultEnum::Win); }},
        {"DefaultTrackEarnResource",
         [](CRVTrackingManager& t) { t.DefaultTrackEarnResource("currency", "coin", 5, "merge"); }},
        {"DefaultTrackSpendResource",
         [](CRVTrackingManager& t) { t.DefaultTrackSpendResource("currency", "coin", 5, "booster", "game_play"); }},
        {"DefaultTrackTutAction", [](CRVTrackingManager& t) { t.DefaultTrackTutAction("drop", 1); }},
        {"DefaultTrackLoadingFinish", [](CRVTrackingManager& t) { t.DefaultTrackLoadingFinish("home", true, 900); }},
        {"DefaultTrackAdImpression", [=](CRVTrackingManager& t) { t.DefaultTrackAdImpression(&ad, 2, "revive"); }},
        {"DefaultTrackAdRevenueSdk", [=](CRVTrackingManager& t) { t.DefaultTrackAdRevenueSdk(&ad, 2, "revive"); }},
    };
    ops.insert(ops.end(), more.begin(), more.end());
    return ops;
}

TEST_F(TrackingFanOutTest, EveryCallBeforeInitWritesExactlyOneWarningNamingItselfAndReachesNoTracker) {
    // Init is never called in this test, so all calls below must be refused.
    std::shared_ptr<CRVTrackingManager> tracking = CRVTrackingManager::SharedInstance();
    // Empty texts too: the not-initialised test comes first and ends the call.
    const CRVAdInfo empty = Ad("", "", "", "", 0);
    std::vector<Operation> ops = EveryOperation();
    ops.push_back({"SaveUserId", [](CRVTrackingManager& t) { t.SaveUserId(""); }});
    ops.push_back({"DefaultTrackSpendResource",
                   [](CRVTrackingManager& t) { t.DefaultTrackSpendResource("", "", 1, "", ""); }});
    // If the null check ran first, the warning would be the one about adInfo and not the one about
    // the missing Init.
    ops.push_back({"DefaultTrackAdImpression", [](CRVTrackingManager& t) { t.DefaultTrackAdImpression(nullptr, 1, ""); }});
    ops.push_back({"DefaultTrackAdRevenueSdk", [=](CRVTrackingManager& t) { t.DefaultTrackAdRevenueSdk(&empty, 1, ""); }});
    for (const Operation& op : ops) {
        SCOPED_TRACE(op.name);
        log.Clear();
        op.call(*tracking);
        // A standard event passes through other operations on its way to the trackers, so a second
        // warning from an inner call would be easy to cause. Exactly one, under the name the
        // caller used, is allowed.
        EXPECT_EQ(Warnings(), std::vector<std::string>{NotInitialised(op.name)});
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    // Checked once after the loop: the record is never cleared, so a single call that got through
    // would remain visible.
    EXPECT_TRUE(record->calls.empty());
}

/// A call with an empty text and the one warning it must write.
struct EmptyText {
    const char* name;
    std::function<void(CRVTrackingManager&)> call;
    // The full log line, compared as a whole.
    std::string warning;
};

TEST_F(TrackingFanOutTest, AnEmptyTextIsRefusedWithOneWarningAtTheFirstEmptyOneAndNothingIsSent) {
    const CRVTrackingParams params{{"k", "v"}};
    const auto max = CRVMediationNetwork::ApplovinMax;
    // Some rows leave several texts empty, such as "impression unit" with unit, network and
    // currency all empty. They still expect one warning, so the check must end the call at the
    // first empty text and not report each one.
    const EmptyText cases[] = {
        {"user id", [](CRVTrackingManager& t) { t.SaveUserId(""); }, EmptyInput("SaveUserId")},
        {"mode", [](CRVTrackingManager& t) { t.SaveUserProperty(3, ""); }, EmptyInput("SaveUserProperty")},
        {"event name", [=](CRVTrackingManager& t) { t.TrackEvent("", params); }, kEmptyEventName},
        {"targeted event name", [=](CRVTrackingManager& t) { t.TrackEvent("", params, CRVTracker::Firebase); },
         kEmptyEventName},
        {"impression unit", [=](CRVTrackingManager& t) { t.TrackAdImpression("", params, "", max, "", 1); },
         EmptyInput("TrackAdImpression")},
        {"impression network", [=](CRVTrackingManager& t) { t.TrackAdImpression("u", params, "", max, "USD", 1); },
         EmptyInput("TrackAdImpression")},
        {"impression currency", [=](CRVTrackingManager& t) { t.TrackAdImpression("u", params, "n", max, "", 1); },
         EmptyInput("TrackAdImpression")},
        {"targeted revenue network",
         [=](CRVTrackingManager& t) { t.TrackAdRevenueSdk("u", params, "", max, "USD", 1, CRVTracker::Appsflyer); },
         EmptyInput("TrackAdRevenueSdk")},
        {"revenue currency", [=](CRVTrackingManager& t) { t.TrackAdRevenueSdk("u", params, "n", max, "", 1); },
         EmptyInput("TrackAdRevenueSdk")},
        {"level start mode", [](CRVTrackingManager& t) { t.DefaultTrackLevelStart(1, 1, 0, ""); },
         EmptyInput("DefaultTrackLevelStart")},
        {"level end mode and difficulty",
         [](CRVTrackingManager& t) { t.DefaultTrackLevelEnd(1, "", 1, 0, "", 5, CRVResultEnum::Lose); },
         EmptyInput("DefaultTrackLevelEnd")},
        {"level end difficulty",
         [](CRVTrackingManager& t) { t.DefaultTrackLevelEnd(1, "classic", 1, 0, "", 5, CRVResultEnum::Lose); },
         EmptyInput("DefaultTrackLevelEnd")},
        {"earn placement", [](CRVTrackingManager& t) { t.DefaultTrackEarnResource("currency", "coin", 1, ""); },
         EmptyInput("DefaultTrackEarnResource")},
        {"earn everything", [](CRVTrackingManager& t) { t.DefaultTrackEarnResource("", "", 1, ""); },
         EmptyInput("DefaultTrackEarnResource")},
        {"spend reason", [](CRVTrackingManager& t) { t.DefaultTrackSpendResource("currency", "coin", 1, "", "shop"); },
         EmptyInput("DefaultTrackSpendResource")},
        {"tutorial action", [](CRVTrackingManager& t) { t.DefaultTrackTutAction("", 2); },
         EmptyInput("DefaultTrackTutAction")},
        {"loading placement", [](CRVTrackingManager& t) { t.DefaultTrackLoadingFinish("", false, 3); },
         EmptyInput("DefaultTrackLoadingFinish")},
        {"no advertisement record", [](CRVTrackingManager& t) { t.DefaultTrackAdImpression(nullptr, 1, ""); },
         Prefixed("Input không hợp lệ: adInfo không được null!")},
        {"advertisement location",
         [](CRVTrackingManager& t) {
             // The record is local to the lambda and lives until the call has returned, which is
             // enough because refused input is not kept. Its own texts are filled in; only the
             // separate location argument is empty, and that is refused.
             const CRVAdInfo ad = Ad("u", "n", "p", "f", 1);
             t.DefaultTrackAdRevenueSdk(&ad, 1, "");
         },
         EmptyInput("DefaultTrackAdRevenueSdk")},
    };
    // One initialised fan-out with all three trackers serves every case, so a refusal cannot be
    // due to a missing Init or an absent tracker.
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    for (const EmptyText& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.call(*tracking);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(log.Entries().size(), 1u);
        // The record is not cleared between cases, so this also covers all the earlier ones.
        EXPECT_TRUE(record->calls.empty());
    }
}

// ---- Targeted calls -------------------------------------------------------------------------------------------

TEST_F(TrackingFanOutTest, ATargetedCallReachesOnlyItsTrackerAndAnAbsentOneCostsOneWarning) {
    const CRVTrackingParams params{{"k", "v"}};
    const auto max = CRVMediationNetwork::ApplovinMax;
    // The analytics tracker alone: the other two are absent.
    WriteConfig(ConfigText({"", "", ""}));
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    tracking->TrackEvent("fruit_merged", params, CRVTracker::Firebase);
    tracking->TrackAdImpression("u1", params, "NetA", max, "USD", 0.5, CRVTracker::Firebase);
    tracking->TrackAdRevenueSdk("u2", params, "NetA", max, "USD", 0.5, CRVTracker::Firebase);
    EXPECT_EQ(record->Names(), (std::vector<std::string>{"Firebase.TrackEvent(fruit_merged)",
                                                         "Firebase.TrackAdImpression(u1,NetA,ApplovinMax,USD,0.5)",
                                                         "Firebase.TrackAdRevenueSdk(u2,NetA,ApplovinMax,USD,0.5)"}));
    EXPECT_TRUE(log.Entries().empty());

    record->calls.clear();
    tracking->TrackEvent("fruit_merged", params, CRVTracker::Appsflyer);
    tracking->TrackAdImpression("u1", params, "NetA", max, "USD", 0.5, CRVTracker::Facebook);
    tracking->TrackAdRevenueSdk("u2", params, "NetA", max, "USD", 0.5, CRVTracker::Appsflyer);
    // A value outside the enumeration is treated like a tracker that was not configured. It has no
    // name, so the warning shows its number, "7".
    tracking->TrackEvent("x", params, static_cast<CRVTracker>(7));
    EXPECT_TRUE(record->calls.empty());
    // Four calls give four warnings in call order, and none falls back to the analytics tracker
    // that is present.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{Absent("Appsflyer", "fruit_merged"),
                                                    Absent("Facebook", "TrackAdImpression"),
                                                    Absent("Appsflyer", "TrackAdRevenueSdk"), Absent("7", "x")}));
}

TEST_F(TrackingFanOutTest, ATargetedTrackerThatThrowsIsLoggedAndTheCallerGoesOn) {
    const CRVTrackingParams params{{"k", "v"}};
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    // Each pair breaks one operation at one tracker, so every call below meets exactly the failure
    // meant for it.
    record->throwing = {{CRVTracker::Appsflyer, "TrackEvent"}, {CRVTracker::Facebook, "TrackAdRevenueSdk"}};
    EXPECT_NO_THROW(tracking->TrackEvent("fruit_merged", params, CRVTracker::Appsflyer));
    EXPECT_NO_THROW(tracking->TrackAdRevenueSdk("u", params, "n", CRVMediationNetwork::ApplovinMax, "USD", 1,
                                                CRVTracker::Facebook));
    EXPECT_EQ(Errors(), (std::vector<std::string>{Thrown("TrackEvent", "Appsflyer broke in TrackEvent"),
                                                  Thrown("TrackAdRevenueSdk", "Facebook broke in TrackAdRevenueSdk")}));
    // Two calls and two entries: the throwing recorders still noted them, and no other tracker was
    // tried in their place.
    EXPECT_EQ(record->calls.size(), 2u);
}

// ---- Standard events ------------------------------------------------------------------------------------------

TEST_F(TrackingFanOutTest, StandardEventsCarryTheirKeysTypesAndOrderToEveryTracker) {
    struct Case {
        const char* name;
        std::function<void(CRVTrackingManager&)> call;
        // The standard events arrive at the trackers as TrackEvent, so this name is the recorded
        // argument and not the operation.
        std::string event;
        CRVTrackingParams params;  ///< compared with their kinds: an int32 is not an int64 nor a text
    };
    // The numbers within a row differ, such as level 7, play index 3 and lose index 2, so swapped
    // arguments would show. Key order counts too: play_mode is last in level_start but second in
    // level_end. The load time 5000000000 exceeds the int32 maximum of 2147483647 and would be
    // damaged by narrowing, while the short time of 3 must still arrive as an int64.
    const Case cases[] = {
        {"level start", [](CRVTrackingManager& t) { t.DefaultTrackLevelStart(7, 3, 2, "classic"); }, "level_start",
         {{"level", int32_t(7)}, {"play_index", int32_t(3)}, {"lose_index", int32_t(2)}, {"play_mode", "classic"}}},
        {"level end",
         [](CRVTrackingManager& t) { t.DefaultTrackLevelEnd(7, "classic", 3, 2, "hard", 95, CRVResultEnum::Lose); },
         "level_end",
         {{"level", int32_t(7)},
          {"play_mode", "classic"},
          {"play_index", int32_t(3)},
          {"lose_index", int32_t(2)},
          {"difficulty", "hard"},
          {"play_duration", int32_t(95)},
          {"result", "lose"}}},
        {"earn resource", [](CRVTrackingManager& t) { t.DefaultTrackEarnResource("currency", "coin", 40, "merge"); },
         "earn_resource",
         {{"resource_type", "currency"},
          {"resource_name", "coin"},
          {"resource_amount", int32_t(40)},
          {"placement", "merge"}}},
        {"spend resource",
         [](CRVTrackingManager& t) { t.DefaultTrackSpendResource("currency", "coin", 150, "booster", "game_play"); },
         "spend_resource",
         {{"resource_type", "currency"},
          {"resource_name", "coin"},
          {"resource_amount", int32_t(150)},
          {"reason_spend", "booster"},
          {"placement", "game_play"}}},
        {"tutorial action", [](CRVTrackingManager& t) { t.DefaultTrackTutAction("first_drop", 1); }, "tut_action",
         {{"action_name", "first_drop"}, {"action_index", int32_t(1)}}},
        {"loading finish", [](CRVTrackingManager& t) { t.DefaultTrackLoadingFinish("home", true, 5000000000LL); },
         "loading_finish",
         {{"placement", "home"}, {"is_load", true}, {"load_time", int64_t(5000000000LL)}}},
        {"loading finish, short and failed", [](CRVTrackingManager& t) { t.DefaultTrackLoadingFinish("home", false, 3); },
         "loading_finish",
         {{"placement", "home"}, {"is_load", false}, {"load_time", int64_t(3)}}},
    };
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->calls.clear();
        c.call(*tracking);
        // Needed before the indexed loop below, which reads exactly three entries.
        ASSERT_EQ(record->calls.size(), 3u);
        const CRVTracker order[] = {CRVTracker::Firebase, CRVTracker::Appsflyer, CRVTracker::Facebook};
        for (size_t i = 0; i < 3; ++i) {
            const TrackerCall& call = record->calls[i];
            EXPECT_EQ(call.tracker, order[i]);
            EXPECT_EQ(call.operation, "TrackEvent");
            EXPECT_EQ(call.args, std::vector<std::string>{c.event});
            // The map is an ordered list of pairs, so keys, kinds, values and their order must all
            // match; on failure the map is printed as JSON.
            EXPECT_EQ(call.params, c.params) << BoxedParamsJson(call.params);
        }
    }
}

TEST_F(TrackingFanOutTest, TheLevelEndResultTextSetsAQuitApartAndNamesAnUnknownValue) {
    struct Case {
        CRVResultEnum result;
        const char* text;
    };
    // The last two values, 6 and -1, lie outside the named results, one on either side. Both must
    // give a text and not fail, so that the event is still sent.
    const Case cases[] = {
        {CRVResultEnum::Win, "win"},         {CRVResultEnum::Lose, "lose"},
        {CRVResultEnum::Quit, "quit"},       {CRVResultEnum::Exit, "exit"},
        {CRVResultEnum::Skip, "skip"},       {CRVResultEnum::Restart, "restart"},
        {static_cast<CRVResultEnum>(6), "unknown"}, {static_cast<CRVResultEnum>(-1), "unknown"},
    };
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Checked once directly and once through the event below, so that a level end which builds
        // its result text in another way would be noticed.
        EXPECT_EQ(CRVTrackingManager::ResultToString(c.result), c.text);
        record->calls.clear();
        tracking->DefaultTrackLevelEnd(2, "classic", 1, 1, "normal", 30, c.result);
        ASSERT_FALSE(record->calls.empty());
        const Boxed* result = FindBoxed(record->calls[0].params, "result");
        // Ends the test if the key is missing, since the pointer is read on the next line.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, Boxed(c.text));
    }
}

/// Map A of an advertisement record as the analytics and social trackers receive it.
CRVTrackingParams MapA(const std::string& network, const std::string& unit, const std::string& format,
                       double revenue, int level, const std::string& location) {
    // The platform and currency are fixed texts; the remaining values come from the record or the
    // caller. The level must be an int32 and the revenue a double, as the comparison distinguishes
    // kinds.
    return {{"ad_platform", "AppLovin"}, {"ad_source", network}, {"ad_unit_name", unit}, {"ad_format", format},
            {"value", revenue},          {"currency", "USD"},    {"level", int32_t(level)}, {"location", location}};
}

TEST_F(TrackingFanOutTest, AnAdvertisementRecordGoesWithOneMapToAnalyticsAndSocialAndAWiderOneToAttribution) {
    struct Case {
        const char* name;
        CRVAdInfo ad;
        // What the trackers should receive, which differs from the record when a text in it is
        // empty.
        std::string unit, network, placement, format;  ///< as sent
    };
    const Case cases[] = {
        {"a whole record", Ad("inter-unit", "NetA", "revive", "INTER", 0.0125), "inter-unit", "NetA", "revive",
         "INTER"},
        // The record keeps missing texts as empty ones: each is sent as "unknown", and the three calls go.
        {"placement and format missing", Ad("reward-unit", "NetB", "", "", 0.5), "reward-unit", "NetB", "unknown",
         "unknown"},
        {"every text missing", Ad("", "", "", "", 0), "unknown", "unknown", "unknown", "unknown"},
    };
    // Both operations must build the same maps from the same record; only the name recorded at the
    // trackers differs.
    const bool revenueRecords[] = {false, true};
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    for (bool revenueRecord : revenueRecords) {
        const std::string operation = revenueRecord ? "TrackAdRevenueSdk" : "TrackAdImpression";
        for (const Case& c : cases) {
            SCOPED_TRACE(operation + ": " + c.name);
            record->calls.clear();
            log.Clear();
            if (revenueRecord)
                tracking->DefaultTrackAdRevenueSdk(&c.ad, 9, "revive");
            else
                tracking->DefaultTrackAdImpression(&c.ad, 9, "revive");

            // The replacement text is used in the plain arguments as well as in the maps. The
            // second row gives "(reward-unit,NetB,ApplovinMax,USD,0.5)", and the third has
            // "unknown" for both unit and network.
            const std::string args =
                "(" + c.unit + "," + c.network + ",ApplovinMax,USD," + DoubleText(c.ad.Revenue()) + ")";
            // The order is Firebase, Facebook, Appsflyer and not that of a broadcast: the two
            // trackers that share a map come first, then the one with the wider map.
            EXPECT_EQ(record->Names(), (std::vector<std::string>{"Firebase." + operation + args,
                                                                 "Facebook." + operation + args,
                                                                 "Appsflyer." + operation + args}));
            ASSERT_EQ(record->calls.size(), 3u);
            const CRVTrackingParams a = MapA(c.network, c.unit, c.format, c.ad.Revenue(), 9, "revive");
            // The attribution map is the common one with three entries appended, eleven in all.
            // The format and the unit appear twice, under ad_format and ad_type and under
            // ad_unit_name and ad_unit.
            CRVTrackingParams b = a;
            b.push_back({"placement", c.placement});
            b.push_back({"ad_type", c.format});
            b.push_back({"ad_unit", c.unit});
            EXPECT_EQ(record->calls[0].params, a) << BoxedParamsJson(record->calls[0].params);
            EXPECT_EQ(record->calls[1].params, a) << BoxedParamsJson(record->calls[1].params);
            EXPECT_EQ(record->calls[2].params, b) << BoxedParamsJson(record->calls[2].params);
            // Replacing an empty text is not logged, and a revenue of 0 is sent like any other;
            // neither counts as refused input.
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST_F(TrackingFanOutTest, StandardAdvertisementEventsWarnOncePerAbsentTrackerAndStillReachThePresentOnes) {
    struct Case {
        const char* name;
        TrackerConfig config;
        // In sending order; `absent` below follows the same order, which is why Facebook stands
        // before Appsflyer in it.
        std::vector<std::string> reached;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"analytics alone", {"", "", ""}, {"Firebase"}, {"Facebook", "Appsflyer"}},
        {"no social", {kAttributionKey, kAttributionApp, ""}, {"Firebase", "Appsflyer"}, {"Facebook"}},
        {"no attribution", {"", "", kSocialApp}, {"Firebase", "Facebook"}, {"Appsflyer"}},
    };
    const CRVAdInfo ad = Ad("inter-unit", "NetA", "revive", "INTER", 0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The configuration is read only in Init, so each row needs a new instance, and with it
        // new recorders.
        CRVTrackingManager::ResetInstance();
        record = InstallRecordingTrackers();
        WriteConfig(ConfigText(c.config));
        std::shared_ptr<CRVTrackingManager> tracking = Ready();
        tracking->DefaultTrackAdImpression(&ad, 1, "revive");
        tracking->DefaultTrackAdRevenueSdk(&ad, 1, "revive");
        std::vector<std::string> reached, warnings;
        for (const TrackerCall& call : record->calls) reached.push_back(Corvane::ToString(call.tracker));
        std::vector<std::string> expected;
        // Builds the expectation for both operations in call order. "analytics alone" gives two
        // deliveries to Firebase and four warnings: Facebook and Appsflyer for the impression,
        // then the same two for the revenue.
        for (const char* operation : {"TrackAdImpression", "TrackAdRevenueSdk"}) {
            expected.insert(expected.end(), c.reached.begin(), c.reached.end());
            for (const std::string& t : c.absent) warnings.push_back(Absent(t, operation));
        }
        EXPECT_EQ(reached, expected);
        EXPECT_EQ(Warnings(), warnings);
    }
}

TEST_F(TrackingFanOutTest, ATrackerThatThrowsOnAnAdvertisementRecordKeepsNoneOfTheLaterTargetsFromIt) {
    const CRVAdInfo ad = Ad("inter-unit", "NetA", "revive", "INTER", 0.02);
    std::shared_ptr<CRVTrackingManager> tracking = Ready();
    // The first two of the three targets fail, so the attribution tracker is reached only if each
    // failure is caught on its own.
    record->throwing = {{CRVTracker::Firebase, "TrackAdImpression"}, {CRVTracker::Facebook, "TrackAdImpression"}};
    EXPECT_NO_THROW(tracking->DefaultTrackAdImpression(&ad, 1, "revive"));
    std::vector<std::string> reached;
    for (const TrackerCall& call : record->calls) reached.push_back(Corvane::ToString(call.tracker));
    EXPECT_EQ(reached, (std::vector<std::string>{"Firebase", "Facebook", "Appsflyer"}));
    // One error per failed target, in sending order. The operation named is the targeted
    // TrackAdImpression and not the default one the test called.
    EXPECT_EQ(Errors(), (std::vector<std::string>{Thrown("TrackAdImpression", "Firebase broke in TrackAdImpression"),
                                                  Thrown("TrackAdImpression", "Facebook broke in TrackAdImpression")}));
}

// ---- Reset ------------------------------------------------------------------------------------------------------

TEST_F(TrackingFanOutTest, AResetStopsEveryTrackerAndTheNextInstanceStartsUninitialisedWithTheRealAdapters) {
    // Held across the reset, which shows that trackers are stopped by the reset itself and not by
    // the destruction of the instance; it also keeps the address from being reused for the new
    // one.
    std::shared_ptr<CRVTrackingManager> old = Ready();
    // Breaks the first tracker, so the stop has to continue past a failure and the reset must not
    // throw.
    record->throwing = {{CRVTracker::Firebase, "StopTrack"}};
    EXPECT_NO_THROW(CRVTrackingManager::ResetInstance());
    EXPECT_EQ(record->Names(), (std::vector<std::string>{"Firebase.StopTrack()", "Appsflyer.StopTrack()",
                                                         "Facebook.StopTrack()"}));
    // Even while the fan-out is being reset, the failure is logged in the same form as in any
    // other broadcast.
    EXPECT_EQ(Errors(), std::vector<std::string>{Thrown("StopTrack", "Firebase broke in StopTrack")});

    std::shared_ptr<CRVTrackingManager> fresh = CRVTrackingManager::SharedInstance();
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->IsInitialized());
    // Trackers are made in Init, so a new instance has none and takes over none from the old one.
    EXPECT_TRUE(fresh->Trackers().empty());
    // The test factory went with the reset: this Init makes the real adapters.
    record->calls.clear();
    fresh->Init(false);
    // Recorders would have noted their Init here, so an empty record shows that none were made;
    // the cast below confirms the real type.
    EXPECT_TRUE(record->calls.empty());
    EXPECT_NE(std::dynamic_pointer_cast<Corvane::CRVFirebaseTrackingManager>(fresh->Tracker(CRVTracker::Firebase)),
              nullptr);
}

}  // namespace
}  // namespace trackingtest
