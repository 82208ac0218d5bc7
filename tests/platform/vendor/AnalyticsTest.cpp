// The simulated analytics SDK: every call recorded in order with its typed arguments and thread, the
// collection switch, the user id and properties, bad names logged without a crash, and a reset by each
// engine start.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/vendor/Analytics.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives the process-wide Analytics recorder with literal calls and compares what it kept with
// literal expectations. SetUp clears the recorder once the engine is up, so every test counts from
// an empty call list. Results are read from two sides: the call record (CallTexts, Calls, Events)
// and the kept state (switch, user id, properties). The two can differ, because a call with an
// empty name enters the record but not the state. Warnings are read through the inherited log.
class AnalyticsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Analytics::Reset();
    }
};

TEST_F(AnalyticsTest, RecordsEveryCallInOrderWithTypedParametersInTheOrderGiven) {
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserId("device-7");
    // The number 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so a
    // detour through double would turn it into ...992 and fail both checks below. "alpha" sorts
    // first but is given last, so a sorted container would fail too.
    Analytics::LogEvent("level_start", {{"level", int64_t{3}},
                                        {"mode", "classic"},
                                        {"time", 2.5},
                                        {"big", int64_t{9'007'199'254'740'993}},
                                        {"alpha", "first key last"}});
    Analytics::SetUserProperty("current_level", "3");
    Analytics::LogEvent("game_back");

    // Text parameters are quoted and numbers are bare, so the integer 3 and the text "3" would
    // read differently here. User ids and properties carry no quotes.
    EXPECT_EQ(Analytics::CallTexts(),
              (std::vector<std::string>{
                  "SetAnalyticsCollectionEnabled true", "SetUserId device-7",
                  "LogEvent level_start level=3 mode=\"classic\" time=2.5 big=9007199254740993 "
                  "alpha=\"first key last\"",
                  "SetUserProperty current_level=3", "LogEvent game_back"}));

    const std::vector<AnalyticsCall> events = Analytics::Events();
    // Only the two LogEvent calls out of the five count as events. The assert stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 2u);
    const std::vector<AnalyticsParameter>& p = events[0].parameters;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(std::get<int64_t>(p[0].value), 3) << "an integer stays an integer";
    EXPECT_EQ(std::get<std::string>(p[1].value), "classic");
    EXPECT_EQ(std::get<double>(p[2].value), 2.5);
    EXPECT_EQ(std::get<int64_t>(p[3].value), int64_t{9'007'199'254'740'993}) << "all 64 bits kept";
    EXPECT_TRUE(events[1].parameters.empty());
    for (const AnalyticsCall& call : Analytics::Calls())
        EXPECT_EQ(call.thread, VendorThread::Main);
}

TEST_F(AnalyticsTest, KeepsTheSwitchTheLastUserIdAndEachPropertyOnceInFirstSetOrder) {
    EXPECT_FALSE(Analytics::CollectionEnabled()) << "off until switched on";
    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetAnalyticsCollectionEnabled(false);
    EXPECT_FALSE(Analytics::CollectionEnabled());
    Analytics::SetUserId("a");
    Analytics::SetUserId("b");
    EXPECT_EQ(Analytics::UserId(), "b");
    Analytics::SetUserProperty("current_level", "1");
    Analytics::SetUserProperty("coins", "20");
    // Setting a name again replaces its value in place: current_level becomes "2" yet stays ahead
    // of coins.
    Analytics::SetUserProperty("current_level", "2");
    EXPECT_EQ(Analytics::UserProperties(),
              (std::vector<std::pair<std::string, std::string>>{{"current_level", "2"}, {"coins", "20"}}));
}

TEST_F(AnalyticsTest, EmptyNamesAreLoggedRecordedAndKeptOutOfTheState) {
    Analytics::LogEvent("", {{"a", "b"}});
    Analytics::SetUserProperty("", "x");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: an event without a name is dropped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Analytics: a user property without a name is ignored"), 1);
    EXPECT_EQ(Analytics::Calls().size(), 2u) << "every call is recorded as made";
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_TRUE(Analytics::UserProperties().empty());
}

TEST_F(AnalyticsTest, RecordsTheCallingThreadAndIsResetByTheNextEngineStart) {
    std::thread other([] { Analytics::LogEvent("from_elsewhere"); });
    // Joining first guarantees that the other thread's call is complete before the record is read.
    other.join();
    ASSERT_EQ(Analytics::Calls().size(), 1u);
    EXPECT_EQ(Analytics::Calls()[0].thread, VendorThread::Other);

    Analytics::SetAnalyticsCollectionEnabled(true);
    Analytics::SetUserId("u");
    Analytics::SetUserProperty("p", "v");
    // Everything was given a non-default value above, so the empty results after the restart can
    // only come from the reset.
    Engine::Shutdown();
    Engine::Init({});
    EXPECT_TRUE(Analytics::Calls().empty());
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_EQ(Analytics::UserId(), "");
    EXPECT_TRUE(Analytics::UserProperties().empty());
}

}  // namespace
