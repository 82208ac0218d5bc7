// A list of parameterless callbacks that can be raised from any thread (the time service's events).
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

/// Parameterless callbacks that are added, removed and raised together. Thread-safe: the list is
/// guarded by a mutex, and callbacks are always called outside the lock on a snapshot of the list,
/// so a callback may add or remove callbacks (the change applies from the next raise).
class MulticastEvent {
public:
    using Callback = std::function<void()>;

    MulticastEvent() = default;
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    /// Adds a callback and returns its id (never 0) for Remove; an empty callback is ignored and gives 0.
    int Add(Callback callback) {
        if (!callback) return 0;
        std::lock_guard<std::mutex> lock(_mutex);
        if (_nextId == kMaxId) _nextId = 1;  // wraps far beyond any real use; ids stay positive
        const int id = _nextId++;
        _entries.emplace_back(id, std::move(callback));
        return id;
    }

    /// Removes the callback with this id; an unknown id (or 0) does nothing.
    void Remove(int id) {
        if (id == 0) return;
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == id) {
                _entries.erase(it);
                return;
            }
        }
    }

    /// Removes every callback.
    void Clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _entries.clear();
    }

    /// How many callbacks are added.
    int Count() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return static_cast<int>(_entries.size());
    }

    /// Calls every callback added so far, in the order added; one that throws is logged and skipped.
    void Raise() const {
        std::vector<std::pair<int, Callback>> snapshot;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            snapshot = _entries;
        }
        for (const auto& entry : snapshot) {
            SafeCall(entry.second);
        }
    }

private:
    static constexpr int kMaxId = 0x7fffffff;
    mutable std::mutex _mutex;
    std::vector<std::pair<int, Callback>> _entries;
    int _nextId = 1;
};

namespace QuorrinUlts::DateTimeScripts {
/// The same event type under the time service's namespace.
using ::MulticastEvent;
}  // namespace QuorrinUlts::DateTimeScripts
