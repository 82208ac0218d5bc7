// The services SDK's logger: every SDK line goes to the engine log as "Corvane | <message>". Components
// start their message with their tag in square brackets ("[AdsManager] - "); the facade's own lines have
// no tag. The caller's place is accepted by every call and never printed. Safe from any thread.
#pragma once

#include <source_location>
#include <string_view>

namespace Corvane {

class CRVLogger {
public:
    /// Writes an information line; an empty message is written as "Null or empty message".
    static void Log(std::string_view message, std::source_location caller = std::source_location::current());
    /// Writes a warning line.
    static void LogWarning(std::string_view message,
                           std::source_location caller = std::source_location::current());
    /// Writes an error line.
    static void LogError(std::string_view message,
                         std::source_location caller = std::source_location::current());
    /// The simulated formats' information line: written exactly as Log writes it.
    static void SimulatorLog(std::string_view message,
                             std::source_location caller = std::source_location::current());
    /// The simulated formats' warning line: written exactly as LogWarning writes it.
    static void SimulatorLogWarning(std::string_view message,
                                    std::source_location caller = std::source_location::current());
    /// The simulated formats' error line: written exactly as LogError writes it.
    static void SimulatorLogError(std::string_view message,
                                  std::source_location caller = std::source_location::current());
};

}  // namespace Corvane
