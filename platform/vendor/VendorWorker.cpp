#include "platform/vendor/VendorWorker.h"

#include <exception>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

VendorWorker::VendorWorker(std::string owner) : _owner(std::move(owner)) {}

VendorWorker::~VendorWorker() {
    Stop();
}

void VendorWorker::Run(std::vector<std::function<void()>> batch) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) {
        _stop = false;
        _thread = std::thread([this] { Loop(); });
        _id = _thread.get_id();
    }
    _batch = std::move(batch);
    _pending = true;
    _wake.notify_one();
    _finished.wait(lock, [this] { return !_pending; });
}

void VendorWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) return;
        _stop = true;
    }
    _wake.notify_one();
    _thread.join();
    std::lock_guard lock(_mutex);
    _thread = std::thread();
    _id = std::thread::id();
    _stop = false;
}

bool VendorWorker::IsWorkerThread() const {
    return std::this_thread::get_id() == _id.load();
}

void VendorWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _pending || _stop; });
        if (!_pending) return;
        std::vector<std::function<void()>> batch = std::move(_batch);
        _batch.clear();
        lock.unlock();
        for (auto& work : batch) {
            try {
                if (work) work();
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError(_owner + ": a callback threw a non-standard exception");
            }
        }
        batch.clear();  // what the callbacks hold goes on this thread, before the frame goes on
        lock.lock();
        _pending = false;
        _finished.notify_all();
    }
}

const char* VendorThreadName(VendorThread thread) {
    switch (thread) {
        case VendorThread::Main:
            return "main";
        case VendorThread::Worker:
            return "worker";
        case VendorThread::Other:
            return "other";
    }
    return "other";
}

VendorThread CurrentVendorThread(const VendorWorker* worker) {
    if (MainThread::IsMainThread()) return VendorThread::Main;
    if (worker && worker->IsWorkerThread()) return VendorThread::Worker;
    return VendorThread::Other;
}
