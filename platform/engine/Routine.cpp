/*
 * Carries a routine from one wait to the next through a shared RoutineState. An awaiter's
 * await_suspend fills a RoutineWait and hands it to Suspend, which stores it together with the
 * innermost suspended frame, the leaf. Ready tests that wait and Resume continues the leaf, while
 * nested routines pass control to each other directly. A stop, a fault or the end of the top
 * routine leads to Finish, which takes the state off its host and destroys the top frame.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineState* st = p.state;
    // A nested routine returns control to its parent within the same frame. After a fault or a
    // stop the parent stays suspended, and Resume goes on to Finish.
    if (p.parent && st && !st->faulted && !st->stopRequested) {
        st->leaf = p.parent;
        return p.parent;
    }
    if (st && !p.parent) st->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Debug::LogException(std::current_exception());
    // The flag is shared by the whole chain, so an exception in a nested routine ends its parents
    // too.
    if (state) state->faulted = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* st = parent.promise().state;
    // The child takes over the caller's state so that its own waits are recorded there; returning
    // its handle starts it at once.
    child.promise().state = st;
    child.promise().parent = parent;
    if (st) st->leaf = child;
    return child;
}

namespace routine_detail {
void Suspend(Routine::Handle h, RoutineWait wait) {
    RoutineState* st = h.promise().state;
    if (!st) return;
    wait.frame = Time::frameCount();
    st->wait = std::move(wait);
    st->leaf = h;
}
}  // namespace routine_detail

void WaitSeconds::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    w.until = Time::timeAsDouble() + double(seconds);
    routine_detail::Suspend(h, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Time::realtimeSinceStartupAsDouble() + double(seconds);
    routine_detail::Suspend(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) {
    routine_detail::Suspend(h, RoutineWait{});
}

void WaitFrames::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    w.frames = frames < 1 ? 1 : frames;
    routine_detail::Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    routine_detail::Suspend(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::While;
    w.predicate = std::move(predicate);
    routine_detail::Suspend(h, std::move(w));
}

// Tolerance for clock sums: 30 frames of 1/60 s must count as half a second.
static constexpr double kTimeSlack = 1e-9;

bool RoutineState::Ready() const {
    // No wait ends in the frame it began, not even WaitSeconds(0). For WaitFrames(2) begun in
    // frame 10, frame 11 gives 1 and frame 12 gives 2, which is ready.
    if (Time::frameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Frames:
            return Time::frameCount() - wait.frame >= wait.frames;
        case RoutineWait::Kind::ScaledSeconds:
            return Time::timeAsDouble() + kTimeSlack >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return Time::realtimeSinceStartupAsDouble() + kTimeSlack >= wait.until;
        case RoutineWait::Kind::Until:
            // An empty predicate ends the wait for both kinds, since calling it would throw.
            return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::While:
            return !wait.predicate || !wait.predicate();
    }
    return true;
}

void RoutineState::Resume() {
    if (finished || !leaf) return;
    running = true;
    leaf.resume();
    running = false;
    if (finished || stopRequested || faulted) Finish();
}

void RoutineState::Stop() {
    if (finished) return;
    stopRequested = true;
    // A coroutine must not be destroyed while it runs, so a stop from its own code is only noted
    // and Resume finishes it.
    if (!running) Finish();
}

void RoutineState::Finish() {
    // Set before the frame is destroyed, so that a Stop called by a destructor in it returns at
    // once.
    finished = true;
    Routine::Handle h = top;
    top = {};
    leaf = {};
    if (host) {
        auto& list = host->_routines;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                auto keep = *it;  // this state outlives its erase
                list.erase(it);
                host = nullptr;
                if (h) h.destroy();
                return;
            }
        host = nullptr;
    }
    if (h) h.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto s = _state.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = _state.lock()) s->Stop();
}
