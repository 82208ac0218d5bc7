// The three trackers' events and user data: how each back-end receives every kind of parameter (under a
// comma-decimal locale), the analytics back-end's 40-unit name limit, what the user id and properties
// reach, and the exact warning of every refused call.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sdk/tracking/TrackerTestSupport.h"
#include "tests/support/CommaDecimalLocale.h"

namespace {

using namespace TrackerTest;
using Corvane::CRVMediationNetwork;
using Corvane::CRVTrackingParams;
using Corvane::CRVTrackingProtocol;

// One parameter value and the form it must have in each back-end. The columns differ because
// analytics keeps numbers typed while the other two are compared as text.
struct TypingCase {
    const char* name;
    Boxed value;
    AnalyticsParameter::Value analytics;  ///< the analytics back-end's typed parameter
    std::string attribution;              ///< the attribution back-end's text
    std::string social;                   ///< the social back-end's recorded text (a missing value: "null")
};

// Prints the case name, so a failure does not dump the bytes of the boxed value.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs each case with a locale that writes decimals with a comma, so number formatting that
// follows the locale would show up as a wrong text.
class TypingTest : public TrackerFixture, public ::testing::WithParamInterface<TypingCase> {
protected:
    void SetUp() override {
        TrackerFixture::SetUp();
        // Starts after the base set-up and ends before the base tear-down, so the changed locale
        // covers the test body but not the engine's own start and stop.
        _locale.emplace();
    }
    void TearDown() override {
        // Ended explicitly, because the member itself would be destroyed only after TearDown had
        // finished.
        _locale.reset();
        TrackerFixture::TearDown();
    }

private:
    // Optional, so that the locale's lifetime follows SetUp and TearDown instead of the fixture's
    // construction.
    std::optional<CommaDecimalLocale> _locale;
};

TEST_P(TypingTest, EachBackEndGetsTheValueInItsOwnFormWhateverTheLocale) {
    const TypingCase& c = GetParam();
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    // The tested value sits between two plain parameters, which shows that it neither disturbs its
    // neighbours nor changes their order.
    const CRVTrackingParams params{{"first", "a"}, {"value", c.value}, {"last", 1}};
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->TrackEvent("level_start", params);

    const std::vector<AnalyticsCall> events = Analytics::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_start");
    // Must stop the test on a wrong count, since the lines below index all three parameters.
    ASSERT_EQ(events[0].parameters.size(), 3u);
    EXPECT_EQ(events[0].parameters[0], AnalyticsParameter("first", "a"));
    EXPECT_EQ(events[0].parameters[1].name, "value");
    EXPECT_EQ(events[0].parameters[1].value, c.analytics);
    // A plain int is widened to 64 bits for analytics.
    EXPECT_EQ(events[0].parameters[2], AnalyticsParameter("last", int64_t{1}));

    const std::vector<VendorCall> sent = AttributionCalls("SendEvent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].arguments[0], "level_start");
    EXPECT_EQ(TextMap(sent[0].arguments[1]),
              (std::map<std::string, std::string>{{"first", "a"}, {"value", c.attribution}, {"last", "1"}}));

    EXPECT_EQ(SocialAppEvents(),
              std::vector<std::string>{"level_start | none | {first: a, value: " + c.social + ", last: 1}"});
    // No kind of value may cause a warning, not even the missing one.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would end
// in 992. The float 0.01f reaches analytics widened, as 0.009999999776482582, but is written as
// "0.01" elsewhere. 1234567.25 shows that text keeps its point and all its digits. Booleans and
// the enumeration go to analytics as text, and a missing value becomes an empty text there and in
// attribution but "null" in the social record.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TypingTest,
    ::testing::Values(TypingCase{"Text", "classic", std::string("classic"), "classic", "classic"},
                      TypingCase{"True", true, std::string("True"), "True", "True"},
                      TypingCase{"False", false, std::string("False"), "False", "False"},
                      TypingCase{"Int32", 5, int64_t{5}, "5", "5"},
                      TypingCase{"NegativeInt32", -1234567, int64_t{-1234567}, "-1234567", "-1234567"},
                      TypingCase{"Int64", int64_t{9007199254740993}, int64_t{9007199254740993},
                                 "9007199254740993", "9007199254740993"},
                      TypingCase{"Float", 0.01f, 0.009999999776482582, "0.01", "0.01"},
                      TypingCase{"Double", 0.5, 0.5, "0.5", "0.5"},
                      TypingCase{"LargeDouble", 1234567.25, 1234567.25, "1234567.25", "1234567.25"},
                      TypingCase{"Enumeration", CRVMediationNetwork::ApplovinMax, std::string("ApplovinMax"),
                                 "ApplovinMax", "ApplovinMax"},
                      TypingCase{"Missing", Boxed(), std::string(""), "", "null"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// An event name and its form after the analytics limit; when both are equal, the test expects no
// warning.
struct NameCase {
    const char* name;
    std::string eventName;
    std::string analyticsName;  ///< what the analytics back-end gets; the others get the name whole
};

/// `count` times `piece`.
std::string Repeat(const std::string& piece, int count) {
    // A count of zero or less leaves the result empty.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs one event name per case through all three trackers.
class EventNameTest : public TrackerFixture, public ::testing::WithParamInterface<NameCase> {};

// The limit counts UTF-16 units and not bytes or characters, so the cases mix one-byte letters,
// multi-byte letters and surrogate pairs.
TEST_P(EventNameTest, OnlyTheAnalyticsBackEndCutsANameToFortyUtf16UnitsWithOneWarning) {
    const NameCase& c = GetParam();
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    // The warnings are compared as a whole below, so anything logged while the trackers became
    // ready has to go first.
    log.Clear();
    firebase->TrackEvent(c.eventName, {});
    appsflyer->TrackEvent(c.eventName, {});
    facebook->TrackEvent(c.eventName, {});

    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, c.analyticsName);
    ASSERT_EQ(AttributionCalls("SendEvent").size(), 1u);
    // The attribution and social back-ends must receive the name uncut, however long it is.
    EXPECT_EQ(AttributionCalls("SendEvent")[0].arguments[0], c.eventName);
    EXPECT_EQ(SocialAppEvents(), std::vector<std::string>{c.eventName + " | none | {}"});
    // Whether a cut is expected follows from the case itself, so a case needs no separate flag for
    // the warning.
    if (c.analyticsName == c.eventName) {
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    } else {
        // Comparing the whole list also proves that the other two trackers logged no warning for
        // the same name. The message contains a line break, hence LogEscape.
        EXPECT_EQ(log.Lines(LogLevel::Warning),
                  std::vector<std::string>{LogEscape(
                      "Corvane | [Firebase] - Event name vượt quá 40 ký tự: Old event name: " + c.eventName +
                      "\nNew event name: " + c.analyticsName)});
    }
}

// "sự_kiện" is 7 units, so five of them make 35. "_ở_đó" adds 5 and just fits at 40, while
// "_ở_đây_rồi" adds 10 and is cut after its fifth unit. After 39 letters the two-unit character
// would end at 41, so it is dropped whole and 39 units remain. After 38 it ends at exactly 40 and
// only the "c" goes. That "c" is a separate literal because it is a hex digit and would otherwise
// be read as part of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Names, EventNameTest,
    ::testing::Values(
        NameCase{"FortyLetters", Repeat("a", 40), Repeat("a", 40)},
        NameCase{"FortyOneLetters", Repeat("a", 41), Repeat("a", 40)},
        // Vietnamese letters are one UTF-16 unit each but two or three bytes.
        NameCase{"FortyVietnameseLetters", Repeat("sự_kiện", 5) + "_ở_đó", Repeat("sự_kiện", 5) + "_ở_đó"},
        NameCase{"FortyFiveVietnameseLetters", Repeat("sự_kiện", 5) + "_ở_đây_rồi",
                 Repeat("sự_kiện", 5) + "_ở_đâ"},
        // A character outside the basic plane is two units and is not split.
        NameCase{"SurrogatePairAtTheLimit", Repeat("b", 39) + "\xF0\x9F\x8D\x92", Repeat("b", 39)},
        NameCase{"SurrogatePairBeforeTheLimit", Repeat("b", 38) + "\xF0\x9F\x8D\x92" + "c",
                 Repeat("b", 38) + "\xF0\x9F\x8D\x92"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(TrackerFixture, UserIdAndPropertiesReachTheAnalyticsAndAttributionBackEndsButNotTheSocialOne) {
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    // Making the Facebook tracker ready may already have recorded calls, so the test compares
    // against this count and not against zero.
    const size_t socialCalls = Social::Calls().size();
    log.Clear();
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook}) {
        tracker->SaveUserId("player-42");
        // The level is a number here but reaches both back-ends as the text "7", under
        // current_level; the mode goes under current_mode.
        tracker->SaveUserProperty(7, "classic");
    }
    EXPECT_EQ(Analytics::UserId(), "player-42");
    EXPECT_EQ(Analytics::UserProperties(), (std::vector<std::pair<std::string, std::string>>{
                                               {"current_level", "7"}, {"current_mode", "classic"}}));
    EXPECT_EQ(Attribution::CustomerUserId(), "player-42");
    EXPECT_EQ(Attribution::AdditionalData(),
              (AttributionParams{{"current_level", "7"}, {"current_mode", "classic"}}));
    // The social tracker accepts both calls without passing anything to its SDK.
    EXPECT_EQ(Social::Calls().size(), socialCalls);
    // The success lines are the same for the three trackers, including the social one that sends
    // nothing, so the log alone does not show what reached a back-end.
    for (const char* tag : {"[Firebase]", "[AppsFlyer]", "[Facebook]"}) {
        EXPECT_EQ(log.Count(LogLevel::Info, std::string("Corvane | ") + tag + " - Đã lưu userId: player-42"),
                  1)
            << tag;
        EXPECT_EQ(log.Count(LogLevel::Info, std::string(tag) + " - Đã lưu user property: current_level: 7"),
                  1)
            << tag;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Each operation runs on all three trackers before the next one starts, and the attribution
// simulator's state is checked after each round.
TEST_F(TrackerFixture, TheAttributionTrackerStartsAndStopsItsSdksTrackingTheOthersOnlyLog) {
    auto firebase = ReadyFirebase();
    auto appsflyer = ReadyAppsflyer();
    auto facebook = ReadyFacebook();
    log.Clear();
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->StartTrack();
    EXPECT_TRUE(Attribution::IsTracking());
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->PauseTrack();
    // Pausing is not supported by any of the three, so the attribution SDK goes on tracking until
    // StopTrack.
    EXPECT_TRUE(Attribution::IsTracking());
    for (const std::shared_ptr<CRVTrackingProtocol>& tracker :
         std::vector<std::shared_ptr<CRVTrackingProtocol>>{firebase, appsflyer, facebook})
        tracker->StopTrack();
    EXPECT_FALSE(Attribution::IsTracking());
    // Exactly one StopSDK call, from StopTrack; a second one would mean that PauseTrack had
    // reached the SDK as well.
    ASSERT_EQ(AttributionCalls("StopSDK").size(), 1u);
    EXPECT_EQ(AttributionCalls("StopSDK")[0].arguments, std::vector<std::string>{"True"});
    // Grouped by operation and not by tracker, following the three loops above. Only the AppsFlyer
    // stop line lacks the "not supported" ending, because that tracker really stops its SDK.
    const std::vector<std::string> expected{
        "Corvane | [Firebase] - Bắt đầu tracking",
        "Corvane | [AppsFlyer] - Bắt đầu tracking",
        "Corvane | [Facebook] - Bắt đầu tracking",
        "Corvane | [Firebase] - Tạm dừng tracking: Không hỗ trợ trực tiếp",
        "Corvane | [AppsFlyer] - Tạm dừng tracking: Không hỗ trợ trực tiếp",
        "Corvane | [Facebook] - Tạm dừng tracking: Không hỗ trợ trực tiếp",
        "Corvane | [Firebase] - Dừng tracking: Không hỗ trợ trực tiếp",
        "Corvane | [AppsFlyer] - Dừng tracking",
        "Corvane | [Facebook] - Dừng tracking: Không hỗ trợ trực tiếp",
    };
    // Keeps only the lines with the word "tracking", so other information lines do not break the
    // exact comparison.
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines(LogLevel::Info))
        if (line.find("tracking") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}

// One call that must be refused, with the state it is made in and the warning it must give.
struct RefusalCase {
    const char* name;
    // False tests the check for readiness; true gets past it, so that the check of the arguments
    // is what refuses the call.
    bool ready;  ///< whether the tracker is ready when called
    // Takes the common interface, so one lambda serves all three trackers.
    std::function<void(CRVTrackingProtocol&)> call;
    // Common to the three trackers; the test puts each one's tag in front.
    const char* warning;  ///< after the tag and " - "
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusalTest : public TrackerFixture, public ::testing::WithParamInterface<RefusalCase> {};

// Makes the same call on every tracker and then compares the complete list of warnings, so a
// missing, doubled or differently worded one fails.
TEST_P(RefusalTest, EachTrackerRefusesWithOneExactWarningAndSendsNothing) {
    const RefusalCase& c = GetParam();
    // A vector and not a map, because the expected warnings must follow the order in which the
    // trackers are called.
    std::vector<std::pair<std::string, std::shared_ptr<CRVTrackingProtocol>>> trackers;
    if (c.ready) {
        trackers = {{"[Firebase]", ReadyFirebase()},
                    {"[AppsFlyer]", ReadyAppsflyer()},
                    {"[Facebook]", ReadyFacebook()}};
    } else {
        // Built directly and not through the Ready helpers, so these trackers have not been
        // initialised.
        trackers = {{"[Firebase]", std::make_shared<Corvane::CRVFirebaseTrackingManager>()},
                    {"[AppsFlyer]", std::make_shared<Corvane::CRVAppsflyerTrackingManager>()},
                    {"[Facebook]", std::make_shared<Corvane::CRVFacebookTrackingManager>()}};
    }
    // Becoming ready can itself produce vendor calls, so the counts are taken after it and
    // compared at the end.
    const size_t analytics = Analytics::Calls().size(), attribution = Attribution::Calls().size(),
                 social = Social::Calls().size();
    log.Clear();
    std::vector<std::string> expected;
    for (auto& entry : trackers) {
        c.call(*entry.second);
        expected.push_back("Corvane | " + entry.first + " - " + c.warning);
    }
    EXPECT_EQ(log.Lines(LogLevel::Warning), expected);
    // A refused call must not also log the line of a successful one.
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
    EXPECT_EQ(Analytics::Calls().size(), analytics);
    EXPECT_EQ(Attribution::Calls().size(), attribution);
    EXPECT_EQ(Social::Calls().size(), social);
}

// At namespace scope, so the lambdas below can use it without capturing it. It is not empty, so a
// refusal cannot be put down to missing parameters.
const CRVTrackingParams kParams{{"level", 3}};

// The cases also fix the order of the checks. Those made before readiness often pass empty
// arguments too and still expect the "Chưa khởi tạo" warning, so readiness is checked ahead of the
// arguments.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusalTest,
    ::testing::Values(
        RefusalCase{"StartBeforeReady", false, [](CRVTrackingProtocol& t) { t.StartTrack(); },
                    "Chưa khởi tạo: Không thể bắt đầu tracking!"},
        RefusalCase{"PauseBeforeReady", false, [](CRVTrackingProtocol& t) { t.PauseTrack(); },
                    "Chưa khởi tạo: Không thể tạm dừng tracking!"},
        RefusalCase{"StopBeforeReady", false, [](CRVTrackingProtocol& t) { t.StopTrack(); },
                    "Chưa khởi tạo: Không thể dừng tracking!"},
        RefusalCase{"UserIdBeforeReady", false, [](CRVTrackingProtocol& t) { t.SaveUserId(""); },
                    "Chưa khởi tạo: Không thể lưu userId!"},
        RefusalCase{"EmptyUserId", true, [](CRVTrackingProtocol& t) { t.SaveUserId(""); },
                    "UserId trống: Không thể lưu!"},
        RefusalCase{"PropertyBeforeReady", false, [](CRVTrackingProtocol& t) { t.SaveUserProperty(1, ""); },
                    "Chưa khởi tạo: Không thể lưu user property!"},
        RefusalCase{"EmptyMode", true, [](CRVTrackingProtocol& t) { t.SaveUserProperty(1, ""); },
                    "CurrentMode trống: Không thể lưu!"},
        RefusalCase{"EventBeforeReady", false, [](CRVTrackingProtocol& t) { t.TrackEvent("", kParams); },
                    "Chưa khởi tạo: Không thể track event!"},
        RefusalCase{"EmptyEventName", true, [](CRVTrackingProtocol& t) { t.TrackEvent("", kParams); },
                    "Event name trống: Không thể track!"},
        RefusalCase{"ImpressionBeforeReady", false,
                    [](CRVTrackingProtocol& t) {
                        // Unit, network and currency are all empty, yet the warning is about
                        // readiness. The revenue record below is refused with the same text.
                        t.TrackAdImpression("", kParams, "", CRVMediationNetwork::ApplovinMax, "", 0.1);
                    },
                    "Chưa khởi tạo: Không thể track ad revenue!"},
        RefusalCase{"RevenueBeforeReady", false,
                    [](CRVTrackingProtocol& t) {
                        t.TrackAdRevenueSdk("", kParams, "", CRVMediationNetwork::ApplovinMax, "", 0.1);
                    },
                    "Chưa khởi tạo: Không thể track ad revenue!"},
        RefusalCase{"EmptyAdUnit", true,
                    [](CRVTrackingProtocol& t) {
                        // Network and currency are empty as well, so the warning shows that the ad
                        // unit is checked before them.
                        t.TrackAdImpression("", kParams, "", CRVMediationNetwork::ApplovinMax, "", 0.1);
                    },
                    "AdUnitId trống: Không thể track!"},
        RefusalCase{"EmptyNetwork", true,
                    [](CRVTrackingProtocol& t) {
                        // The currency is empty too, so the network is checked before it.
                        t.TrackAdRevenueSdk("unit", kParams, "", CRVMediationNetwork::ApplovinMax, "", 0.1);
                    },
                    "Monetization trống: Không thể track!"},
        RefusalCase{"EmptyCurrency", true,
                    [](CRVTrackingProtocol& t) {
                        // Unit and network are filled in, which leaves the currency as the one
                        // argument to refuse.
                        t.TrackAdImpression("unit", kParams, "applovin", CRVMediationNetwork::ApplovinMax, "",
                                            0.1);
                    },
                    "Currency trống: Không thể track!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
