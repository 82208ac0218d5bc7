/*
 * Maps normalised time to an eased share of a tween's change. Evaluate settles both ends first,
 * then picks a formula by shape, so the formulas see t strictly between 0 and 1. The InOut shapes
 * squeeze an In curve into the first half and an Out curve into the second, meeting at 0.5. Bounce
 * and elastic share the helpers below; the code keeps no state.
 */
#include "platform/anim/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine wave under an exponential envelope. The quarter-period shift s puts the sine at -1 where
// the envelope is 1, so the out form starts at exactly 0 and the in form ends at 1. The opposite
// end is slightly off, by about 0.0005 for period 0.3, which Evaluate's early returns cover.
float Elastic(float t, float period, bool in) {
    const float s = period / 4.0f;
    if (in) {
        t -= 1.0f;
        return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period);
    }
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN reads as the start
    // Pins the end exactly, since several formulas miss it: OutExpo would give 1 - 1/1024 at t =
    // 1. It also keeps the square roots of the Circ shapes away from negative input.
    if (t >= 1.0f) return 1.0f;
    constexpr float s = BackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = t - 1.0f;
            return 1.0f + 16.0f * u * u * u * u * u;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return Elastic(t, 0.3f, true);
        case Ease::OutElastic:
            return Elastic(t, 0.3f, false);
        case Ease::InOutElastic:
            return t < 0.5f ? 0.5f * Elastic(2.0f * t, 0.45f, true)
                            : 0.5f + 0.5f * Elastic(2.0f * t - 1.0f, 0.45f, false);
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 the result is about -0.088. Callers must
            // accept values outside 0 to 1 from the Back and Elastic shapes.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The larger overshoot makes up for each half being scaled by 0.5.
            constexpr float s2 = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            // The out curve turned about its centre, so the bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached when ease holds a number that matches no named shape; it then acts as Linear.
    return t;
}
