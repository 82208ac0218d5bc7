// Timed routines: C++20 coroutines hosted by a behaviour and resumed once per frame by the engine.
//
//   Routine Blink() { co_await WaitSeconds(0.5f); ... }
//   StartRoutine(Blink());
//
// The first segment runs inside the start call; routines resume in the order they were started;
// every wait (even a zero one) suspends until a later frame; deactivating or destroying the host stops them.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class MonoBehaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;               // the top-level routine this frame belongs to
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one, if nested
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting a routine runs it as a nested step: its first segment at once, the caller resumes after it
    /// ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {_h}; }
    NestedAwaiter operator co_await() const&& noexcept { return {_h}; }

    Handle handle() const { return _h; }
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

private:
    Handle _h;
};

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Frames, ScaledSeconds, RealSeconds, Until, While } kind = Kind::NextFrame;
    long long frame = 0;  // frame count when the wait began
    long long frames = 1;
    double until = 0;  // scaled or real time at which the wait ends
    std::function<bool()> predicate;
};

namespace routine_detail {
void Suspend(Routine::Handle h, RoutineWait wait);
}

/// Waits a number of scaled seconds (held while the time scale is 0).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits a number of real seconds, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits a number of frames (at least one).
struct WaitFrames {
    int frames;
    explicit WaitFrames(int n) : frames(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// g++ 12 destroys a lambda temporary that appears inside a co_await expression twice. A predicate whose
// captures own something (a Ref, a string, a shared_ptr) must therefore be built outside the co_await:
//     auto ready = [ref] { return ref && ref->done; };   // or: WaitUntil wait([ref] {...});
//     co_await WaitUntil(ready);                         //     co_await wait;
// Temporaries whose captures are only references, pointers or numbers are safe.

/// Waits, testing once per frame from the next one on, until the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
    template <class F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Waits, testing once per frame from the next one on, while the predicate is true.
struct WaitWhile {
    std::function<bool()> predicate;
    template <class F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// A handle to a started routine; stopping through it stops that routine only.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const RoutineHandle& o) const {
        return !_state.owner_before(o._state) && !o._state.owner_before(_state);
    }

private:
    std::weak_ptr<RoutineState> _state;
};
