// The analytics SDK as the hub's back-end: how each parameter type reaches the SDK, its start once the
// platform services app is there, and silence without the app.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/services/analytics/AnalyticsFixture.h"

namespace servicestest {
namespace {

using AdsType = AnalyticID::AdsType;

// Drives the analytics back-end against a recording SDK, so that what was sent can be compared
// with what was logged. The platform check decides what happens: the tests either settle it up
// front with CheckPlatform or script a delayed answer and run the game until it arrives.
// Parameters are boxed by the caller, converted by TrackEvent and read back from Analytics::Events
// in sending order. Where the log is compared as a whole it is cleared first, so that it holds
// just the lines of the step under test.
class FirebaseAnalyticsTest : public AnalyticsTest {};

TEST_F(FirebaseAnalyticsTest, EachParameterReachesTheAnalyticsSdkInItsAnalyticsTypeAndInOrder) {
    CheckPlatform();
    auto analytics = std::make_shared<FirebaseAnalytics>();
    log.Clear();
    struct Case {
        const char* key;
        Boxed value;
        // The type counts as well as the value: int32_t -7 must arrive as int64_t -7, and true as
        // the text "True".
        AnalyticsParameter::Value sent;
        const char* logged;
    };
    // The float 0.01f is sent as double(0.01f), which still carries the float's rounding and so
    // differs from the double 0.01, yet it is logged as 0.01. The long 1 << 40 does not fit in 32
    // bits, so a narrowing on the way would show. An empty Boxed goes out as an empty text and is
    // not dropped.
    const Case cases[] = {
        {"text", "home", std::string("home"), "home"},
        {"float", 0.01f, double(0.01f), "0.01"},
        {"double", 2.5, 2.5, "2.5"},
        {"int", int32_t(-7), int64_t(-7), "-7"},
        {"long", int64_t(1) << 40, int64_t(1) << 40, "1099511627776"},
        {"flag", true, std::string("True"), "True"},
        {"kind", AdsType::rewarded, std::string("rewarded"), "rewarded"},
        {"missing", Boxed(), std::string(), ""},
    };
    AnalyticsParameters parameters;
    std::vector<AnalyticsParameter> expected;
    // The whole event is one log entry. Its separators are a backslash followed by the letter n,
    // not real line breaks.
    std::string line = "FirebaseAnalytics: Event name: typed\\n";
    for (const Case& c : cases) {
        parameters.emplace_back(c.key, c.value);
        expected.push_back({c.key, ""});
        // The entry starts with an empty text as its value; assigning c.sent replaces it together
        // with its type.
        expected.back().value = c.sent;
        line += std::string("\\n") + c.key + " : " + c.logged;
    }

    analytics->TrackEvent("typed", parameters);

    const std::vector<AnalyticsCall> events = Analytics::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "typed");
    // Stops the test on a different size, because the loop below indexes both lists.
    ASSERT_EQ(events[0].parameters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[0].parameters[i], expected[i]) << cases[i].key;
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{line});

    log.Clear();
    analytics->TrackEvent("plain");
    EXPECT_EQ(AnalyticsEventNames(), (std::vector<std::string>{"typed", "plain"}));
    EXPECT_TRUE(Analytics::Events()[1].parameters.empty());
    EXPECT_EQ(log.Lines(LogLevel::Info), std::vector<std::string>{"FirebaseAnalytics: plain"});
}

TEST_F(FirebaseAnalyticsTest, StartsOnceThePlatformServicesAppIsThereWithoutSettingTheUserIdYet) {
    PlatformServices::SetScript({DependencyStatus::Available, 0.1});
    auto analytics = std::make_shared<FirebaseAnalytics>();
    analytics->Init({});
    EXPECT_FALSE(analytics->InitSuccess());
    ASSERT_TRUE(RunUntil([&analytics] { return analytics->InitSuccess(); }, 600));
    EXPECT_TRUE(Analytics::CollectionEnabled());
    EXPECT_EQ(analytics->UDID(), kDeviceId);
    EXPECT_EQ(log.Count(LogLevel::Info, "FirebaseAnalytics Inited"), 1);
    RunGame(2);
    EXPECT_EQ(Analytics::UserId(), "") << "the services SDK's tracking has not started";
}

TEST_F(FirebaseAnalyticsTest, WithoutTheAppInstanceNothingStartsAndItsOwnEventsAreSkippedSilently) {
    CheckPlatform(DependencyStatus::UnavailableMissing);
    auto analytics = std::make_shared<FirebaseAnalytics>();
    analytics->Init({});
    TrackingManager* tracking = GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    RunGame(0.5);
    // Cleared once the negative answer has been handled, so the empty log below speaks for the
    // three sends alone.
    log.Clear();

    analytics->TrackEvent("typed", {{"level", 3}});
    analytics->TrackEvent("plain");
    tracking->SetUserProperty("current_level", "3");

    EXPECT_FALSE(analytics->InitSuccess());
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_EQ(analytics->UDID(), "");
    EXPECT_TRUE(Analytics::Calls().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FirebaseAnalyticsTest, AnAnswerAfterTheBackEndIsGoneReachesNothing) {
    PlatformServices::SetScript({DependencyStatus::Available, 0.1});
    auto analytics = std::make_shared<FirebaseAnalytics>();
    analytics->Init({});
    // Drops the test's only owner while the answer is still pending, so a callback that kept the
    // back-end alive would show up below as enabled collection.
    analytics.reset();
    // Proves that the answer did arrive; without this wait the checks below could pass because
    // nothing had happened yet.
    ASSERT_TRUE(RunUntil([] { return FirebaseInstance::HasInstance(); }, 600));
    RunGame(1);
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_EQ(log.Count(LogLevel::Info, "FirebaseAnalytics Inited"), 0);
}

}  // namespace
}  // namespace servicestest
