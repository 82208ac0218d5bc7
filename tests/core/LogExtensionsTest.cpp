// Coloured log lines: the level each call logs at, the colour tag digits (level colours, given colours,
// rounding and clamping), the bold wrapping, and the exception wrapper.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/LogExtensions.h"
#include "tests/support/EngineTest.h"

static_assert(std::is_same_v<QuorrinUlts::Ults::LogExtensions, LogExtensions>);

namespace {

class LogExtensionsTest : public EngineTest {};

enum class Call { Log, Warning, Error };

}  // namespace

TEST_F(LogExtensionsTest, EachLevelWritesTheMessageInItsColourTag) {
    struct Case {
        Call call;
        Color color;
        bool bold;
        LogLevel level;
        std::string expected;
    };
    const Case cases[] = {
        {Call::Log, Color::clear(), true, LogLevel::Info, "<b><color=#FFFFFFFF>x</color></b>"},
        {Call::Warning, Color::clear(), true, LogLevel::Warning, "<b><color=#FFEB04FF>x</color></b>"},
        {Call::Error, Color::clear(), true, LogLevel::Error, "<b><color=#FFEB04FF>x</color></b>"},
        {Call::Log, Color::clear(), false, LogLevel::Info, "<color=#FFFFFFFF>x</color>"},
        // A given colour is used as it is; black is not the all-zero colour (its alpha is 1).
        {Call::Warning, Color::black(), true, LogLevel::Warning, "<b><color=#000000FF>x</color></b>"},
        // 0.5 * 255 = 127.5 rounds to the even 128; channels outside 0..1 are clamped.
        {Call::Error, Color(0, 0.5f, 1, 1), false, LogLevel::Error, "<color=#0080FFFF>x</color>"},
        {Call::Log, Color(2, -1, 0.2f, 0.5f), false, LogLevel::Info, "<color=#FF003380>x</color>"},
        // Within the engine's colour tolerance of zero counts as the default.
        {Call::Warning, Color(1e-6f, 0, 1e-6f, 1e-6f), false, LogLevel::Warning,
         "<color=#FFEB04FF>x</color>"},
    };
    for (const Case& c : cases) {
        log.Clear();
        switch (c.call) {
            case Call::Log:
                LogExtensions::Log("x", nullptr, c.color, c.bold);
                break;
            case Call::Warning:
                LogExtensions::LogWarning("x", nullptr, c.color, c.bold);
                break;
            case Call::Error:
                LogExtensions::LogError("x", nullptr, c.color, c.bold);
                break;
        }
        ASSERT_EQ(log.Entries().size(), 1u) << c.expected;
        EXPECT_EQ(log.Entries()[0].level, c.level) << c.expected;
        EXPECT_EQ(log.Entries()[0].text, c.expected);
    }
}

TEST_F(LogExtensionsTest, TheDefaultsAreTheLevelColourAndBold) {
    LogExtensions::LogWarning("low coins");
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"<b><color=#FFEB04FF>low coins</color></b>"}));
}

TEST_F(LogExtensionsTest, LogExceptionLogsAWrapperWithTheColouredMessage) {
    LogExtensions::LogException(std::out_of_range("bad index"));
    LogExtensions::LogException(std::runtime_error("plain"), nullptr, Color(0, 1, 0, 1), false);
    EXPECT_EQ(log.Lines(LogLevel::Exception),
              (std::vector<std::string>{
                  "LogExtensions::ColoredException: <b><color=#FF0000FF>bad index</color></b>",
                  "LogExtensions::ColoredException: <color=#00FF00FF>plain</color>"}));
}
