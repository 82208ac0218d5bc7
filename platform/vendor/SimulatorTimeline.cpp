#include "platform/vendor/SimulatorTimeline.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"

namespace {

// The clock as the main thread last read it; calls from other threads are dated by it (a worker's calls
// are made while the main thread waits for it, so it is the frame's time).
std::atomic<double> g_clock{0};

}  // namespace

double SimulatorTimeline::Now() {
    if (!MainThread::IsMainThread()) return g_clock.load();
    const double now = Time::realtimeSinceStartupAsDouble();
    g_clock.store(now);
    return now;
}

void VendorCallLog::Add(std::string operation, std::vector<std::string> arguments) {
    VendorCall call{std::move(operation), std::move(arguments), std::this_thread::get_id(),
                    MainThread::IsMainThread()};
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::vector<VendorCall> VendorCallLog::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

void VendorCallLog::Clear() {
    std::lock_guard lock(_mutex);
    _calls.clear();
}

SimulatorTimeline::SimulatorTimeline(std::string label) : _label(label), _worker(std::move(label)) {}

SimulatorTimeline::~SimulatorTimeline() {
    StopWorker();
}

void SimulatorTimeline::Schedule(double delaySeconds, std::function<void()> work) {
    const double due = Now() + std::max(delaySeconds, 0.0);
    std::lock_guard lock(_mutex);
    _timeline.emplace(std::make_pair(due, _nextSequence++), std::move(work));
}

size_t SimulatorTimeline::Pending() const {
    std::lock_guard lock(_mutex);
    return _timeline.size();
}

void SimulatorTimeline::RunDue() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        const double now = Now() + 1e-9;  // a due time summed from frame steps may sit a hair above
        while (!_timeline.empty() && _timeline.begin()->first.first <= now) {
            batch.push_back(std::move(_timeline.begin()->second));
            _timeline.erase(_timeline.begin());
        }
    }
    if (!batch.empty()) _worker.Run(std::move(batch));
}

bool SimulatorTimeline::IsWorkerThread() const {
    return _worker.IsWorkerThread();
}

void SimulatorTimeline::StopWorker() {
    _worker.Stop();
}

void SimulatorTimeline::Clear() {
    if (IsWorkerThread()) {
        Debug::LogError(_label + ": clearing from a callback is refused");
        return;
    }
    StopWorker();
    std::map<std::pair<double, uint64_t>, std::function<void()>> dropped;  // released outside the lock
    std::lock_guard lock(_mutex);
    dropped.swap(_timeline);
    _nextSequence = 1;
}
