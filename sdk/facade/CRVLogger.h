// The services SDK's logger: every SDK line goes to the engine log as "Corvane | <message>". Components
// start their message with their tag in square brackets ("[AdsManager] - "); the facade's own lines have
// no tag. The caller's place is accepted by every call and never printed. Safe from any thread.
#pragma once

#include <string_view>

namespace Corvane {

/// Where a log call was written: member name, source file path and line, filled in by the compiler at
/// the call. (Our own: the standard library's source location does not build with clang 14.)
struct CallerInfo {
    const char* member = "";
    const char* file = "";
    int line = 0;

    static constexpr CallerInfo current(const char* member = __builtin_FUNCTION(),
                                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return CallerInfo{member, file, line};
    }
};

class CRVLogger {
public:
    /// Writes an information line; an empty message is written as "Null or empty message".
    static void Log(std::string_view message, CallerInfo caller = CallerInfo::current());
    /// Writes a warning line.
    static void LogWarning(std::string_view message,
                           CallerInfo caller = CallerInfo::current());
    /// Writes an error line.
    static void LogError(std::string_view message,
                         CallerInfo caller = CallerInfo::current());
    /// The simulated formats' information line: written exactly as Log writes it.
    static void SimulatorLog(std::string_view message,
                             CallerInfo caller = CallerInfo::current());
    /// The simulated formats' warning line: written exactly as LogWarning writes it.
    static void SimulatorLogWarning(std::string_view message,
                                    CallerInfo caller = CallerInfo::current());
    /// The simulated formats' error line: written exactly as LogError writes it.
    static void SimulatorLogError(std::string_view message,
                                  CallerInfo caller = CallerInfo::current());
};

}  // namespace Corvane
