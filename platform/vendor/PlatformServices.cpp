/*
 * Simulates an asynchronous dependency check whose answer waits on a timeline until a frame start
 * reaches its real time. The first check registers Pump with the engine; Pump then moves due
 * callbacks to the main-thread queue, so none runs inside the call that started it. One mutex
 * guards the shared state, and Reset drops what still waits there.
 */
#include "platform/vendor/PlatformServices.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace {

struct State {
    std::mutex mutex;
    PlatformServicesScript script;
    int checks = 0;
    int generation = 0;
    // Keyed by due time, then by a rising sequence number, so two checks due at the same instant
    // answer in the order they started.
    std::map<std::pair<double, uint64_t>, std::function<void()>> timeline;
    uint64_t nextSequence = 1;
};

State& S() {
    static State* state = new State;
    return *state;
}

/// The frame's start: every answer due is queued for this frame's drain of the main-thread queue.
void Pump() {
    State& s = S();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(s.mutex);
        // The margin absorbs floating-point rounding: a check started at 2.0 with latency 0.1 goes
        // out in a frame at 2.1 even if the sum lands a hair above it.
        const double now = Time::realtimeSinceStartupAsDouble() + 1e-9;
        while (!s.timeline.empty() && s.timeline.begin()->first.first <= now) {
            due.push_back(std::move(s.timeline.begin()->second));
            s.timeline.erase(s.timeline.begin());
        }
    }
    for (auto& answer : due)
        MainThread::Post(std::move(answer));
}

void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(
        once, [] { Engine::SetServiceSteps("platform-services", Pump, [] { PlatformServices::Reset(); }); });
}

}  // namespace

void PlatformServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.checks;
    // The status is fixed here, so a later SetScript affects only checks started after it. A
    // negative latency counts as zero.
    const DependencyStatus status = s.script.status;
    const double due = Time::realtimeSinceStartupAsDouble() + std::max(s.script.latencySeconds, 0.0);
    s.timeline.emplace(std::make_pair(due, s.nextSequence++), [status, done = std::move(done)] {
        if (done) done(status);
    });
}

void PlatformServices::SetScript(const PlatformServicesScript& script) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script = script;
}

int PlatformServices::Checks() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.checks;
}

std::string PlatformServices::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

int PlatformServices::Generation() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

void PlatformServices::Reset() {
    State& s = S();
    // Declared before the lock so that it is destroyed after the unlock: a captured object's
    // destructor that called back in here would deadlock on this non-recursive mutex.
    std::map<std::pair<double, uint64_t>, std::function<void()>> dropped;
    std::lock_guard lock(s.mutex);
    dropped.swap(s.timeline);
    s.script = PlatformServicesScript{};
    s.checks = 0;
    s.nextSequence = 1;
    // Keeps counting across resets, so a saved value tells whether a Reset came in between.
    ++s.generation;
}
