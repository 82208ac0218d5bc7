// The SDK's per-class instance holder: one lazily made instance of T, shared by everyone who asks, until
// ResetInstance drops it. Not a base class: a manager reaches itself through CRVSingleton<Manager>.
//
//   std::shared_ptr<CRVManager> sdk = CRVSingleton<CRVManager>::sharedInstance();
//
// Creation and reset are guarded by the holder's lock, so both are safe from any thread. The instance is
// handed out as a shared handle: a caller still holding it after a reset keeps a live (old) instance
// rather than a dangling one.
#pragma once

#include <memory>
#include <mutex>

namespace Corvane {

template <class T>
class CRVSingleton {
public:
    /// The instance, made with T's parameterless constructor on first use. What the constructor throws
    /// passes to the caller, and the next call tries again.
    static std::shared_ptr<T> sharedInstance() {
        State& state = Get();
        std::lock_guard<std::mutex> lock(state.lockObject);
        if (!state.isInitialized) {
            state.instance = std::make_shared<T>();
            state.isInitialized = true;
        }
        return state.instance;
    }
    /// Drops the instance; the next sharedInstance makes a new one.
    static void ResetInstance() {
        State& state = Get();
        std::shared_ptr<T> dropped;
        {
            std::lock_guard<std::mutex> lock(state.lockObject);
            dropped = std::move(state.instance);
            state.instance.reset();
            state.isInitialized = false;
        }
        // The old instance is released outside the lock, so its destructor may use the holder again.
    }
    /// Whether an instance has been made and not reset since.
    static bool IsInitialized() {
        State& state = Get();
        std::lock_guard<std::mutex> lock(state.lockObject);
        return state.isInitialized;
    }

private:
    struct State {
        std::shared_ptr<T> instance;
        bool isInitialized = false;
        std::mutex lockObject;
    };
    /// The holder's static state, lock included, made together on first use.
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace Corvane
