// The one worker thread of a simulated vendor SDK. The SDKs we stand in for raise their callbacks on a
// thread of their own; our simulators collect what falls due in a frame and hand it to their worker at
// the start of that frame (an Engine service step, before the frame drains the main-thread queue). The
// main thread waits until the batch has run, so a headless run with a fixed step repeats exactly, and
// whatever a callback posts with MainThread::Post runs in that same frame's drain.
//
//   VendorWorker worker("Push");
//   worker.Run({[] { ... }, [] { ... }});   // runs both on the worker, in order; returns when done
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class VendorWorker {
public:
    /// `owner` names the simulator in the log line written when a callback throws.
    explicit VendorWorker(std::string owner);
    ~VendorWorker();
    VendorWorker(const VendorWorker&) = delete;
    VendorWorker& operator=(const VendorWorker&) = delete;

    /// Runs the batch on the worker thread (started on first use), in order, and returns once it has run
    /// and released what the callbacks held. A callback that throws is logged and the batch goes on.
    /// Main thread; never from the worker itself.
    void Run(std::vector<std::function<void()>> batch);
    /// Joins the worker thread (a later Run starts a new one). Not from the worker itself.
    void Stop();
    /// Whether the caller runs on this worker's thread.
    bool IsWorkerThread() const;

private:
    void Loop();

    std::string _owner;
    std::thread _thread;
    std::atomic<std::thread::id> _id{};
    std::mutex _mutex;
    std::condition_variable _wake, _finished;
    std::vector<std::function<void()>> _batch;
    bool _pending = false, _stop = false;
};

/// The thread a simulator saw a call on, kept with each recorded call.
enum class VendorThread { Main, Worker, Other };

/// "main", "worker" or "other".
const char* VendorThreadName(VendorThread thread);
/// The caller's thread: the engine's main thread, `worker`'s thread (when given), or another.
VendorThread CurrentVendorThread(const VendorWorker* worker = nullptr);
