// A plain (not scene) object pool: a manager hands out items of one type, making one when it has none idle,
// and each item goes back to the manager that handed it out by its own Release(), once per hand-out.
//
//   struct Path : QuorrinUlts::PoolObject { std::vector<Vector2> points; };
//   QuorrinUlts::PoolObjectManager<Path> paths;
//   std::shared_ptr<Path> path = paths.GetObject();
//   ...
//   path->Release();   // back on the manager's stack; a second Release() does nothing
//
// Items are shared: the manager keeps the idle ones, the users the others. An item released after its
// manager is gone is simply not kept. Not thread-safe.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace QuorrinUlts {

template <class T>
class PoolObjectManager;

class PoolObject {
public:
    virtual ~PoolObject() = default;

    /// Runs what was set to happen at the release, once: the action is taken out before it runs, so a
    /// second Release() (or one from inside the action) does nothing, and an action set meanwhile (the
    /// item handed out again) stays for the next release.
    void Release() {
        std::function<void()> action = std::move(_onRelease);
        _onRelease = nullptr;
        if (action) action();
    }

protected:
    /// What the release does; the pool's managers set it at each hand-out.
    std::function<void()>& OnRelease() { return _onRelease; }

private:
    template <class U>
    friend class PoolObjectManager;
    std::function<void()> _onRelease;
};

template <class T>
class PoolObjectManager {
    static_assert(std::derived_from<T, PoolObject> && std::default_initializable<T>,
                  "PoolObjectManager hands out PoolObject kinds made with their default constructor");

public:
    PoolObjectManager() : _stack(std::make_shared<std::vector<std::shared_ptr<T>>>()) {}
    PoolObjectManager(const PoolObjectManager&) = delete;
    PoolObjectManager& operator=(const PoolObjectManager&) = delete;

    /// The item on top of the idle stack (a new T when the stack is empty), set to come back here at its
    /// next Release() after whatever its release already did.
    std::shared_ptr<T> GetObject() {
        if (_stack->empty()) _stack->push_back(std::make_shared<T>());
        std::shared_ptr<T> item = std::move(_stack->back());
        _stack->pop_back();
        std::function<void()> earlier = std::move(item->PoolObject::_onRelease);
        std::weak_ptr<std::vector<std::shared_ptr<T>>> stack = _stack;
        std::weak_ptr<T> self = item;
        item->PoolObject::_onRelease = [earlier = std::move(earlier), stack, self] {
            if (earlier) earlier();
            Release(stack.lock(), self.lock());
        };
        return item;
    }

    /// How many items wait on the idle stack.
    std::size_t IdleCount() const { return _stack->size(); }

private:
    static void Release(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& stack,
                        std::shared_ptr<T> item) {
        if (stack && item) stack->push_back(std::move(item));
    }

    std::shared_ptr<std::vector<std::shared_ptr<T>>> _stack;
};

}  // namespace QuorrinUlts
