// The three trackers' advertisement impressions and revenue records: the duplicate filter on real time
// (whatever the time scale), the attribution back-end's network and mediation names, and the revenue
// record's added keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "tests/sdk/tracking/TrackerTestSupport.h"

namespace {

using namespace TrackerTest;
using Corvane::CRVMediationNetwork;
using Corvane::CRVTrackingParams;
using Corvane::CRVTrackingProtocol;

/// One tracker kind: how to make it ready, its tag, and how many impressions / revenue records its
/// back-end received.
struct TrackerKind {
    // Doubles as the generated test's suffix and as the key Ready() compares, so a renamed entry
    // needs the same change there.
    const char* name;
    // The bracketed prefix of the tracker's log lines, from which DuplicateLine builds the
    // expected warning.
    const char* tag;
    /// The network name the tracker puts in its impression keys for "AppLovin".
    const char* keyNetwork;
    // Counts what the simulator has recorded at the moment of the call, so a test calls it again
    // after each step instead of keeping the number.
    std::function<size_t()> impressions;
    std::function<size_t()> revenues;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the kind's name in place
// of the raw bytes of the struct.
void PrintTo(const TrackerKind& k, std::ostream* os) {
    *os << k.name;
}

// The comparison yields 0 or 1, which is added to the count.
size_t AnalyticsEvents(const std::string& name) {
    size_t n = 0;
    for (const AnalyticsCall& e : Analytics::Events())
        n += e.name == name;
    return n;
}

// Social::Calls() mixes several operations, so the operation is tested first and the first
// argument is read only for a LogAppEvent call. The at() would throw if such a call had no
// arguments.
size_t SocialEvents(const std::string& name) {
    size_t n = 0;
    for (const VendorCall& c : Social::Calls())
        n += c.operation == "LogAppEvent" && c.arguments.at(0) == name;
    return n;
}

// AttributionCalls has already selected the SendEvent calls, so only the event name in the first
// argument is left to compare.
size_t AttributionEvents(const std::string& name) {
    size_t n = 0;
    for (const VendorCall& c : AttributionCalls("SendEvent"))
        n += c.arguments.at(0) == name;
    return n;
}

// The back-ends record an impression differently: analytics and social as a named event,
// attribution as a LogAdRevenue call, hence its different counter. Revenue records are the event
// ad_revenue_sdk in all three. The attribution entry's key network is lower-case because that
// tracker converts the name before it builds the key.
const std::vector<TrackerKind> kKinds{
    {"Analytics", "[Firebase]", "AppLovin", [] { return AnalyticsEvents("ad_impression"); },
     [] { return AnalyticsEvents("ad_revenue_sdk"); }},
    {"Attribution", "[AppsFlyer]", "applovin", [] { return AttributionCalls("LogAdRevenue").size(); },
     [] { return AttributionEvents("ad_revenue_sdk"); }},
    {"Social", "[Facebook]", "AppLovin", [] { return SocialEvents("AdImpression"); },
     [] { return SocialEvents("ad_revenue_sdk"); }},
};

// Runs each test once per entry of kKinds. The helpers hide which tracker is in use, so a test
// speaks only of impressions, revenue records and the expected warning.
class AdFilterTest : public TrackerFixture, public ::testing::WithParamInterface<TrackerKind> {
protected:
    // Any name other than the first two falls through to the Facebook tracker, so a new kind in
    // kKinds needs its own branch here.
    std::shared_ptr<CRVTrackingProtocol> Ready() {
        const std::string name = GetParam().name;
        if (name == "Analytics") return ReadyFirebase();
        if (name == "Attribution") return ReadyAppsflyer();
        return ReadyFacebook();
    }
    // Everything but the unit is fixed, so two impressions differ in their filter key only when
    // their units differ. The tracker gets "AppLovin" as written here and may convert it, which is
    // what keyNetwork records.
    static void Impression(CRVTrackingProtocol& tracker, const std::string& unit = "inter-1") {
        tracker.TrackAdImpression(unit, {{"value", 0.0125}}, "AppLovin", CRVMediationNetwork::ApplovinMax,
                                  "USD", 0.0125);
    }
    // Takes the same values as Impression. The operation name in the key is what keeps a revenue
    // record from counting as a repeat of an impression of the same unit.
    static void Revenue(CRVTrackingProtocol& tracker, const std::string& unit = "inter-1") {
        tracker.TrackAdRevenueSdk(unit, {{"value", 0.0125}}, "AppLovin", CRVMediationNetwork::ApplovinMax,
                                  "USD", 0.0125);
    }
    // For the attribution kind and the default unit this gives "Corvane | [AppsFlyer] - Impression
    // trùng lặp: TrackAdImpression:applovin:inter-1".
    std::string DuplicateLine(const std::string& operation, const std::string& unit = "inter-1") const {
        return std::string("Corvane | ") + GetParam().tag + " - Impression trùng lặp: " + operation + ":" +
               GetParam().keyNetwork + ":" + unit;
    }
};

// Timeline: both records are accepted at 0 s, refused at 0.5 s and accepted again at 1.5 s, which
// takes each counter from 1 to 2.
TEST_P(AdFilterTest, ARepeatHalfASecondLaterIsDroppedWithOneWarningOneAndAHalfLaterGoesThrough) {
    auto tracker = Ready();
    // The warnings are compared as a whole list below, so lines logged while the tracker was made
    // ready must not be in it.
    log.Clear();
    Impression(*tracker);
    // Accepted although the impression just before it has the same unit and network, because the
    // operation is part of the key.
    Revenue(*tracker);
    RunSeconds(0.5);
    Impression(*tracker);
    Revenue(*tracker);
    EXPECT_EQ(GetParam().impressions(), 1u);
    EXPECT_EQ(GetParam().revenues(), 1u);
    // The order matters: the impression was repeated before the revenue record, so its warning
    // comes first.
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{DuplicateLine("TrackAdImpression"),
                                                                      DuplicateLine("TrackAdRevenueSdk")}));
    // 1.5 s after the first accepted one (the dropped repeat did not restart the cooldown).
    RunSeconds(1.0);
    Impression(*tracker);
    Revenue(*tracker);
    EXPECT_EQ(GetParam().impressions(), 2u);
    EXPECT_EQ(GetParam().revenues(), 2u);
    // Another unit is another key.
    Impression(*tracker, "inter-2");
    EXPECT_EQ(GetParam().impressions(), 3u);
    // Still the two warnings from the repeats at 0.5 s, so none of the accepted calls after them
    // logged one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// With the time scale at 0 the game clock would show a gap of zero for every repeat. The third
// impression can go through only if the filter measures the 1.5 s that passed in real time.
TEST_P(AdFilterTest, RealTimeJudgesRepeatsWhileTheGameClockStandsStill) {
    auto tracker = Ready();
    Time::SetTimeScale(0);
    const float gameTime = Time::time();
    Impression(*tracker);
    RunSeconds(0.5);
    Impression(*tracker);
    EXPECT_EQ(GetParam().impressions(), 1u);
    RunSeconds(1.0);
    // Exact comparison of floats is right here, because a stopped clock must return the very same
    // value and not just a close one.
    EXPECT_EQ(Time::time(), gameTime);
    Impression(*tracker);
    EXPECT_EQ(GetParam().impressions(), 2u);
    // The time scale is global engine state, so it is put back once the checks are done.
    Time::SetTimeScale(1);
}

// No time is run between the calls, so unit-0 gets through a second time because its key was
// pushed out and not because its cooldown ended. The loop sends 101 units, one more than the
// filter holds.
TEST_P(AdFilterTest, OnlyTheHundredNewestKeysAreRemembered) {
    auto tracker = Ready();
    for (int i = 0; i <= 100; ++i)
        Impression(*tracker, "unit-" + std::to_string(i));
    EXPECT_EQ(GetParam().impressions(), 101u);
    // The oldest key was pushed out and goes through again; a newer one is still a duplicate.
    Impression(*tracker, "unit-0");
    Impression(*tracker, "unit-100");
    // 101 from the loop plus the repeated unit-0; the repeated unit-100 was refused and adds
    // nothing.
    EXPECT_EQ(GetParam().impressions(), 102u);
    // The log was not cleared after Ready(), so the count is narrowed to the duplicate warning's
    // own text.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Impression trùng lặp"), 1);
}

INSTANTIATE_TEST_SUITE_P(Trackers, AdFilterTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<TrackerKind>& info) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix, and it must be unique within the suite.
                             return std::string(info.param.name);
                         });

// One network name as the game passes it and as the attribution SDK must receive it.
struct NetworkCase {
    const char* received;
    const char* sent;
};

void PrintTo(const NetworkCase& c, std::ostream* os) {
    *os << c.received;
}

// A fresh fixture per name, so the call counts of one case start without those of another.
class NetworkNameTest : public TrackerFixture, public ::testing::WithParamInterface<NetworkCase> {};

// The converted name shows up in three places: the first argument of the impression's LogAdRevenue
// call, the "monetization" entry of the revenue record's event, and the logged impression key.
TEST_P(NetworkNameTest, TheAttributionBackEndGetsItsOwnNetworkNameInImpressionsAndRevenueRecords) {
    auto appsflyer = ReadyAppsflyer();
    appsflyer->TrackAdImpression("unit", {}, GetParam().received, CRVMediationNetwork::ApplovinMax, "USD",
                                 0.5);
    // Same unit and network as the impression above with no time between them, yet not a
    // duplicate, since this key starts with TrackAdRevenueSdk.
    appsflyer->TrackAdRevenueSdk("unit", {}, GetParam().received, CRVMediationNetwork::ApplovinMax, "USD",
                                 0.5);
    const std::vector<VendorCall> revenue = AttributionCalls("LogAdRevenue");
    // An assertion and not an expectation, because the next line indexes the first element and
    // would read past the end of an empty list.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].arguments[0], GetParam().sent);
    const std::vector<VendorCall> sent = AttributionCalls("SendEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(TextMap(sent[0].arguments[1]).at("monetization"), GetParam().sent);
    // The key is built from the converted name: "facebook" is logged as
    // TrackAdImpression:meta_audience_network:unit.
    EXPECT_TRUE(log.Contains(std::string("ImpressionKey: TrackAdImpression:") + GetParam().sent + ":unit"));
}

// Several names can lead to one result: "applovin" and "applovin_network" both become
// "applovinmax". A name without a mapping is passed on in lower case, spaces included, as
// "Simulated Network" shows.
INSTANTIATE_TEST_SUITE_P(
    Names, NetworkNameTest,
    ::testing::Values(NetworkCase{"inmobi", "inmobi"}, NetworkCase{"digital turbine", "digitalturbine"},
                      NetworkCase{"vungle", "vungle"}, NetworkCase{"liftoff", "liftoff"},
                      NetworkCase{"amazon publisher services", "amazon"},
                      NetworkCase{"chartboost", "chartboost"},
                      NetworkCase{"facebook", "meta_audience_network"}, NetworkCase{"yahoo", "yahoo"},
                      NetworkCase{"applovin_network", "applovinmax"},
                      NetworkCase{"google admob", "googleadmob"}, NetworkCase{"ironsource", "ironsource"},
                      NetworkCase{"applovin", "applovinmax"}, NetworkCase{"pangle", "pangle"},
                      NetworkCase{"mintegral", "mintegral"}, NetworkCase{"unity", "unityads"},
                      NetworkCase{"smaato", "smaato"}, NetworkCase{"adcolony", "adcolony"},
                      // Compared exactly: another letter case is not mapped, only lower-cased.
                      NetworkCase{"AppLovin", "applovin"}, NetworkCase{"Google AdMob", "google admob"},
                      NetworkCase{"Simulated Network", "simulated network"}),
    [](const ::testing::TestParamInfo<NetworkCase>& info) {
        // Turns the received name into a valid test suffix, so "digital turbine" becomes
        // digital_turbine. Letter case is kept, which is what keeps the "applovin" and "AppLovin"
        // cases from getting the same suffix. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (char ch : std::string(info.param.received))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

struct MediationCase {
    const char* name;
    // May hold a number that none of the named values stands for, as the cases Zero and Fifteen do
    // through a cast.
    CRVMediationNetwork received;
    const char* sent;
};

void PrintTo(const MediationCase& c, std::ostream* os) {
    *os << c.name;
}

class MediationNameTest : public TrackerFixture, public ::testing::WithParamInterface<MediationCase> {};

// The mediation is the second argument of the impression's call and the "mediation" entry of the
// revenue record's event, both as text.
TEST_P(MediationNameTest, TheAttributionBackEndGetsTheSameMediationOrApplovinMaxForOneItLacks) {
    auto appsflyer = ReadyAppsflyer();
    appsflyer->TrackAdImpression("unit", {}, "pangle", GetParam().received, "USD", 0.5);
    appsflyer->TrackAdRevenueSdk("unit", {}, "pangle", GetParam().received, "USD", 0.5);
    ASSERT_EQ(AttributionCalls("LogAdRevenue").size(), 1u);
    EXPECT_EQ(AttributionCalls("LogAdRevenue")[0].arguments[1], GetParam().sent);
    ASSERT_EQ(AttributionCalls("SendEvent").size(), 1u);
    EXPECT_EQ(TextMap(AttributionCalls("SendEvent")[0].arguments[1]).at("mediation"), GetParam().sent);
    // The line breaks on both sides make the whole line match, so a longer name that merely starts
    // with the expected one would fail.
    EXPECT_TRUE(log.Contains(LogEscape(std::string("\nMediation: ") + GetParam().sent + "\n")));
}

// Zero and Fifteen cover the fallback to ApplovinMax; the other values must come out under their
// own names.
INSTANTIATE_TEST_SUITE_P(
    Values, MediationNameTest,
    ::testing::Values(MediationCase{"Zero", static_cast<CRVMediationNetwork>(0), "ApplovinMax"},
                      MediationCase{"GoogleAdMob", CRVMediationNetwork::GoogleAdMob, "GoogleAdMob"},
                      MediationCase{"Unity", CRVMediationNetwork::Unity, "Unity"},
                      MediationCase{"DirectMonetization", CRVMediationNetwork::DirectMonetization,
                                    "DirectMonetization"},
                      MediationCase{"Fifteen", static_cast<CRVMediationNetwork>(15), "ApplovinMax"}),
    [](const ::testing::TestParamInfo<MediationCase>& info) { return std::string(info.param.name); });

// The attribution and social trackers overwrite or add revenue, currency, monetization and
// mediation from the call's arguments. Here revenue 1 becomes 0.0125 and VND becomes USD, while
// level stays 3.
TEST_F(TrackerFixture, RevenueRecordsReplaceTheFourKeysInACopyAndTheAnalyticsOneSendsTheMapAsItIs) {
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    // Its revenue and currency deliberately differ from the arguments passed below, so each
    // back-end's record shows which of the two it used. The three trackers share this one map.
    const CRVTrackingParams params{{"revenue", 1}, {"level", 3}, {"currency", "VND"}};
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->TrackAdRevenueSdk("rewarded-1", params, "AppLovin", CRVMediationNetwork::Unity, "USD",
                                   0.0125);

    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "ad_revenue_sdk");
    // Analytics still has revenue 1 and VND and no monetization or mediation entry: the call's
    // arguments do not reach its parameters.
    EXPECT_EQ(Analytics::Events()[0].parameters,
              (std::vector<AnalyticsParameter>{
                  {"revenue", int64_t{1}}, {"level", int64_t{3}}, {"currency", "VND"}}));

    ASSERT_EQ(AttributionCalls("SendEvent").size(), 1u);
    EXPECT_EQ(AttributionCalls("SendEvent")[0].arguments[0], "ad_revenue_sdk");
    // The map compares by key, so this checks the contents only; the social and log texts below
    // also fix the order.
    EXPECT_EQ(TextMap(AttributionCalls("SendEvent")[0].arguments[1]),
              (std::map<std::string, std::string>{{"revenue", "0.0125"},
                                                  {"level", "3"},
                                                  {"currency", "USD"},
                                                  {"monetization", "applovin"},
                                                  {"mediation", "Unity"}}));
    // Replaced keys keep their place and the added ones follow at the end. The network stays
    // "AppLovin" here, while the attribution record above has "applovin". The "none" in the middle
    // means the event carries no value of its own.
    EXPECT_EQ(SocialAppEvents(),
              std::vector<std::string>{"ad_revenue_sdk | none | {revenue: 0.0125, level: 3, currency: USD, "
                                       "monetization: AppLovin, mediation: Unity}"});
    // The caller's map is not touched.
    EXPECT_EQ(params, (CRVTrackingParams{{"revenue", 1}, {"level", 3}, {"currency", "VND"}}));
    // The log shows revenue and level as JSON numbers, although the attribution SDK receives them
    // as text.
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "[AppsFlyer] - Track Ad Revenue SDK: Event params: "
                        "{\"revenue\":0.0125,\"level\":3,\"currency\":\"USD\","
                        "\"monetization\":\"applovin\",\"mediation\":\"Unity\"}"),
              1);
}

// One call per tracker with the same map. Unlike a revenue record, an impression adds no keys to
// the map; the revenue, where it is sent, travels beside it.
TEST_F(TrackerFixture, ImpressionsReachEachBackEndInItsOwnForm) {
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    log.Clear();
    const CRVTrackingParams params{{"ad_format", "INTER"}, {"value", 0.0125}, {"level", 4}};
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->TrackAdImpression("inter-1", params, "AppLovin", CRVMediationNetwork::ApplovinMax, "USD",
                                   0.0125);

    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "ad_impression");
    // Values keep their types here: the integer 4 arrives as a 64-bit integer and 0.0125 as a
    // floating-point number.
    EXPECT_EQ(
        Analytics::Events()[0].parameters,
        (std::vector<AnalyticsParameter>{{"ad_format", "INTER"}, {"value", 0.0125}, {"level", int64_t{4}}}));
    // The arguments are recorded as text in the order network, mediation, currency, revenue, extra
    // parameters.
    const std::vector<VendorCall> revenue = AttributionCalls("LogAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].arguments[0], "applovin");
    EXPECT_EQ(revenue[0].arguments[1], "ApplovinMax");
    EXPECT_EQ(revenue[0].arguments[2], "USD");
    EXPECT_EQ(revenue[0].arguments[3], "0.0125");
    EXPECT_EQ(
        TextMap(revenue[0].arguments[4]),
        (std::map<std::string, std::string>{{"ad_format", "INTER"}, {"value", "0.0125"}, {"level", "4"}}));
    // An impression reaches this back-end as a LogAdRevenue call alone; an event beside it would
    // report the same impression twice.
    EXPECT_TRUE(AttributionCalls("SendEvent").empty());
    // The middle field is the event's value, which the social back-end gets from the revenue
    // argument.
    EXPECT_EQ(SocialAppEvents(), std::vector<std::string>{
                                     "AdImpression | 0.0125 | {ad_format: INTER, value: 0.0125, level: 4}"});
    // Shared by the Firebase and Facebook lines, which keep the network name as received. The
    // AppsFlyer line below spells out its own details because both its Monetization and its key
    // have the converted name.
    const std::string details =
        "\nMonetization: AppLovin\nMediation: ApplovinMax\nCurrency: USD\nRevenue: 0.0125"
        "\nImpressionKey: TrackAdImpression:AppLovin:inter-1";
    const std::string json = R"({"ad_format":"INTER","value":0.0125,"level":4})";
    EXPECT_EQ(
        log.Count(LogLevel::Info,
                  LogEscape("Corvane | [Firebase] - Track Ad Impression: Event params: " + json + details)),
        1);
    EXPECT_EQ(
        log.Count(LogLevel::Info,
                  LogEscape("Corvane | [Facebook] - Track Ad Impression: Event params: " + json + details)),
        1);
    EXPECT_EQ(log.Count(LogLevel::Info,
                        LogEscape("Corvane | [AppsFlyer] - Track Ad Impression: Event params: " + json +
                                  "\nMonetization: applovin\nMediation: ApplovinMax\nCurrency: USD\nRevenue: "
                                  "0.0125\nImpressionKey: TrackAdImpression:applovin:inter-1")),
              1);
}

}  // namespace
