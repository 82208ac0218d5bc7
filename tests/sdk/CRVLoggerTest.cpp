// The SDK's logger: every line carries the SDK's prefix at its level; an empty message is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "sdk/facade/CRVLogger.h"

namespace {

using Corvane::CRVLogger;

TEST(CRVLoggerTest, EveryOperationWritesThePrefixedMessageAtItsLevel) {
    struct Case {
        const char* name;
        // The operations are wrapped in lambdas with one signature, so each is called in the same
        // way.
        std::function<void(std::string_view)> write;
        LogLevel level;
    };
    const Case cases[] = {
        {"Log", [](std::string_view m) { CRVLogger::Log(m); }, LogLevel::Info},
        {"SimulatorLog", [](std::string_view m) { CRVLogger::SimulatorLog(m); }, LogLevel::Info},
        {"LogWarning", [](std::string_view m) { CRVLogger::LogWarning(m); }, LogLevel::Warning},
        {"SimulatorLogWarning", [](std::string_view m) { CRVLogger::SimulatorLogWarning(m); },
         LogLevel::Warning},
        {"LogError", [](std::string_view m) { CRVLogger::LogError(m); }, LogLevel::Error},
        {"SimulatorLogError", [](std::string_view m) { CRVLogger::SimulatorLogError(m); }, LogLevel::Error},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so index 0 is this operation's full message and index 1 its
        // empty one.
        LogCapture log;
        // The braces have to come out unchanged: the message is plain text and not a format string
        // whose placeholders get filled in.
        c.write("[Interstitial] - loaded {0}");
        c.write("");
        // Fatal, because the lines below index both entries and must not run on a shorter list.
        ASSERT_EQ(log.Entries().size(), 2u) << c.name;
        EXPECT_EQ(log.Entries()[0].level, c.level) << c.name;
        EXPECT_EQ(log.Entries()[0].text, "Corvane | [Interstitial] - loaded {0}") << c.name;
        EXPECT_EQ(log.Entries()[1].level, c.level) << c.name;
        EXPECT_EQ(log.Entries()[1].text, "Corvane | Null or empty message") << c.name;
    }
}

}  // namespace
