// Our stand-in for the platform services app's dependency check (the app that the analytics back-end and
// the remote configuration need). The check is asynchronous and scriptable: after its latency (the
// engine's real time, checked at each frame start) it answers `Available` or a failure status, on the main
// thread through the main-thread queue.
//
//   PlatformServices::CheckAndFixDependenciesAsync([](DependencyStatus status) { ... });
#pragma once

#include <functional>
#include <string>

/// How a dependency check ends.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

/// How the simulated check answers.
struct PlatformServicesScript {
    DependencyStatus status = DependencyStatus::Available;
    double latencySeconds = 0.1;
};

class PlatformServices {
public:
    /// Starts a check; `done` is called once, on the main thread, with its status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static void SetScript(const PlatformServicesScript& script);
    /// How many checks were started since the last Reset.
    static int Checks();
    /// The status's name ("Available", "UnavailableMissing", ...).
    static std::string StatusName(DependencyStatus status);
    /// Raised by every Reset: a check started under an earlier value will never answer.
    static int Generation();
    /// Forgets the script, the pending answers and the count (tests; Engine::Init calls it once used).
    static void Reset();
};
