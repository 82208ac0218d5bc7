// Keyframed curves: values at times with in and out tangents, evaluated by cubic Hermite segments.
#pragma once

#include <vector>

/// One key of a curve: the value at a time, with the slopes arriving at and leaving the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve of these keys; keys with a non-finite field are dropped (logged) and the rest sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// A flat curve from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// The value at `time`; before the first key the first value, after the last the last value; 0 when
    /// empty.
    float Evaluate(float time) const;
    /// Adds a key (replacing one at the same time); returns its index, -1 when refused (non-finite).
    int AddKey(Keyframe key);
    /// Adds a key whose tangents are left flat.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// The keys in time order.
    const std::vector<Keyframe>& keys() const { return _keys; }
    /// The number of keys.
    int length() const { return int(_keys.size()); }
    /// True when the curve has no key.
    bool empty() const { return _keys.empty(); }
    /// The time of the last key (0 when empty).
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }
    /// The time of the first key (0 when empty).
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }

private:
    std::vector<Keyframe> _keys;  // sorted by time, no two at the same time
};
