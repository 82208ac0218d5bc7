// Value types of the engine's 2D/3D math: vectors, quaternions and the float helpers around them.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// Scalar helpers that the vector and quaternion types below build on. Angles are in degrees unless
// converted with Deg2Rad.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The gap between 1 and the next float, about 1.19e-7, not the smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Clamping t keeps the result between the ends: Lerp(10, 20, 1.5) gives 20, where
    // LerpUnclamped gives 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. The ends may be in descending order:
    // InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot: steps of 3 from 0 to 10 give 3, 6, 9,
        // 10. A negative maxDelta moves away from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger operand, about 0.001 at 1000. Near zero that would
        // shrink to nothing, so the Epsilon term sets a floor of roughly 9.5e-7.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Repeat(float t, float length) {
        // floor rounds down for negatives too, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
        // catches rounding that lands just outside the range. length must be positive.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float DeltaAngle(float current, float target) {
        // Gives the shortest signed turn, in (-180, 180]: from 350 to 10 the difference -340 wraps
        // to 20, and from 10 to 350 it is 340, which becomes -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool IsFinite(float v) { return std::isfinite(v); }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A vector too short to have a reliable direction becomes zero instead of being divided by
        // a tiny length. Callers must expect a result that is not of unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d{target.x - current.x, target.y - current.y};
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and the division below would be 0 / 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Equal within the engine's tolerance (squared distance below 1e-10).
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}

// Converts implicitly to and from Vector2. Narrowing drops z and widening sets it to 0, so a round
// trip through Vector2 loses z.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in the engine
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of operands matters, since swapping them negates the result. With these axes,
        // right cross up is (0, 0, 1), which is forward.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Equal within the engine's tolerance (squared distance below 1e-10).
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}

// A rotation stored as the axis times the sine of half the angle in x, y, z and the cosine of half
// the angle in w. Inverse, Angle, Slerp and the rotation of vectors rely on unit length, which the
// constructor doesn't enforce; call normalized() when it may have drifted.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// Rotation by Euler angles in degrees, applied z, then x, then y (the engine's order).
    static Quaternion Euler(float ex, float ey, float ez) {
        // Halved because a quaternion acts on a vector from both sides, so the angle counts twice.
        float cx = std::cos(ex * Mathf::Deg2Rad * 0.5f), sx = std::sin(ex * Mathf::Deg2Rad * 0.5f);
        float cy = std::cos(ey * Mathf::Deg2Rad * 0.5f), sy = std::sin(ey * Mathf::Deg2Rad * 0.5f);
        float cz = std::cos(ez * Mathf::Deg2Rad * 0.5f), sz = std::sin(ez * Mathf::Deg2Rad * 0.5f);
        Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        // The right operand of a product is applied first, so changing the order of these factors
        // changes the resulting rotation.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The axis needn't be of unit length. A turn of 90 degrees about up gives roughly (0,
        // 0.707, 0, 0.707).
        Vector3 n = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }

    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const {
        auto wrap = [](float a) {
            // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line. A tiny
            // negative value plus 360 can round to exactly 360, which the last test turns into 0.
            a = std::fmod(a, 360.0f);
            if (a < 0) a += 360.0f;
            return a >= 360.0f ? 0.0f : a;
        };
        // The sine of the x angle, given the rotation order used by Euler.
        float sinx = 2.0f * (w * x - y * z);
        float ex, ey, ez;
        // With x close to 90 or -90 degrees, the y and z turns share one axis and can't be told
        // apart, so z is set to 0 and y takes the whole turn. The threshold, about 0.8 degrees
        // from vertical, also keeps values that rounding pushed past 1 out of asin.
        if (std::fabs(sinx) >= 0.9999f) {
            ex = std::copysign(90.0f, sinx);
            ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
            ez = 0;
            // The first atan2 argument above is the negated sine of y, so the sign is turned back
            // here.
            ey = -ey;
        } else {
            ex = std::asin(sinx) * Mathf::Rad2Deg;
            ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
            ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
        }
        return {wrap(ex), wrap(ey), wrap(ez)};
    }

    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-6f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Negating the axis part is the inverse for unit quaternions; no division by the length is
    // done.
    static Quaternion Inverse(Quaternion q) { return Quaternion{-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b) {
        // q and -q are the same rotation, hence the absolute value. The cap at 1 keeps rounding
        // from pushing acos out of its domain.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // The dot product is the cosine of half the angle, so acos is doubled: 0.7071 gives 45,
        // then 90 degrees. Nearly equal rotations read as exactly 0.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        if (d < 0) {
            // Negating b leaves its rotation unchanged but makes the interpolation take the
            // shorter way round.
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal rotations sin(th) below approaches 0, so a linear blend, brought back
        // to unit length, replaces the division.
        if (d > 0.9995f)
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .normalized();
        float th = std::acos(d), s = std::sin(th);
        // The weights follow the arc at constant speed. For rotations 90 degrees apart th is 45
        // degrees, and at t = 0.5 both weights are 0.383 / 0.707 = 0.541.
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    bool IsFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }

    // Composes two rotations, o first and then this one. The product is not commutative.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        // Gives the same result as q * v * inverse(q) for a unit q, with fewer operations. For 90
        // degrees about z and v = (1, 0, 0), t is (0, 1.414, 0); t * w adds (0, 1, 0) and the last
        // cross product adds (-1, 0, 0), leaving (0, 1, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    /// Equal when the rotations are the same within the engine's tolerance.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
};

// Defaults to opaque black. Components are not clamped, and equality is exact, unlike the tolerant
// comparison of the vectors.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color& o) const = default;
};
