// Where the time service gets a network time from: one attempt at a time, against one web site or one
// NTP server. NetworkTimeSource (the NTP exchange and the web Date-header request) implements it for the
// game, fakes do in tests; without a source the time service keeps the device clock (DateTimeManager.h).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/DateTime.h"

namespace QuorrinUlts::DateTimeScripts {

/// The two kinds of attempt the time service makes.
enum class TimeSourceKind { NTP, Https };

/// What one attempt is asked to do.
struct TimeAttempt {
    /// NTP exchange or web Date-header request.
    TimeSourceKind kind = TimeSourceKind::NTP;
    /// The NTP host name or the web address.
    std::string link;
    /// The attempt's time-out: seconds for a web request, milliseconds for an NTP reply.
    int timeOut = 500;
};

/// What one attempt reports back.
struct TimeAttemptResult {
    /// True when a time was taken.
    bool success = false;
    /// The time taken (the source's UTC wall-clock time, kept without conversion); unused on failure.
    DateTime time;
    /// A web request that ended without success: the result kind ("ConnectionError", "ProtocolError",
    /// "DataProcessingError"); empty for every other failure.
    std::string webResult;
    /// Any other failure: the error text (name resolution, socket, time-out, missing or bad Date header).
    std::string message;
};

/// Makes time attempts. Start returns at once; `done` is called exactly once per attempt, from any
/// thread (an NTP exchange completes on its worker thread). The time service hands the result to the
/// main thread itself, so a source never needs to.
class TimeSource {
public:
    using Done = std::function<void(TimeAttemptResult)>;
    virtual ~TimeSource() = default;
    /// Starts one attempt and reports it through `done` later; must not throw.
    virtual void Start(const TimeAttempt& attempt, Done done) = 0;
};

}  // namespace QuorrinUlts::DateTimeScripts
