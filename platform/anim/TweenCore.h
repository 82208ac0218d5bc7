// Inside the tween library: the state every tween shares and the typed value tweens. Only platform/anim
// code includes this header; everything else goes through Tween.h.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/anim/Tween.h"

namespace anim_detail {

/// What most tweens lack, kept apart so the per-frame state stays in one cache line: callbacks and a curve.
struct TweenExtras {
    TweenCallback onStart, onUpdate, onComplete, onStepComplete;
    std::shared_ptr<const AnimationCurve> curve;
};

/// The state of one tween or sequence. The first 64 bytes hold all that a plain step reads; derived value
/// tweens put their setter and values right after the target.
struct TweenCore {
    explicit TweenCore(bool sequence = false)
        : isSequence(sequence), ease(sequence ? Ease::Linear : Ease::OutQuad) {}
    virtual ~TweenCore() = default;

    bool killed = false;
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool delayDone = false;
    bool inSequence = false;
    bool unscaled = false;
    bool hasTarget = false;
    const bool isSequence;
    Ease ease;  // never Unset: SetEase(Unset) picks the kind's default
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    int loops = 1;  // -1: for ever
    int completedLoops = 0;
    int loopIndex = 0;  // the loop Goto last showed
    float duration = 0;
    float delayElapsed = 0;
    float delay = 0;
    double elapsed = 0;  // played seconds, delay excluded
    std::unique_ptr<TweenExtras> extras;
    Ref<Object> target;

    /// The callbacks and curve, made on first use.
    TweenExtras& Extras() {
        if (!extras) extras = std::make_unique<TweenExtras>();
        return *extras;
    }
    /// Reads start values (and turns a speed into a duration). Getters may throw: the caller kills the tween.
    virtual void Startup() = 0;
    /// Shows the tween at `played` seconds (0 to FullDuration), the last step exactly when `final`.
    virtual void Goto(double played, bool final) = 0;
    /// Returns to the beginning for Restart (the start values stay as read).
    virtual void Rewind() {}
    /// Kills tweens of the target inside (sequences); returns how many.
    virtual int KillChildren(const Object*, bool) { return 0; }
    /// Whether a live, unfinished tween inside is bound to the target.
    virtual bool ChildTweening(const Object*) const { return false; }

    /// The seconds of all loops (infinity for endless loops).
    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : double(duration) * double(loops);
    }
    /// The default ease of this kind of tween (Linear for sequences, OutQuad otherwise).
    Ease DefaultEase() const { return isSequence ? Ease::Linear : Ease::OutQuad; }
    /// The eased share of one loop.
    float EaseShare(float share) const {
        if (extras && extras->curve) return CurveShare(share);
        return Easing::Evaluate(ease, share);
    }
    float CurveShare(float share) const;
    /// The loop index and the share within it of `played` seconds (the last loop's end when `final`).
    void LoopAt(double played, bool final, int& loop, double& share) const {
        if (loops == 1 && !final && duration > 0.0f && played < double(duration)) {  // the common case
            loop = 0;
            share = played > 0 ? played / double(duration) : 0.0;
            return;
        }
        LoopAtSlow(played, final, loop, share);
    }
    void LoopAtSlow(double played, bool final, int& loop, double& share) const;
    bool TargetGone() const { return hasTarget && !target; }
};

/// Runs a callback, logging what it throws.
void SafeInvoke(const TweenCallback& callback);

/// Moves a tween to `played` seconds and runs its update, step-complete and complete callbacks. Starts it
/// first when it has not started. Returns false when the tween was killed (by a throw or by a callback).
bool GotoAndNotify(TweenCore& t, double played, bool final);
/// Starts a tween that has not started: reads its start values and runs OnStart. False when it was killed.
bool EnsureStarted(TweenCore& t);
/// Marks a tween killed (the library drops it after the update).
void MarkKilled(TweenCore& t);

/// Linear blends of each tweened kind (unclamped: Back and Elastic overshoot).
inline float Blend(float a, float change, float t) {
    return a + change * t;
}
inline Vector2 Blend(Vector2 a, Vector2 change, float t) {
    return {a.x + change.x * t, a.y + change.y * t};
}
inline Vector3 Blend(Vector3 a, Vector3 change, float t) {
    return {a.x + change.x * t, a.y + change.y * t, a.z + change.z * t};
}
inline Color Blend(Color a, Color change, float t) {
    return {a.r + change.r * t, a.g + change.g * t, a.b + change.b * t, a.a + change.a * t};
}
inline float Minus(float a, float b) {
    return a - b;
}
inline Vector2 Minus(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector3 Minus(Vector3 a, Vector3 b) {
    return a - b;
}
inline Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Plus(float a, float b) {
    return a + b;
}
inline Vector2 Plus(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Plus(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Size(float v) {
    return std::fabs(v);
}
inline float Size(Vector2 v) {
    return v.magnitude();
}
inline float Size(Vector3 v) {
    return v.magnitude();
}
inline float Size(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

/// A tween of one value kind V through a getter and setter of the public kind P (int tweens run on floats).
template <class P, class V = P>
struct ValueTween : TweenCore {
    std::function<void(P)> setter;
    V start{}, change{};
    V end{};
    V endValue{};  // as given (an offset when relative)
    std::function<P()> getter;

    void Startup() override {
        start = V(getter());
        end = relative ? Plus(start, endValue) : endValue;
        change = Minus(end, start);
        AfterStartup();
        if (speedBased) duration = SpeedToDuration(Distance());
    }
    /// The distance a speed-based tween covers (paths measure their length).
    virtual float Distance() const { return Size(change); }
    /// Kinds adjust start, end and change here (rotations take the short way, paths are built).
    virtual void AfterStartup() {}
    float SpeedToDuration(float distance) const;

    void Goto(double played, bool final) override {
        int loop = 0;
        double share = 0;
        LoopAt(played, final, loop, share);
        loopIndex = loop;
        bool back = loopType == LoopType::Yoyo && (loop % 2) == 1;
        bool incremental = loopType == LoopType::Incremental;
        V base = incremental ? Blend(start, change, float(loop)) : start;
        if (final) {  // exactly the end (or the start after a yoyo's way back)
            Set(back ? base : (incremental ? Plus(base, change) : end));
        } else {
            float eased = EaseShare(float(back ? 1.0 - share : share));
            Set(customValue ? Value(base, eased) : Blend(base, change, eased));
        }
    }
    /// The value at an eased share from `base` (paths and shakes override it and set `customValue`).
    virtual V Value(V base, float eased) const { return Blend(base, change, eased); }
    bool customValue = false;
    void Set(V value) {
        if constexpr (std::is_same_v<P, int>) {
            double v = std::round(double(value));
            if (!(v >= double(std::numeric_limits<int>::min()))) v = double(std::numeric_limits<int>::min());
            if (!(v <= double(std::numeric_limits<int>::max()))) v = double(std::numeric_limits<int>::max());
            setter(int(v));
        } else {
            setter(value);
        }
    }
};

/// Registers a new top-level tween with the library (and the library with the engine) and returns its handle.
Tween Adopt(std::shared_ptr<TweenCore> core);

}  // namespace anim_detail
