// What the vendor simulators share: a record of every call (operation, arguments, calling thread) and a
// timeline of answers that fall due on the engine's real time. What falls due runs at the start of the
// frame on the simulator's one worker thread, before the frame drains the main-thread queue, and the frame
// waits for it, so a headless run with a fixed step repeats exactly. Work that must touch game state hands
// itself to the main thread through MainThread::Post (it then runs in the same frame's drain).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/vendor/VendorWorker.h"

/// One recorded call of a simulated SDK.
struct VendorCall {
    std::string operation;               ///< the SDK operation's name, as in the header
    std::vector<std::string> arguments;  ///< each argument as text, in order
    std::thread::id thread;              ///< the calling thread
    bool onMainThread = false;           ///< whether that was the engine's main thread
};

/// A thread-safe list of recorded calls.
class VendorCallLog {
public:
    /// Appends a call made by the current thread.
    void Add(std::string operation, std::vector<std::string> arguments = {});
    /// The calls since the last Clear, in order.
    std::vector<VendorCall> Calls() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<VendorCall> _calls;
};

/// Answers due at real times, run on one worker thread at frame start.
class SimulatorTimeline {
public:
    /// `label` names the simulator in the lines logged for a throwing answer.
    explicit SimulatorTimeline(std::string label);
    ~SimulatorTimeline();
    SimulatorTimeline(const SimulatorTimeline&) = delete;
    SimulatorTimeline& operator=(const SimulatorTimeline&) = delete;

    /// The simulators' clock: the engine's real time as the main thread last read it (from another
    /// thread, such as a worker running while the main thread waits for it, the frame's time).
    static double Now();
    /// Schedules `work` `delaySeconds` of real time from now (0: the next frame start). Any thread.
    void Schedule(double delaySeconds, std::function<void()> work);
    /// The frame-start step: runs every answer due, in the order scheduled, on the worker, and returns
    /// once they are done. Main thread (an engine service step).
    void RunDue();
    /// How many answers wait.
    size_t Pending() const;
    /// Whether the caller runs on this timeline's worker thread.
    bool IsWorkerThread() const;
    /// Drops the waiting answers and joins the worker. Main thread, never from an answer.
    void Clear();
    /// Only joins the worker, keeping what waits (at exit: the answers are not released then).
    void StopWorker();

private:
    std::string _label;
    mutable std::mutex _mutex;  // the timeline
    std::map<std::pair<double, uint64_t>, std::function<void()>> _timeline;
    uint64_t _nextSequence = 1;
    VendorWorker _worker;
};
