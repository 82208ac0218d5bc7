// The engine's clocks: scaled game time, unscaled time, real time since start, and the fixed step.
#pragma once

class Time {
public:
    /// Scaled game time of this frame, in seconds (stops at time scale 0).
    static float time() { return float(_time); }
    static double timeAsDouble() { return _time; }
    /// Scaled seconds of this frame (inside a fixed step: the fixed step).
    static float deltaTime() { return float(_inFixedStep ? _fixedDeltaTime : _deltaTime); }
    static float unscaledTime() { return float(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float unscaledDeltaTime() { return float(_unscaledDeltaTime); }
    /// Real seconds since the engine started (headless: frames times the frame step).
    static float realtimeSinceStartup() { return float(_realtime); }
    static double realtimeSinceStartupAsDouble() { return _realtime; }
    static float timeScale() { return float(_timeScale); }
    /// Sets the time scale; a negative or non-finite scale is refused with an error log.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return float(_fixedDeltaTime); }
    /// Sets the fixed step; a value that is not positive and finite is refused with an error log.
    static void SetFixedDeltaTime(float step);
    static float fixedTime() { return float(_fixedTime); }
    /// The unscaled time at the start of the last fixed step, in seconds (holds while no fixed step runs,
    /// as at time scale 0).
    static float fixedUnscaledTime() { return float(_fixedUnscaledTime); }
    static double fixedUnscaledTimeAsDouble() { return _fixedUnscaledTime; }
    static long long frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }
    /// The largest scaled step one frame may take (window mode), 1/3 s.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

private:
    friend class Engine;
    static inline double _time = 0, _deltaTime = 0, _unscaledTime = 0, _unscaledDeltaTime = 0, _realtime = 0;
    static inline double _timeScale = 1, _fixedDeltaTime = 0.02, _fixedTime = 0, _fixedUnscaledTime = 0;
    static inline long long _frameCount = 0;
    static inline bool _inFixedStep = false;
};
