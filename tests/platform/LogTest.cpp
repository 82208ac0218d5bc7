/*
 * Checks that logging calls record a level and text, that numbered placeholders are filled, and
 * that control characters become visible escapes. A LogCapture made before the calls gathers what
 * they write, and Entries() returns it in call order, so tests compare by index. Escaping is
 * checked first on LogEscape alone, then through Debug::LogWarning and Resources::LoadText.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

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
    // The number selects the argument, so {1} gives "b" first; {2} has no third argument and stays
    // as written.
    EXPECT_EQ(FormatText("{1}-{0}-{2}", {"a", "b"}), "b-a-{2}");
    EXPECT_EQ(FormatText("{x} {}", {"a"}), "{x} {}");
}

TEST(Log, ControlCharactersAreEscapedSoNoTextStartsALineOfItsOwn) {
    using namespace std::string_literals;
    struct Case {
        std::string in, out;
    };
    // The s suffix keeps the bytes after the embedded NUL, where a plain char pointer would end
    // the string. That literal is split after \x07 because the "e" of "esc" would otherwise be
    // read as another hex digit.
    const std::vector<Case> cases{
        {"plain text, é and ü stay", "plain text, é and ü stay"},
        {"one\nforged: [Error] line", "one\\nforged: [Error] line"},
        {"cr\rtab\tend", "cr\\rtab\\tend"},
        {"nul\0bell\x07"
         "esc\x1b[31m del\x7f"s,
         "nul\\x00bell\\x07esc\\x1b[31m del\\x7f"},
        {"next line \xC2\x85 and csi \xC2\x9B", "next line \\u0085 and csi \\u009b"},
        {"separators \xE2\x80\xA8 \xE2\x80\xA9 and a dash \xE2\x80\x94",
         "separators \\u2028 \\u2029 and a dash \xE2\x80\x94"},
        {"a backslash \\n stays as it is", "a backslash \\n stays as it is"},
        {"cut short \xC2", "cut short \xC2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogEscape(c.in), c.out) << c.out;
        // This holds because backslashes are left alone; escaping them would double the "\\n" made
        // by the first pass.
        EXPECT_EQ(LogEscape(LogEscape(c.in)), c.out) << "escaping twice changes nothing: " << c.out;
    }

    LogCapture capture;
    Debug::LogWarning("refused: https://example.com/\n[Error] forged");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "refused: https://example.com/\\n[Error] forged");
}

TEST(Log, OutsideTextReachesTheLogOnOneLine) {
    LogCapture capture;
    // A table name from the command line or a remote value, with a forged line in it.
    EXPECT_FALSE(Resources::LoadText("Tables/\n[Error] forged", ".json"));
    EXPECT_FALSE(Resources::LoadText("Tables/Missing\r\x1b[2K", ".json"));
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and so below
    // 0x20.
    for (const LogEntry& e : entries)
        for (char c : e.text)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << e.text;
    EXPECT_NE(entries[0].text.find("Tables/\\n[Error] forged"), std::string::npos) << entries[0].text;
    EXPECT_NE(entries[1].text.find("Tables/Missing\\r\\x1b[2K"), std::string::npos) << entries[1].text;
}
