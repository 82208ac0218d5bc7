// Our stand-in for the remote-configuration SDK the hub is written against: defaults, a fetch with a
// cache lifetime, the last fetch's status and time, activation, and one text value per key (the activated
// value, else the default).
//
//   RemoteConfig::SetDefaultsAsync(defaults, [] { ... });           // continuation on the worker thread
//   RemoteConfig::FetchAsync(0, [](RemoteTaskState state) { ... });  // reads the "server" file
//   RemoteConfig::ActivateAsync([](bool changed) { ... });
//   std::string cap = RemoteConfig::GetValue("inter_capping_time").text;
//
// The "server" is a local JSON object read at each fetch: a string member is the key's text, any other
// value its compact JSON text. A missing or malformed file makes the fetch fail with an error. The run
// reads the resource "remote-config-server" (assets/remote-config-server.json); a test sets a path.
//
// Time: the simulator's clock is the engine's real time, as the mediation simulator's is. What falls due in
// a frame runs on the simulator's one worker thread at the start of that frame, before the frame drains the
// main-thread queue, and the frame waits for it, so a headless run with a fixed step repeats exactly.
// Continuations run on that worker thread; they hand their work to the main thread through
// MainThread::Post. The wall-clock times of the status (fetch time, throttle end) come from WallClock.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/DateTime.h"

/// How the simulated service answers a fetch.
enum class RemoteFetchOutcome { Success, Throttled, Error, Pending, Cancelled, Never };

/// The status of the last fetch.
enum class RemoteLastFetchStatus { Success, Failure, Pending };
/// Why the last fetch failed (`Invalid`: it did not fail, or for no reason the SDK names).
enum class RemoteFetchFailureReason { Invalid, Throttled, Error };
/// How an asynchronous call ended, as its continuation sees it.
enum class RemoteTaskState { Completed, Faulted, Canceled };

/// What the SDK knows of its last fetch.
struct RemoteConfigInfo {
    RemoteLastFetchStatus lastFetchStatus = RemoteLastFetchStatus::Pending;
    RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::Invalid;
    /// The wall-clock time of the last successful fetch (DateTime's default before any).
    DateTime fetchTime;
    /// Until when fetches are refused, once a fetch was throttled.
    DateTime throttledEndTime;
};

/// Where a value came from.
enum class RemoteValueSource { Static, Default, Remote };

/// One key's value: the activated text, else the default, else empty (`Static`).
struct RemoteConfigValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;
};

/// How the simulated service answers (tests and the run).
struct RemoteConfigScript {
    RemoteFetchOutcome outcome = RemoteFetchOutcome::Success;
    double fetchLatencySeconds = 0.5;      ///< from the fetch call to its answer
    double activateLatencySeconds = 0.05;  ///< from the activation call to its answer
    double defaultsLatencySeconds = 0.02;  ///< from the defaults call to its answer
    double throttleSeconds = 3600;         ///< a throttled fetch refuses fetches for this long (wall clock)
};

class RemoteConfig {
public:
    /// Key -> text, in the order given.
    using Defaults = std::vector<std::pair<std::string, std::string>>;

    /// Installs the defaults (replacing earlier ones); `done` runs on the worker thread once they are in.
    static void SetDefaultsAsync(Defaults defaults, std::function<void()> done);
    /// Fetches from the server unless a successful fetch is younger than `cacheLifetimeSeconds` (real
    /// time); `done` runs on the worker thread with how the fetch ended (never, when the script says so).
    /// Fetched values are not used until activated.
    static void FetchAsync(double cacheLifetimeSeconds, std::function<void(RemoteTaskState)> done);
    /// Makes the last fetched values the active ones; `done(true)` on the worker thread when that changed
    /// anything, `done(false)` when nothing new had been fetched.
    static void ActivateAsync(std::function<void(bool)> done);
    /// The last fetch's status.
    static RemoteConfigInfo Info();
    /// The value of a key: the activated one, else the default, else empty.
    static RemoteConfigValue GetValue(const std::string& key);

    /// The server is the resource `name` (".json" under the assets folder); the default.
    static void SetServerResource(const std::string& name);
    /// The server is the file at `path` (tests).
    static void SetServerPath(const std::filesystem::path& path);
    static void SetScript(const RemoteConfigScript& script);
    static RemoteConfigScript Script();

    /// Reads a server file's text into key -> text; false with `error` set when it is not a JSON object.
    static bool ParseServerText(std::string_view text, std::map<std::string, std::string>& out,
                                std::string& error) noexcept;

    /// The calls made since the last Reset, in order, as "Operation" or "Operation argument".
    static std::vector<std::string> Calls();
    /// Whether the caller runs on the simulator's worker thread.
    static bool IsWorkerThread();
    /// Forgets everything: values, scripts, server, pending answers and records (tests; Engine::Init
    /// calls it once the simulator has been used). Joins the worker thread. Main thread.
    static void Reset();
};
