/*
 * Collects the exceptions that pass through the engine log, each with the fatal switch and the
 * logging thread at that moment. The first call of any method installs the sink and the reset
 * step; after that the sink writes and the methods read one state under its mutex, and the lists
 * are handed out as copies.
 */
#include "platform/vendor/CrashReporting.h"

#include <mutex>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct State {
    std::mutex mutex;
    bool fatal = false;
    std::vector<CrashReport> reports;
    std::vector<std::string> calls;
};

// Never deleted, so a line logged late at exit still finds its mutex and lists.
State& S() {
    static State* state = new State;
    return *state;
}

/// A log sink: called under the log's lock, so it only records (and never logs).
void OnLogLine(const LogEntry& entry) {
    if (entry.level != LogLevel::Exception) return;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The switch is copied into the report, so setting it later leaves earlier reports as they
    // were.
    s.reports.push_back({entry.text, s.fatal, CurrentVendorThread()});
}

void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] {
        Debug::AddSink(OnLogLine);
        Engine::SetServiceSteps("crash-reporting", {}, [] { CrashReporting::Reset(); });
    });
}

}  // namespace

void CrashReporting::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.calls.push_back(std::string("SetReportUncaughtExceptionsAsFatal ") + (fatal ? "true" : "false"));
    s.fatal = fatal;
}

bool CrashReporting::ReportUncaughtExceptionsAsFatal() {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.fatal;
}

std::vector<CrashReport> CrashReporting::Reports() {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.reports;
}

std::vector<std::string> CrashReporting::Calls() {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

void CrashReporting::Reset() {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.fatal = false;
    s.reports.clear();
    s.calls.clear();
}
