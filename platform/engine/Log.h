// The engine's logger: one place every layer writes to, with levels that tests can capture.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error, Exception };

/// One logged line as a sink receives it.
struct LogEntry {
    LogLevel level;
    std::string text;
};

/// The engine's log, named as game code expects to call it (`Debug::Log`, `Debug::LogError`...).
/// Safe to call from any thread; sinks are called under a lock, in the order lines were written.
/// Every line is written through LogEscape, so text from outside (an address, a file or table name, a
/// server's reply) can never start a line of its own or send control codes to a terminal.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    /// Writes the exception's type and message, as "<type>: <message>".
    static void LogException(const std::exception& e);
    /// For a caught value that is not a std::exception (catch (...)).
    static void LogException(const std::exception_ptr& e);
    static void Write(LogLevel level, std::string_view text);

    /// Turns the console echo (stderr) on or off; tests turn it off while they capture.
    static void SetConsoleEcho(bool on);

    using Sink = std::function<void(const LogEntry&)>;
    /// Adds a sink and returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Captures every line written while it lives (tests use it to assert on exact lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// The texts of the captured lines of one level, in order.
    std::vector<std::string> Lines(LogLevel level) const;
    /// How many captured lines of this level contain `part`.
    int Count(LogLevel level, std::string_view part = {}) const;
    bool Contains(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    int _sink = 0;
};

/// Runs `f`, logging what it throws through the exception log (a std::exception as "<type>: <message>")
/// and swallowing it: the engine's rule for hooks and callbacks.
template <class F>
void SafeCall(F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

/// The text with every control character written as a visible escape of a backslash and letters: a
/// newline, carriage return and tab as \n, \r and \t, other C0 characters and DEL as \xNN, the C1
/// characters and the Unicode line and paragraph separators as \uNNNN. Everything else (backslashes and
/// other UTF-8 included) is kept as it is, so escaping an escaped text changes nothing.
std::string LogEscape(std::string_view text);

/// The name a level is printed with ("Info", "Warning", "Error", "Exception").
std::string_view LogLevelName(LogLevel level);

/// Formats "{0}", "{1}"... placeholders with the given texts, as the game's log formats expect.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
