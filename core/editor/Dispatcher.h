// Runs work posted from any thread on the main thread, in the frame after it was posted.
//
//   std::thread([] {
//       std::string text = DownloadSomething();
//       Dispatcher::BeginInvoke([text] { label->SetText(text); });   // runs on the main thread
//   }).detach();
//
// A scene holds one `Dispatcher` component; the newest one created becomes `Current` and destroys the
// object of the one before it. The queue belongs to the game, not to an instance, so the actions queued
// when one instance takes over from another all run (in order) on the one that stays, and actions posted
// before any instance exists run once one does.
//
// The queue is guarded by a spin lock (an atomic exchange of 1 into `m_lock` until the old value was 0).
// Each frame the current instance tries the lock once (the frame is skipped while a thread holds it),
// moves every queued action out and clears `m_run` before releasing it, then runs the moved actions in
// order outside the lock: an action may post more, which run next frame. An action that throws is logged
// and the rest still run.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"

namespace Loomkit::Assistants::DesignPattern {

class Dispatcher : public MonoBehaviour {
    ORCHARD_TYPE(Dispatcher, "Loomkit.Assistants.DesignPattern.Dispatcher")

public:
    /// The live instance (main thread), or nullptr.
    static Dispatcher* Current() { return current.get(); }
    /// Queues `action` to run on the main thread. Safe from any thread.
    static void BeginInvoke(std::function<void()> action);

    /// The queue shared by every instance.
    struct Queue {
        std::atomic<int> m_lock{0};
        std::atomic<bool> m_run{false};
        std::deque<std::function<void()>> m_wait;
    };

protected:
    void Awake() override;
    void Update() override;

private:
    static Queue& SharedQueue();
    static inline Ref<Dispatcher> current;
};

}  // namespace Loomkit::Assistants::DesignPattern
