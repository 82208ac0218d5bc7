/*
 * Turns log calls into escaped entries and hands them to stderr and to registered sinks. The
 * level-specific functions of Debug funnel into Write, which escapes the text and then, holding
 * the mutex of the shared LogState, echoes the entry and calls the sinks. LogCapture is one such
 * sink: it registers itself on construction, stores entries under its own mutex and unregisters on
 * destruction. FormatText stands apart and just builds strings.
 */
#include "platform/engine/Log.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace {

// The mutex guards the other three fields. Ids count up from 1 and the map iterates in key order,
// so sinks are called in the order they were added.
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    // A function-local static is built on first use, so logging already works while other files'
    // globals are being initialised.
    static LogState state;
    return state;
}

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the
    // raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

std::string LogEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass the control character test below.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // Two hex digits, high half first: 0x1B gives 1 and 0xB, written as \x1b.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            const auto low = static_cast<unsigned char>(text[++i]);  // U+0080..U+009F
            out += "\\u00";
            out += kHex[low >> 4];
            out += kHex[low & 0xF];
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's own increment this passes all three bytes of the sequence.
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Debug::Write(LogLevel level, std::string_view text) {
    // Escaping happens before the lock is taken, which keeps the locked section short.
    LogEntry entry{level, LogEscape(text)};
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo)
        std::fprintf(stderr, "[%s] %s\n", std::string(LogLevelName(level)).c_str(), entry.text.c_str());
    // Sinks run with the mutex held and std::mutex is not recursive, so a sink must not log, add
    // or remove sinks, or set the echo.
    for (auto& [id, sink] : s.sinks)
        sink(entry);
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::LogException(const std::exception& e) {
    // typeid on a reference to a polymorphic class gives the dynamic type, so a std::runtime_error
    // is reported under that name, not as std::exception.
    Write(LogLevel::Exception, Demangle(typeid(e).name()) + ": " + e.what());
}

void Debug::LogException(const std::exception_ptr& e) {
    try {
        // Rethrowing is how the stored exception gets its type back for the handlers below. A null
        // pointer throws nothing, so nothing is logged.
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Debug::SetConsoleEcho(bool on) {
    std::lock_guard lock(State().mutex);
    State().echo = on;
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Erasing an unknown id does nothing. Write holds the same mutex while calling sinks, so after
    // this returns the sink is no longer being run by another thread.
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the object must stay at its address. Locks are
    // taken in the order logger mutex, then _mutex.
    _sink = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Runs before the members are destroyed, so a line logged meanwhile still finds _mutex and
    // _entries alive.
    Debug::RemoveSink(_sink);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// An empty part is found in any text, so the default argument counts all entries of the level.
// Stored texts are escaped: search for \n as a backslash and a letter, not for a real newline.
int LogCapture::Count(LogLevel level, std::string_view part) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& e : _entries)
        if (e.level == level && e.text.find(part) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

// Copies the format, replacing placeholders that name an existing argument; others stay as
// written, so "{0} of {7}" with the single argument "3" gives "3 of {7}". Inserted text is not
// scanned again.
std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                // At most three digits count as an index. Longer runs may wrap in the loop below,
                // but their value is then ignored.
                bool numeric = !digits.empty() && digits.size() < 4;
                size_t index = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9')
                        numeric = false;
                    else
                        index = index * 10 + size_t(c - '0');
                }
                if (numeric && index < args.size()) {
                    out += args[index];
                    // The loop's increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        // Just this one character is copied, so in "{{0}" the first brace stays and the second
        // still opens a placeholder.
        out += format[i];
    }
    return out;
}
