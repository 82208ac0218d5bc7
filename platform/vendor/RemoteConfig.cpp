/*
 * Simulates a remote configuration service in memory, with a local JSON file as its server. An
 * asynchronous call records itself and, unless scripted never to answer, puts its answer on a
 * timeline; the engine's service step then runs the due answers on a worker thread. Values go from
 * the file to `fetched`, and an activation copies them to `active`, which lookups try before the
 * defaults. One mutex guards this state, and an answer does not hold it while running the caller's
 * continuation, so the continuation may call back into the class.
 */
#include "platform/vendor/RemoteConfig.h"

#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "platform/vendor/SimulatorTimeline.h"

namespace {

constexpr const char* kDefaultServer = "remote-config-server";

struct State {
    std::mutex mutex;
    RemoteConfigScript script;
    std::string serverResource = kDefaultServer;
    std::optional<std::filesystem::path> serverPath;

    // `fetched` is a waiting area that GetValue never reads; a key absent from `active` falls
    // through to `defaults`.
    std::map<std::string, std::string> defaults, fetched, active;
    bool fetchedNew = false;  ///< fetched values not activated yet
    RemoteConfigInfo info;
    // Kept on the timeline's clock, apart from the wall-clock `fetchTime`, because the cache test
    // subtracts it from Now().
    std::optional<double> lastSuccess;  ///< real time of the last successful fetch

    std::vector<std::string> calls;
};

State& S() {
    // Allocated once and never deleted, so code running during static destruction can still reach
    // it.
    static State* state = new State;
    return *state;
}

/// What falls due, run on the simulator's worker thread at frame start.
SimulatorTimeline& Timeline() {
    // The timeline itself outlives static destruction; only its worker is stopped at exit, by the
    // destructor of `joiner`.
    static SimulatorTimeline* timeline = new SimulatorTimeline("RemoteConfig");
    static struct Joiner {
        ~Joiner() { timeline->StopWorker(); }
    } joiner;
    return *timeline;
}

/// Under the lock.
void Schedule(State&, double delay, std::function<void()> work) {
    // The timeline's own mutex is taken inside the state mutex here. That order cannot deadlock
    // with RunDue, which lets go of the timeline's mutex before the answers run and lock the
    // state.
    Timeline().Schedule(delay, std::move(work));
}

void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::SetServiceSteps(
            "remote-config", [] { Timeline().RunDue(); }, [] { RemoteConfig::Reset(); });
    });
}

void Record(State& s, std::string call) {
    s.calls.push_back(std::move(call));
}

/// Reads the server (under the lock); false with `error` when it is missing or malformed.
bool ReadServer(const State& s, std::map<std::string, std::string>& out, std::string& error) {
    // An explicit path wins; the resource name is looked up only when none is set.
    std::optional<std::filesystem::path> path = s.serverPath;
    if (!path) path = Resources::PathOf(s.serverResource, ".json");
    if (!path) {
        error = "no server resource '" + s.serverResource + "'";
        return false;
    }
    ReadResult read = FileIO::ReadAll(*path);
    if (!read) {
        error = "the server file cannot be read (" + read.error + ")";
        return false;
    }
    return RemoteConfig::ParseServerText(read.bytes, out, error);
}

std::string Seconds(double value) {
    // std::to_string gives six decimals and the cut keeps two without rounding: 0 becomes "0.00"
    // and 1.999 becomes "1.99".
    std::string text = std::to_string(value);
    return text.substr(0, text.find('.') + 3);
}

}  // namespace

bool RemoteConfig::ParseServerText(std::string_view text, std::map<std::string, std::string>& out,
                                   std::string& error) noexcept {
    try {
        std::optional<Json> j = ParseJsonObject(text, error);
        if (!j) return false;
        // Filled apart from `out`, so a failure halfway leaves the caller's map as it was.
        std::map<std::string, std::string> values;
        // A string is taken without its quotes, which dump() would keep: "30" and 30 both give the
        // text 30, and true gives true.
        for (auto it = j->begin(); it != j->end(); ++it)
            values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        out = std::move(values);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure while reading the server file";
    }
    return false;
}

void RemoteConfig::SetDefaultsAsync(Defaults defaults, std::function<void()> done) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Counts the pairs as given, before duplicate keys merge.
    Record(s, "SetDefaultsAsync " + std::to_string(defaults.size()));
    // For a repeated key the last pair wins: a=1 then a=2 installs a=2.
    std::map<std::string, std::string> installed;
    for (auto& entry : defaults)
        installed[entry.first] = std::move(entry.second);
    s.defaults = std::move(installed);  // the SDK holds them from the call on
    Schedule(s, s.script.defaultsLatencySeconds, [done = std::move(done)] {
        if (done) done();
    });
}

void RemoteConfig::FetchAsync(double cacheLifetimeSeconds, std::function<void(RemoteTaskState)> done) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Record(s, "FetchAsync " + Seconds(cacheLifetimeSeconds));
    const RemoteFetchOutcome outcome = s.script.outcome;
    // The call stays recorded, but its continuation is dropped and Info() does not change.
    if (outcome == RemoteFetchOutcome::Never) return;
    // Decided at the call, not at the answer. With a success at 100 and a call at 130, a lifetime
    // of 60 counts as cached (30 < 60) and a lifetime of 30 does not. A lifetime of 0 always reads
    // the server.
    const bool cached = s.lastSuccess && SimulatorTimeline::Now() - *s.lastSuccess < cacheLifetimeSeconds;
    Schedule(s, s.script.fetchLatencySeconds, [outcome, cached, done = std::move(done)] {
        State& st = S();
        RemoteTaskState state = RemoteTaskState::Completed;
        {
            // The block ends before `done` runs, because std::mutex is not recursive and a
            // continuation calling GetValue would otherwise lock up.
            std::lock_guard inner(st.mutex);
            RemoteConfigInfo& info = st.info;
            // Cleared first, so a success, a pending or a cancelled fetch does not keep the reason
            // of an earlier failure.
            info.lastFetchFailureReason = RemoteFetchFailureReason::Invalid;
            RemoteFetchOutcome result = outcome;
            std::map<std::string, std::string> values;
            std::string error;
            // The file is read when the answer falls due, so edits made during the latency count.
            // A cached fetch skips the read, and a failed read turns the scripted success into an
            // error.
            if (result == RemoteFetchOutcome::Success && !cached && !ReadServer(st, values, error)) {
                Debug::LogWarning("RemoteConfig: fetch failed: " + error);
                result = RemoteFetchOutcome::Error;
            }
            switch (result) {
                case RemoteFetchOutcome::Success:
                    info.lastFetchStatus = RemoteLastFetchStatus::Success;
                    info.fetchTime = WallClock::UtcNow();
                    st.lastSuccess = SimulatorTimeline::Now();
                    if (!cached) {
                        // Replaces the whole set, so a key gone from the server file also goes
                        // from `active` at the next activation. A cached success leaves both
                        // fields alone.
                        st.fetched = std::move(values);
                        st.fetchedNew = true;
                    }
                    break;
                case RemoteFetchOutcome::Throttled:
                    state = RemoteTaskState::Faulted;
                    info.lastFetchStatus = RemoteLastFetchStatus::Failure;
                    info.lastFetchFailureReason = RemoteFetchFailureReason::Throttled;
                    // Counted from the answer, with the script in force at that moment: 3600 gives
                    // one hour after it.
                    info.throttledEndTime = WallClock::UtcNow().AddSeconds(st.script.throttleSeconds);
                    break;
                case RemoteFetchOutcome::Error:
                    state = RemoteTaskState::Faulted;
                    info.lastFetchStatus = RemoteLastFetchStatus::Failure;
                    info.lastFetchFailureReason = RemoteFetchFailureReason::Error;
                    break;
                case RemoteFetchOutcome::Pending:
                    // Another fetch still runs: this call ends in a fault while the status stays pending.
                    state = RemoteTaskState::Faulted;
                    info.lastFetchStatus = RemoteLastFetchStatus::Pending;
                    break;
                case RemoteFetchOutcome::Cancelled:
                    state = RemoteTaskState::Canceled;
                    info.lastFetchStatus = RemoteLastFetchStatus::Failure;
                    break;
                // FetchAsync returns before scheduling for this outcome; the case only completes
                // the switch.
                case RemoteFetchOutcome::Never:
                    break;
            }
        }
        if (done) done(state);
    });
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Record(s, "ActivateAsync");
    Schedule(s, s.script.activateLatencySeconds, [done = std::move(done)] {
        State& st = S();
        bool changed = false;
        {
            std::lock_guard inner(st.mutex);
            // Tested at the answer, so a fetch that lands during the activation latency is
            // included. Of two activations after one fetch, the first reports true and the second
            // false.
            if (st.fetchedNew) {
                // A copy, since `fetched` stays until the next fetch replaces it.
                st.active = st.fetched;
                st.fetchedNew = false;
                changed = true;
            }
        }
        if (done) done(changed);
    });
}

RemoteConfigInfo RemoteConfig::Info() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.info;
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // An activated empty text still counts as found and hides the default.
    if (auto it = s.active.find(key); it != s.active.end()) return {it->second, RemoteValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end())
        return {it->second, RemoteValueSource::Default};
    return {};
}

void RemoteConfig::SetServerResource(const std::string& name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.serverResource = name;
    // Without this an earlier SetServerPath would keep overriding the resource.
    s.serverPath.reset();
}

void RemoteConfig::SetServerPath(const std::filesystem::path& path) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.serverPath = path;
}

void RemoteConfig::SetScript(const RemoteConfigScript& script) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Answers already scheduled keep their due time, and a fetch keeps its captured outcome.
    s.script = script;
}

RemoteConfigScript RemoteConfig::Script() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.script;
}

std::vector<std::string> RemoteConfig::Calls() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

bool RemoteConfig::IsWorkerThread() {
    return Timeline().IsWorkerThread();
}

void RemoteConfig::Reset() {
    // Clear() refuses on the worker thread too, but the state below would then be wiped while its
    // answers stayed scheduled.
    if (Timeline().IsWorkerThread()) {
        Debug::LogError("RemoteConfig: Reset from a continuation is refused");
        return;
    }
    // Must come before the lock: stopping the worker while holding the state mutex could block on
    // an answer that is waiting for it.
    Timeline().Clear();
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script = RemoteConfigScript{};
    s.serverResource = kDefaultServer;
    s.serverPath.reset();
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.fetchedNew = false;
    s.info = RemoteConfigInfo{};
    s.lastSuccess.reset();
    s.calls.clear();
}
