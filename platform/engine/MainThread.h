// The one queue through which other threads hand work to the main thread; drained once per frame.
#pragma once

#include <functional>

class MainThread {
public:
    /// Queues work for the main thread (any thread may call it).
    static void Post(std::function<void()> work);
    /// Runs everything queued so far, in order; what a piece of work throws is logged. Main thread only.
    static void Drain();
    /// True on the thread that started the engine.
    static bool IsMainThread();
    /// Makes the calling thread the main thread (the engine's start does it).
    static void Adopt();
    static void Clear();
};
