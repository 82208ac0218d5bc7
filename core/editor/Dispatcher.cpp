/*
 * Hands actions from posting threads to the current instance's Update, through one static queue
 * whose list is touched only under its spin lock.
 */
#include "core/editor/Dispatcher.h"

#include <thread>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Loomkit::Assistants::DesignPattern {

Dispatcher::Queue& Dispatcher::SharedQueue() {
    // Built on the first call, whichever thread makes it; C++ guarantees a single initialisation.
    static Queue queue;
    return queue;
}

void Dispatcher::BeginInvoke(std::function<void()> action) {
    if (!action) return;
    Queue& q = SharedQueue();
    while (q.m_lock.exchange(1, std::memory_order_acquire) != 0)
        std::this_thread::yield();
    q.m_wait.push_back(std::move(action));
    q.m_run.store(true, std::memory_order_relaxed);
    q.m_lock.store(0, std::memory_order_release);
}

void Dispatcher::Awake() {
    Dispatcher* before = current.get();
    if (before && before != this) Object::Destroy(before->gameObject());
    current = Ref<Dispatcher>(this);
}

void Dispatcher::Update() {
    if (current.get() != this) return;
    Queue& q = SharedQueue();
    // A cheap look without the lock; a stale false only delays the work, because the flag stays
    // set until a drain clears it.
    if (!q.m_run.load(std::memory_order_relaxed)) return;
    if (q.m_lock.exchange(1, std::memory_order_acquire) != 0) return;  // a poster holds it: next frame
    std::deque<std::function<void()>> ready;
    ready.swap(q.m_wait);
    q.m_run.store(false, std::memory_order_relaxed);  // still under the lock: nothing posted is missed
    q.m_lock.store(0, std::memory_order_release);
    for (std::function<void()>& action : ready)
        SafeCall(action);
}

}  // namespace Loomkit::Assistants::DesignPattern
