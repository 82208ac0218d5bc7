// Our stand-in for the crash-reporting SDK: the switch that makes uncaught exceptions fatal reports, and
// one report per exception the engine logs (Debug::LogException, the engine's path for everything its
// hooks and callbacks throw), with the switch's state at that moment.
//
//   CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
//   ... an exception is caught and logged by the engine ...
//   CrashReporting::Reports();   // {"std::runtime_error: ...", fatal, thread}
//
// The simulator watches the engine log from its first use on (any call below), as the real SDK reports
// only once the app has touched it. It logs nothing itself. A report keeps the exception's logged line,
// which the engine has already made safe to print.
#pragma once

#include <string>
#include <vector>

#include "platform/vendor/VendorWorker.h"

/// One crash report.
struct CrashReport {
    /// The exception as the engine logged it ("<type>: <message>").
    std::string text;
    /// Whether it was reported as fatal (the switch at the time).
    bool fatal = false;
    /// The thread that logged it.
    VendorThread thread = VendorThread::Main;
};

class CrashReporting {
public:
    /// Makes later reports of uncaught exceptions fatal (true) or not (false; the default).
    static void SetReportUncaughtExceptionsAsFatal(bool fatal);
    /// The switch's state.
    static bool ReportUncaughtExceptionsAsFatal();
    /// The reports since the last Reset, in order.
    static std::vector<CrashReport> Reports();
    /// The calls since the last Reset, in order ("SetReportUncaughtExceptionsAsFatal true").
    static std::vector<std::string> Calls();
    /// Forgets the switch, the reports and the records; keeps watching the log (tests; Engine::Init
    /// calls it once the simulator has been used).
    static void Reset();
};
