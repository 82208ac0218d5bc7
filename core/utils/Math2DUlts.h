// 2D geometry helpers of the toolbox: angles and directions in degrees, random points on circles, nearest
// and farthest points, circle centres through point pairs, and a small bounce routine.
//
// Angles are in degrees. Random draws use the engine's global generator (float ranges include both ends,
// integer ranges exclude the upper end). Operations that must pick from a list fail with std::out_of_range
// when there is nothing to pick; nothing here reads past the end of a list.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

/// The reference axis of a look direction: `X` is the right axis (1, 0), `Y` the up axis (0, 1).
enum class EDirection : int32_t { X = 0, Y = 1 };

class Math2DUlts {
public:
    /// Degrees to radians and back, with the factors the toolbox has always used.
    static constexpr float kDeg2Rad = 0.017453292f;
    static constexpr float kRad2Deg = 57.29578f;

    /// Euler angles (0, 0, z) of the turn about z that brings the `direction` axis onto `forward`.
    static Vector3 LookEuler(Vector2 forward, EDirection direction = EDirection::Y);
    /// The rotation made from LookEuler's angles.
    static Quaternion LookAt(Vector2 forward, EDirection direction = EDirection::Y);
    /// One step from `from` toward LookAt(`to`) of at most `delta` degrees (the target itself when close).
    static Quaternion RotateTowards(Quaternion from, Vector2 to, float delta,
                                    EDirection direction = EDirection::Y);

    /// The unit direction (cos a, sin a) of an angle in degrees.
    static Vector2 GetDirectionByAngle(float angle);
    /// `point` plus the direction of `angle` times `radius`.
    static Vector2 GetPositionByAngle(float angle, Vector2 point, float radius);
    /// A point on the circle of `radius` around `point`, at an angle drawn in [-180, 180].
    static Vector2 GetRandomPositionCircle(Vector2 point, float radius);
    /// As above with the radius drawn in [radiusFrom, radiusTo] (after the angle).
    static Vector2 GetRandomPositionCircle(Vector2 point, float radiusFrom, float radiusTo);
    /// A point at `radius` around `point`, at an angle drawn in [angleFrom, angleTo].
    static Vector2 GetRandomPositionCircle(Vector2 point, float angleFrom, float angleTo, float radius);
    /// As above with the radius drawn in [radiusFrom, radiusTo] (after the angle).
    static Vector2 GetRandomPositionCircle(Vector2 point, float angleFrom, float angleTo, float radiusFrom,
                                           float radiusTo);

    /// The mean of the points; throws std::invalid_argument for an empty list.
    static Vector2 GetCenter(const std::vector<Vector2>& points);

    /// The point farthest from `point` (the earlier one on ties); throws std::out_of_range when empty.
    static Vector2 MaxDistance(Vector2 point, const std::vector<Vector2>& points);
    /// The point nearest to `point` (the earlier one on ties); throws std::out_of_range when empty.
    static Vector2 MinDistance(Vector2 point, const std::vector<Vector2>& points);

    /// The transform of the component whose world position is farthest (3D) from `point`'s. Null entries
    /// are skipped; throws std::invalid_argument for a null `point`, std::out_of_range when nothing is left.
    template <class T>
    static Transform* MaxDistance(const Transform* point, const std::vector<T*>& points) {
        T* best = PickByDistance(point, points, true, "Math2DUlts.MaxDistance");
        return best->transform();
    }
    /// The component whose world position is nearest (3D) to `point`'s; same rules as MaxDistance.
    template <class T>
    static T* MinDistance(const Transform* point, const std::vector<T*>& points) {
        return PickByDistance(point, points, false, "Math2DUlts.MinDistance");
    }

    /// MinDistance over the midpoints of (p0, p1), (p1, p2)...; throws std::out_of_range below 2 points.
    static Vector2 MinDistanceMidPointOfPolygon(Vector2 point, const std::vector<Vector2>& points);
    /// MaxDistance over the midpoints of (p0, p1), (p1, p2)...; throws std::out_of_range below 2 points.
    static Vector2 MaxDistanceMidPointOfPolygon(Vector2 point, const std::vector<Vector2>& points);

    /// `forward` turned counter-clockwise by `_angle` degrees, its length kept.
    static Vector2 AddAngle(Vector2 forward, float _angle);

    /// Of the centres of circles of `radius` through consecutive points, the one nearest to `pos`. Pairs
    /// farther apart than 2 * radius have no such circle and are skipped; throws std::out_of_range when no
    /// pair yields a centre.
    static Vector2 MinCircleCut(Vector2 pos, float radius, const std::vector<Vector2>& points);

    /// Each component drawn by the engine's integer draw in [-1, 1), so each is -1 or 0.
    static Vector2 Random();
    /// x drawn in [minx, maxx], then y in [miny, maxy].
    static Vector2 Random(float minx, float miny, float maxx, float maxy);

    /// The bounce routine: moves `transform` along y with speed `velocity` under `gravityScale` * -9.81 and
    /// puts it back where it started once the speed has turned past the start speed. Returned unstarted;
    /// it ends by itself when the transform is destroyed.
    static Routine Shrink(Transform* transform, float velocity, float gravityScale = -1);

private:
    // The unsigned angle in degrees between `a` and `b` (b normalised first); 0 when either is (near) zero.
    static float Angle(Vector2 a, Vector2 b);

    template <class T>
    static T* PickByDistance(const Transform* point, const std::vector<T*>& points, bool farthest,
                             const char* what) {
        if (!point) throw std::invalid_argument(std::string(what) + ": the reference transform is null.");
        Vector3 from = point->position();
        T* best = nullptr;
        float bestDistance = 0;
        for (T* candidate : points) {
            if (!candidate || !candidate->transform()) continue;
            float d = Vector3::Distance(candidate->transform()->position(), from);
            if (!best || (farthest ? d > bestDistance : d < bestDistance)) {
                best = candidate;
                bestDistance = d;
            }
        }
        if (!best) throw std::out_of_range(std::string(what) + ": the list of components is empty.");
        return best;
    }
};

namespace QuorrinUlts::Ults {
/// The same geometry helpers under the utilities' own namespace.
using Math2DUlts = ::Math2DUlts;
using EDirection = ::EDirection;
}  // namespace QuorrinUlts::Ults
