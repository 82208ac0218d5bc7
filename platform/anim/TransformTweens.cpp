/*
 * Builds move, scale, rotate and path tweens for a Transform, and implements the path geometry
 * they use. Each public function checks its transform, fills a tween core with getter, setter and
 * end value, and passes it through Make, which sets duration and target and hands it to Adopt.
 * Rotations and paths adjust their end value in AfterStartup, because it depends on the start
 * value. TweenPath samples its curve once when built, then turns a share of the length into a
 * point.
 */
#include "platform/anim/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/TweenCore.h"
#include "platform/engine/Log.h"

using namespace anim_detail;

namespace {

/// The world or local position of a transform.
std::function<Vector3()> PositionGetter(Transform* t, bool local) {
    if (local) return [t] { return t->localPosition(); };
    return [t] { return t->position(); };
}
// Must be given the same local flag as PositionGetter; otherwise the start would be read in one
// space and written in another.
std::function<void(Vector3)> PositionSetter(Transform* t, bool local) {
    if (local) return [t](Vector3 p) { t->SetLocalPosition(p); };
    return [t](Vector3 p) { t->SetPosition(p); };
}

float Clean(float duration) {
    // The isfinite test is needed for NaN, which would pass the check for negative values.
    if (!std::isfinite(duration) || duration < 0) {
        Debug::LogWarning("DOTween: a tween needs a finite duration of 0 or more; it arrives at once");
        return 0;
    }
    return duration;
}

// Shared last step for every core type. The fields are set before Adopt because the core is moved
// away there.
template <class Core>
Tween Make(std::shared_ptr<Core> core, Transform* t, float duration) {
    core->duration = Clean(duration);
    core->target = t;
    core->hasTarget = true;
    return Adopt(std::move(core));
}

// Does not test t itself; callers run Check first.
Tween Vector3Tween(Transform* t, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                   float duration) {
    auto core = std::make_shared<ValueTween<Vector3>>();
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->endValue = to;
    return Make(std::move(core), t, duration);
}

/// Euler angles to a rotation: the short way per axis, or by the raw difference.
struct RotateCore : ValueTween<Vector3> {
    RotateMode mode = RotateMode::Fast;
    void AfterStartup() override {
        // Rewrites the end so the plain difference is the short turn: from 350 to 10 degrees the
        // end becomes 370 and the change 20. Relative turns and other modes keep their raw
        // difference.
        if (mode == RotateMode::Fast && !relative) {
            end = {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
                   start.z + Mathf::DeltaAngle(start.z, end.z)};
            // change was derived from the old end, so it must be recomputed along with it.
            change = end - start;
        }
    }
};

Tween Rotate(Transform* t, Vector3 to, float duration, RotateMode mode, bool local) {
    if (!t) {
        Debug::LogError("DOTween: a rotation tween needs a transform");
        return Tween();
    }
    auto core = std::make_shared<RotateCore>();
    if (local) {
        core->getter = [t] { return t->localEulerAngles(); };
        core->setter = [t](Vector3 e) { t->SetLocalEulerAngles(e); };
    } else {
        core->getter = [t] { return t->eulerAngles(); };
        core->setter = [t](Vector3 e) { t->SetEulerAngles(e); };
    }
    core->endValue = to;
    core->mode = mode;
    return Make(std::move(core), t, duration);
}

/// A move along a path that starts where the transform is at the tween's start.
struct PathCore : ValueTween<Vector3> {
    PathCore() { customValue = true; }
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;
    std::unique_ptr<TweenPath> path;

    // The path is built here because its first point is start. Relative waypoints are each offset
    // from start, not from the previous waypoint: start 5 with waypoints 1 and 3 gives 5, 6, 8.
    void AfterStartup() override {
        std::vector<Vector3> points{start};
        for (Vector3 w : waypoints)
            points.push_back(relative ? start + w : w);
        path = std::make_unique<TweenPath>(std::move(points), type, resolution);
        // Taken from the path rather than from waypoints, since near-duplicate points are dropped.
        // The list holds at least start, so this works with no waypoints too.
        end = path->points().back();
        change = end - start;
    }
    // Is 0 until AfterStartup has built the path.
    float Distance() const override { return path ? path->length() : 0.0f; }
    // The path already contains start, so just the shift between base and start is added. A base 5
    // units higher moves the whole path up by 5.
    Vector3 Value(Vector3 base, float eased) const override { return path->Evaluate(eased) + (base - start); }
};

Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution,
           bool local) {
    if (!t) {
        Debug::LogError("DOTween: a path tween needs a transform");
        return Tween();
    }
    // One bad point refuses the whole path, as it would make the summed length non-finite.
    for (const Vector3& w : waypoints)
        if (!w.IsFinite()) {
            Debug::LogError("DOTween: a path with a non-finite point was refused");
            return Tween();
        }
    auto core = std::make_shared<PathCore>();
    core->getter = PositionGetter(t, local);
    core->setter = PositionSetter(t, local);
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = resolution;
    return Make(std::move(core), t, duration);
}

bool Check(Transform* t, const char* what) {
    if (t) return true;
    Debug::LogError(std::string("DOTween: ") + what + " needs a transform");
    return false;
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float duration) {
    if (!Check(t, "DOMove")) return Tween();
    return Vector3Tween(t, PositionGetter(t, false), PositionSetter(t, false), to, duration);
}

Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
    if (!Check(t, "DOLocalMove")) return Tween();
    return Vector3Tween(t, PositionGetter(t, true), PositionSetter(t, true), to, duration);
}

Tween DOScale(Transform* t, float to, float duration) {
    // The null check is left to the Vector3 overload.
    return DOScale(t, Vector3(to, to, to), duration);
}

Tween DOScale(Transform* t, Vector3 to, float duration) {
    if (!Check(t, "DOScale")) return Tween();
    return Vector3Tween(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, duration);
}

Tween DORotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return Rotate(t, to, duration, mode, false);
}

Tween DOLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return Rotate(t, to, duration, mode, true);
}

Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode,
             int resolution) {
    return Path(t, std::move(waypoints), duration, type, resolution, false);
}

Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode,
                  int resolution) {
    return Path(t, std::move(waypoints), duration, type, resolution, true);
}

// ---- paths -----------------------------------------------------------------------------------------------

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : _type(type), _resolution(std::clamp(resolution, 1, 1000)) {
    // Drops a point within about 1e-6 of the one kept before it, so no segment has zero length
    // between its ends: A, A, B becomes A, B.
    for (const Vector3& p : points)
        if (_points.empty() || (p - _points.back()).sqrMagnitude() > 1e-12f) _points.push_back(p);
    // Is -1 for no points and 0 for one; the loop is then skipped and the length stays 0.
    const int segments = int(_points.size()) - 1;
    // Holds the distance travelled at each sample, with _resolution samples per segment after this
    // leading 0. Three points at resolution 10 give 21 entries, and index 10 is the middle point.
    // Evaluate relies on this layout.
    _cumulative.push_back(0.0f);
    Vector3 prev = _points.empty() ? Vector3::zero() : _points.front();
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= _resolution; ++k) {
            // The last sample of a segment uses the stored point itself, so rounding in the curve
            // formula cannot shift it.
            Vector3 p =
                k == _resolution ? _points[size_t(s + 1)] : SegmentPoint(s, float(k) / float(_resolution));
            _length += (p - prev).magnitude();
            _cumulative.push_back(_length);
            prev = p;
        }
}

// Point at u, from 0 to 1, within a segment; segment + 1 must be a valid index. Types other than
// Linear use a Catmull-Rom curve, which passes through p1 at u = 0 and p2 at u = 1, with the outer
// neighbours shaping the bend.
Vector3 TweenPath::SegmentPoint(int segment, float u) const {
    const int n = int(_points.size());
    Vector3 p1 = _points[size_t(segment)], p2 = _points[size_t(segment + 1)];
    if (_type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // The first and last segments lack a neighbour, so one is mirrored: with p1 = 0 and p2 = 10,
    // p0 becomes -10 and p3 becomes 20, which keeps a lone segment straight.
    Vector3 p0 = segment > 0 ? _points[size_t(segment - 1)] : p1 * 2.0f - p2;
    Vector3 p3 = segment + 2 < n ? _points[size_t(segment + 2)] : p2 * 2.0f - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Goes by distance, not by waypoint count, so speed is even however the points are spaced: on a
// linear path through 0, 1 and 10, a share of 0.5 gives 5.
Vector3 TweenPath::Evaluate(float share) const {
    if (_points.empty()) return Vector3::zero();
    // The negated tests also catch NaN. Shares outside 0 to 1 are held at the ends, so an
    // overshooting ease does not leave the path.
    if (!(share > 0.0f) || _points.size() < 2 || !(_length > 0.0f))
        return share >= 1.0f ? _points.back() : _points.front();
    if (share >= 1.0f) return _points.back();
    float s = share * _length;
    // Finds the first sample beyond s; the one before it starts the span holding s. With distances
    // 0, 4, 10 and s = 7, j is 1 and f is (7 - 4) / 6 = 0.5.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), s);
    size_t j = size_t(std::max<std::ptrdiff_t>(it - _cumulative.begin() - 1, 0));
    // With no later sample there is no span to interpolate.
    if (j + 1 >= _cumulative.size()) return _points.back();
    float span = _cumulative[j + 1] - _cumulative[j];
    float f = span > 0.0f ? (s - _cumulative[j]) / span : 0.0f;
    // Undoes the sample layout: at resolution 2, j = 1 and f = 0.5 give segment 0 and u = 0.75.
    // _resolution is clamped to at least 1, so these divisions are valid.
    int segment = int(j) / _resolution;
    int k = int(j) % _resolution;
    return SegmentPoint(segment, (float(k) + f) / float(_resolution));
}
