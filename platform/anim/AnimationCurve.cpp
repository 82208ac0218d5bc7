/*
 * Stores keys sorted by time and interpolates between the two around a requested time. Every key
 * enters through AddKey, which refuses unusable ones and keeps times unique, so Evaluate can
 * search by halves and divide by the gap between neighbours. The factories build two-key curves
 * through the same path.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace {

bool Usable(const Keyframe& k) {
    // Infinite tangents are allowed: they make a step.
    return std::isfinite(k.time) && std::isfinite(k.value) && !std::isnan(k.inTangent) &&
           !std::isnan(k.outTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys)
        AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope is 0 then, and the second key replaces the
    // first.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!Usable(key)) {
        Debug::LogWarning("AnimationCurve: a key with a non-finite time or value was refused");
        return -1;
    }
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
    } else {
        it = _keys.insert(it, key);
    }
    return int(it - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value;  // NaN reads as the start
    if (time >= _keys.back().time) return _keys.back().value;
    // Here time lies strictly between the first and last key, so the search yields neither begin
    // nor end.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the dt factors. With flat tangents, values 0 and
    // 10 and s = 0.25, h01 is 0.15625 and the result 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
