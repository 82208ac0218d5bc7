// The time service's real sources: an NTP exchange (platform/net/NtpClient.h) or a web site's Date header
// (a GET through platform/net/HttpRequest.h), each attempt on a worker thread of its own. Start returns at
// once; the worker reports through `done`. Shutdown (and the destructor) stops every attempt in flight and
// joins its worker, so no worker outlives the source.
//
//   auto source = std::make_shared<NetworkTimeSource>();
//   manager->SetTimeSource(source);  // inside the build scope, before the creation hook
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/time/TimeSource.h"
#include "platform/engine/DateTime.h"
#include "platform/net/NtpClient.h"

namespace QuorrinUlts::DateTimeScripts {

class NetworkTimeSource : public TimeSource {
public:
    /// Where the attempts go; the defaults are the real network's.
    struct Options {
        /// The port NTP exchanges are sent to.
        int ntpPort = Ntp::kDefaultPort;
        /// Resolves NTP host names; empty: the system's resolver.
        Ntp::Resolver resolver;
    };

    NetworkTimeSource();
    explicit NetworkTimeSource(Options options);
    /// Stops and joins every worker (as Shutdown).
    ~NetworkTimeSource() override;
    NetworkTimeSource(const NetworkTimeSource&) = delete;
    NetworkTimeSource& operator=(const NetworkTimeSource&) = delete;

    /// Starts one attempt on a worker. NTP: `attempt.timeOut` milliseconds for the reply; web: a GET whose
    /// whole transfer may take `attempt.timeOut` seconds. After Shutdown, fails at once ("shut down").
    void Start(const TimeAttempt& attempt, Done done) override;
    /// Stops every attempt in flight (each reports a failure) and waits for its worker; later attempts
    /// fail at once. Safe to call twice; not from inside a `done` callback.
    void Shutdown();
    /// Attempts whose worker has not yet finished.
    int Running() const;

    /// Reads a Date header value in the HTTP date form "ddd, dd MMM yyyy HH:mm:ss GMT" (English names,
    /// the weekday matching the date); true with `time` (kind Utc) set, else false with `error` set.
    static bool ReadDateHeader(std::string_view value, DateTime& time, std::string& error);

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    static TimeAttemptResult RunNtp(const TimeAttempt& attempt, const Options& options, DateTime deviceUtc,
                                    const std::atomic<bool>* stop);
    static TimeAttemptResult RunWeb(const TimeAttempt& attempt, const std::atomic<bool>* stop);
    void ReapFinished();

    Options _options;
    std::shared_ptr<std::atomic<bool>> _stop = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex _mutex;
    std::list<std::unique_ptr<Worker>> _workers;
    bool _shutDown = false;
};

}  // namespace QuorrinUlts::DateTimeScripts
