/*
 * Computes 2D angles, turns, random points, list picks and circle centres, and runs a bounce over
 * several frames. Angle is unsigned, so LookEuler and AddAngle take the sign from the side the
 * vector lies on; LookAt and RotateTowards build on LookEuler, and MinCircleCut builds on
 * AddAngle. Picks from a list of points go through MinDistance and MaxDistance to PickPoint. The
 * bounce keeps its state in its own coroutine, so several can run at once on different transforms.
 */
#include "core/utils/Math2DUlts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

// Spherical interpolation that keeps going past either end (t outside [0, 1] overshoots or backs off).
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negation are the same rotation; flipping b when the dot product is
    // negative makes the turn follow the shorter arc.
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below would lose
    // precision, so a normalised linear blend is used instead.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(std::min(d, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// The first best point by distance: a later point replaces the best only when strictly better.
Vector2 PickPoint(Vector2 point, const std::vector<Vector2>& points, bool farthest, const char* what) {
    if (points.empty()) throw std::out_of_range(std::string(what) + ": the list of points is empty.");
    Vector2 best = points.front();
    // The loop meets the first point again, which is harmless because an equal distance does not
    // replace the best.
    float bestDistance = Vector2::Distance(best, point);
    for (const Vector2& candidate : points) {
        float d = Vector2::Distance(candidate, point);
        if (farthest ? d > bestDistance : d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

// Midpoints of consecutive points (the last and the first are not paired).
std::vector<Vector2> MidPoints(const std::vector<Vector2>& points, const char* what) {
    // This check must come before the reserve, where size() - 1 would wrap around for an empty
    // list.
    if (points.size() < 2)
        throw std::out_of_range(std::string(what) + ": at least two points are needed to make a midpoint.");
    std::vector<Vector2> mids;
    mids.reserve(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        mids.push_back((points[i] + points[i + 1]) * 0.5f);
    return mids;
}

}  // namespace

float Math2DUlts::Angle(Vector2 a, Vector2 b) {
    b = b.normalized();
    float denominator = a.magnitude() * b.magnitude();
    // Written as a negated comparison so that a NaN denominator also returns 0.
    if (!(denominator >= 1e-15f)) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    float cosine = Mathf::Clamp(Vector2::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

Vector3 Math2DUlts::LookEuler(Vector2 forward, EDirection direction) {
    Vector2 n = forward.normalized();
    float z;
    if (direction == EDirection::Y) {
        float c = Angle(Vector2::up(), n);
        // A positive z turns counter-clockwise, from up toward negative x: forward (-1, 0) gives
        // 90 and (1, 0) gives -90.
        z = forward.x < 0 ? c : -c;
    } else {
        float c = Angle(Vector2::right(), n);
        // From the right axis the side is read from y: (0, 1) gives 90 and (0, -1) gives -90.
        z = forward.y > 0 ? c : -c;
    }
    return {0, 0, z};
}

Quaternion Math2DUlts::LookAt(Vector2 forward, EDirection direction) {
    return Quaternion::Euler(LookEuler(forward, direction));
}

Quaternion Math2DUlts::RotateTowards(Quaternion from, Vector2 to, float delta, EDirection direction) {
    Quaternion target = LookAt(to, direction);
    // The absolute value is needed because from may be close to the negated target, which is the
    // same rotation.
    if (std::fabs(Quaternion::Dot(from, target)) > 0.999999f) return target;
    float angle = Quaternion::Angle(from, target);
    if (angle == 0.0f) return target;
    // The fraction is capped at 1 so a large delta stops on the target: 90 degrees apart with a
    // delta of 30 gives 1/3, with 120 gives 1. There is no lower cap, so a negative delta turns
    // away from the target.
    return SlerpUnclamped(from, target, std::min(1.0f, delta / angle));
}

Vector2 Math2DUlts::GetDirectionByAngle(float angle) {
    float a = angle * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

Vector2 Math2DUlts::GetPositionByAngle(float angle, Vector2 point, float radius) {
    return point + GetDirectionByAngle(angle) * radius;
}

Vector2 Math2DUlts::GetRandomPositionCircle(Vector2 point, float radius) {
    float angle = ::Random::Range(-180.0f, 180.0f);
    return point + GetDirectionByAngle(angle) * radius;
}

Vector2 Math2DUlts::GetRandomPositionCircle(Vector2 point, float radiusFrom, float radiusTo) {
    // The angle is drawn before the radius; swapping the draws would change the points a fixed
    // seed produces.
    float angle = ::Random::Range(-180.0f, 180.0f);
    float radius = ::Random::Range(radiusFrom, radiusTo);
    return point + GetDirectionByAngle(angle) * radius;
}

Vector2 Math2DUlts::GetRandomPositionCircle(Vector2 point, float angleFrom, float angleTo, float radius) {
    float angle = ::Random::Range(angleFrom, angleTo);
    return point + GetDirectionByAngle(angle) * radius;
}

Vector2 Math2DUlts::GetRandomPositionCircle(Vector2 point, float angleFrom, float angleTo, float radiusFrom,
                                            float radiusTo) {
    float angle = ::Random::Range(angleFrom, angleTo);
    float radius = ::Random::Range(radiusFrom, radiusTo);
    return point + GetDirectionByAngle(angle) * radius;
}

Vector2 Math2DUlts::GetCenter(const std::vector<Vector2>& points) {
    if (points.empty()) throw std::invalid_argument("Math2DUlts.GetCenter: the list of points is empty.");
    Vector2 sum;
    for (const Vector2& p : points)
        sum += p;
    return sum / float(points.size());
}

Vector2 Math2DUlts::MaxDistance(Vector2 point, const std::vector<Vector2>& points) {
    return PickPoint(point, points, true, "Math2DUlts.MaxDistance");
}

Vector2 Math2DUlts::MinDistance(Vector2 point, const std::vector<Vector2>& points) {
    return PickPoint(point, points, false, "Math2DUlts.MinDistance");
}

Vector2 Math2DUlts::MinDistanceMidPointOfPolygon(Vector2 point, const std::vector<Vector2>& points) {
    return MinDistance(point, MidPoints(points, "Math2DUlts.MinDistanceMidPointOfPolygon"));
}

Vector2 Math2DUlts::MaxDistanceMidPointOfPolygon(Vector2 point, const std::vector<Vector2>& points) {
    return MaxDistance(point, MidPoints(points, "Math2DUlts.MaxDistanceMidPointOfPolygon"));
}

Vector2 Math2DUlts::AddAngle(Vector2 forward, float _angle) {
    float length = forward.magnitude();
    // Converts to a polar angle, adds the turn and rebuilds the vector at its old length: (0, 2)
    // turned by 90 has theta 90, so the sum is 180 and the result is about (-2, 0).
    float theta = Angle(Vector2::right(), forward.normalized());
    if (forward.y <= 0) theta = -theta;
    float a = (theta + _angle) * kDeg2Rad;
    return Vector2{std::cos(a), std::sin(a)} * length;
}

Vector2 Math2DUlts::MinCircleCut(Vector2 pos, float radius, const std::vector<Vector2>& points) {
    // Half the chord over the radius is the cosine of the turn from the chord to the centre; a pair farther
    // apart than the diameter has no circle at all (a little slack keeps exact diameters in).
    constexpr float kSlack = 1e-5f;
    std::vector<Vector2> candidates;
    // Pairs are consecutive points, with the last and first not joined; writing i + 1 < size()
    // keeps an empty list from wrapping.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 p = points[i], q = points[i + 1];
        Vector2 m = (p + q) * 0.5f;
        float h = (m - p).magnitude();
        float ratio = h / radius;
        // The negated tests also skip NaN, so a zero or negative radius yields no candidates.
        if (!(radius > 0) || !(ratio <= 1 + kSlack)) continue;
        // For p (0, 0), q (6, 0) and radius 5, h is 3 and the ratio 0.6, so theta is about 53.13
        // degrees. Turning the chord direction by plus and minus theta and going 5 from p gives
        // the centres (3, 4) and (3, -4).
        float theta = std::acos(std::min(ratio, 1.0f)) * kRad2Deg;
        candidates.push_back(p + AddAngle(m - p, theta).normalized() * radius);
        candidates.push_back(p + AddAngle(m - p, -theta).normalized() * radius);
    }
    if (candidates.empty())
        throw std::out_of_range(
            "Math2DUlts.MinCircleCut: no pair of consecutive points lies on a circle of this radius.");
    // On equal distances the earlier candidate wins, so the +theta centre is preferred within a
    // pair.
    return MinDistance(pos, candidates);
}

Vector2 Math2DUlts::Random() {
    // The integer literals select the integer draw; float literals would draw from a continuous
    // range.
    float x = float(::Random::Range(-1, 1));
    float y = float(::Random::Range(-1, 1));
    return {x, y};
}

Vector2 Math2DUlts::Random(float minx, float miny, float maxx, float maxy) {
    float x = ::Random::Range(minx, maxx);
    float y = ::Random::Range(miny, maxy);
    return {x, y};
}

namespace {

/// The steps of Shrink. The handle is taken when the routine is made (a routine's body runs only once it is
/// started), so a transform destroyed before the start reads as none instead of through a stale pointer.
Routine ShrinkSteps(Ref<Transform> target, float velocity, float gravityScale) {
    if (!target) {
        Debug::LogError("Math2DUlts.Shrink: the transform is null.");
        co_return;
    }
    // Taken when the routine first runs, not when Shrink is called, so a move made in between
    // becomes the position restored at the end.
    const Vector3 start = target->position();
    const float u = velocity;
    float v = velocity;
    // The handle is tested again after each resume, since the transform may be destroyed while the
    // routine waits for the next frame.
    while (target) {
        float dt = Time::deltaTime();
        Vector3 p = target->position();
        // The position moves with the current speed before gravity changes it; reversing these
        // steps would alter the path.
        p.y += v * dt;
        target->SetPosition(p);
        v += gravityScale * -9.81f * dt;
        // Ends once the speed has reversed and exceeds the launch speed. With velocity -2 and
        // gravityScale -1, v rises by 9.81 per second and passes 2 after about 0.41 seconds. The
        // pull must oppose the launch velocity: with a zero velocity, or a pull in the same
        // direction, this test is not met and the loop lasts as long as the transform.
        if ((u < 0 && v > -u) || (u > 0 && v < -u)) {
            // Frame steps rarely land exactly on the start, so the saved position is written back
            // to avoid drift over repeated bounces.
            target->SetPosition(start);
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace

Routine Math2DUlts::Shrink(Transform* transform, float velocity, float gravityScale) {
    return ShrinkSteps(Ref<Transform>(transform), velocity, gravityScale);
}
