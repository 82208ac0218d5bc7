/*
 * Runs each time attempt on its own thread and reports the outcome through the `done` callback
 * given to Start. The worker calls RunNtp or RunWeb with copies of its inputs and a shared stop
 * flag, so it never touches the source object. Finished threads are joined at the next Start, the
 * remaining ones in Shutdown, which the destructor also calls. After Shutdown, Start only reports
 * failure.
 */
#include "core/time/NetworkTimeSource.h"

#include <exception>
#include <utility>

#include "platform/engine/WallClock.h"
#include "platform/net/HttpRequest.h"

namespace QuorrinUlts::DateTimeScripts {

namespace {

// GMT is matched as literal text, so the parsed value carries no zone of its own; ReadDateHeader
// adds the UTC kind.
constexpr std::string_view kHttpDatePattern = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
constexpr std::size_t kQuotedValueMax = 64;

/// A header value as a log line may show it: printable ASCII only, cut to a short length.
std::string Printable(std::string_view value) {
    // The value comes from a remote server, so a line break or other control character becomes '?'
    // and cannot split the log line. A value of 70 characters gives the first 64 plus "...".
    std::string out;
    for (const char c : value.substr(0, kQuotedValueMax))
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (value.size() > kQuotedValueMax) out += "...";
    return out;
}

std::string OutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::ConnectionError:
            return "ConnectionError";
        case HttpOutcome::ProtocolError:
            return "ProtocolError";
        case HttpOutcome::DataProcessingError:
            return "DataProcessingError";
        case HttpOutcome::InProgress:
            return "InProgress";
        case HttpOutcome::Success:
            return "Success";
    }
    // Reached only by a value outside the enumerators, which is reported as a connection error.
    return "ConnectionError";
}

}  // namespace

NetworkTimeSource::NetworkTimeSource() : NetworkTimeSource(Options{}) {}

NetworkTimeSource::NetworkTimeSource(Options options) : _options(std::move(options)) {}

NetworkTimeSource::~NetworkTimeSource() {
    Shutdown();
}

// Writes `time` only on success and `error` only on failure, so the caller can pass its result's
// message directly.
bool NetworkTimeSource::ReadDateHeader(std::string_view value, DateTime& time, std::string& error) {
    DateTime parsed;
    if (!DateTime::TryParseExact(value, kHttpDatePattern, parsed)) {
        error = "malformed Date header '" + Printable(value) + "'";
        return false;
    }
    time = DateTime::SpecifyKind(parsed, DateTimeKind::Utc);
    return true;
}

TimeAttemptResult NetworkTimeSource::RunNtp(const TimeAttempt& attempt, const Options& options,
                                            DateTime deviceUtc, const std::atomic<bool>* stop) {
    Ntp::Query query;
    query.host = attempt.link;
    query.port = options.ntpPort;
    query.timeOutMs = attempt.timeOut;
    query.resolver = options.resolver;
    // Hands the query the instant taken in Start rather than a fresh clock reading.
    query.deviceUtc = [deviceUtc] { return deviceUtc; };
    const Ntp::Result exchanged = Ntp::Exchange(query, stop);
    TimeAttemptResult result;
    result.success = exchanged.ok;
    if (exchanged.ok) {
        result.time = exchanged.time;
    } else {
        result.message = exchanged.error;
    }
    return result;
}

TimeAttemptResult NetworkTimeSource::RunWeb(const TimeAttempt& attempt, const std::atomic<bool>* stop) {
    HttpTransfer transfer;
    transfer.url = attempt.link;
    transfer.method = "GET";
    // The same `timeOut` field is milliseconds for NTP but whole seconds here; zero or a negative
    // value becomes 1.
    transfer.settings.timeLimitSeconds = attempt.timeOut > 0 ? attempt.timeOut : 1;
    const HttpResponse response = PerformHttpTransfer(transfer, stop);
    TimeAttemptResult result;
    if (response.outcome != HttpOutcome::Success) {
        // An error status counts as a failure even when the reply carries a Date header.
        result.webResult = OutcomeName(response.outcome);
        return result;
    }
    const std::optional<std::string> date = response.Header("date");
    if (!date) {
        result.message = "no Date header in the reply";
        return result;
    }
    DateTime time;
    if (!ReadDateHeader(*date, time, result.message)) return result;
    result.success = true;
    result.time = time;
    return result;
}

void NetworkTimeSource::Start(const TimeAttempt& attempt, Done done) {
    std::lock_guard<std::mutex> lock(_mutex);
    ReapFinished();
    if (_shutDown) {
        TimeAttemptResult failed;
        failed.message = "the network-time source is shut down";
        done(std::move(failed));
        return;
    }
    auto worker = std::make_unique<Worker>();
    // The list holds pointers, so this address stays valid while entries move in and out. An entry
    // is destroyed only after its thread was joined.
    Worker* raw = worker.get();
    std::shared_ptr<std::atomic<bool>> stop = _stop;
    const Options options = _options;
    const DateTime deviceUtc = WallClock::UtcNow();  // picks the era of an NTP reply
    // The worker holds no reference to the source: the source joins it, never the other way round.
    raw->thread = std::thread([attempt, done = std::move(done), stop, options, deviceUtc, raw]() {
        TimeAttemptResult result;
        // An exception that escapes a thread function ends the process, so one thrown by an
        // attempt is turned into a failed result.
        try {
            result = attempt.kind == TimeSourceKind::NTP ? RunNtp(attempt, options, deviceUtc, stop.get())
                                                         : RunWeb(attempt, stop.get());
        } catch (const std::exception& e) {
            result = TimeAttemptResult{};
            result.message = e.what();
        } catch (...) {
            result = TimeAttemptResult{};
            result.message = "unknown error";
        }
        // A web transfer that fails sets `webResult` and leaves `message` empty, so after a stop
        // it is labelled "stopped"; an error text already present is kept.
        if (stop->load() && !result.success && result.message.empty()) result.message = "stopped";
        done(std::move(result));
        // Set last, after `done` has returned, so ReapFinished never waits for a callback, only
        // for the thread to exit.
        raw->finished.store(true);
    });
    _workers.push_back(std::move(worker));
}

// The caller must hold _mutex, as Start does.
void NetworkTimeSource::ReapFinished() {
    for (auto it = _workers.begin(); it != _workers.end();) {
        if ((*it)->finished.load()) {
            if ((*it)->thread.joinable()) (*it)->thread.join();
            it = _workers.erase(it);
        } else {
            ++it;
        }
    }
}

void NetworkTimeSource::Shutdown() {
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _shutDown = true;
        _stop->store(true);
        // The list is taken out under the lock but joined after its release, so a worker whose
        // callback needs this mutex can still finish. A second call finds an empty list and has
        // nothing to join.
        workers.swap(_workers);
    }
    for (auto& worker : workers)
        if (worker->thread.joinable()) worker->thread.join();
}

// A worker still counts while its `done` callback is running.
int NetworkTimeSource::Running() const {
    std::lock_guard<std::mutex> lock(_mutex);
    int running = 0;
    for (const auto& worker : _workers)
        if (!worker->finished.load()) ++running;
    return running;
}

}  // namespace QuorrinUlts::DateTimeScripts
