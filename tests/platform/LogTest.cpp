#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Log.h"

TEST(Log, CaptureSeesLevelsAndExceptionTypeAndMessage) {
    LogCapture capture;
    Debug::Log("hello");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogException(std::invalid_argument("bad value"));
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_EQ(entries[3].level, LogLevel::Exception);
    EXPECT_EQ(entries[3].text, "std::invalid_argument: bad value");
}

TEST(Log, FormatTextFillsNumberedPlaceholders) {
    EXPECT_EQ(FormatText("RemoveListener, event : {0}, no listener found", {"Mute"}),
              "RemoveListener, event : Mute, no listener found");
    EXPECT_EQ(FormatText("{1}-{0}-{2}", {"a", "b"}), "b-a-{2}");
    EXPECT_EQ(FormatText("{x} {}", {"a"}), "{x} {}");
}
