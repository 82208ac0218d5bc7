// Tween shortcuts for transforms: moves, scales, rotations and paths, each bound to the transform.
#pragma once

#include <vector>

#include "platform/anim/Tween.h"
#include "platform/engine/Transform.h"

/// How a rotation tween turns: the short way round per axis, or exactly by the difference of the angles
/// (so 0 to 720 turns twice).
enum class RotateMode { Fast, FastBeyond360 };

/// How a path joins its points: straight segments, or a Catmull-Rom spline through every point.
enum class PathType { Linear, CatmullRom };
ORCHARD_ENUM_NAMES(PathType, {PathType::Linear, "Linear"}, {PathType::CatmullRom, "CatmullRom"});

/// Which axes a path's orientation would follow. The library offers no look-along orientation, so the mode
/// changes nothing; it is taken so call sites keep their meaning.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

/// World position to `to`.
Tween DOMove(Transform* t, Vector3 to, float duration);
/// Local position to `to`.
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
/// Local scale to (s, s, s).
Tween DOScale(Transform* t, float to, float duration);
/// Local scale to `to`.
Tween DOScale(Transform* t, Vector3 to, float duration);
/// World rotation to the Euler angles `to` (degrees).
Tween DORotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
/// Local rotation to the Euler angles `to` (degrees).
Tween DOLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
/// World position along a path that starts where the transform is when the tween starts and passes through
/// every waypoint, at an even speed over its length (measured with `resolution` samples per segment).
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             PathMode mode = PathMode::Full3D, int resolution = 10);
/// The same in local coordinates.
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

/// A sampled path through points (the first point is the start): position by the share of its length.
class TweenPath {
public:
    /// Builds the path; fewer than one point gives an empty path (Evaluate returns the zero vector). A
    /// resolution below 1 reads as 1. Repeated points in a row are merged.
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);
    /// The point at `share` (clamped to [0, 1]) of the length; exactly the last point at 1.
    Vector3 Evaluate(float share) const;
    /// The measured length (the sum of the sampled chords).
    float length() const { return _length; }
    /// The points the path passes through, repeats merged.
    const std::vector<Vector3>& points() const { return _points; }

private:
    Vector3 SegmentPoint(int segment, float u) const;
    std::vector<Vector3> _points;
    PathType _type;
    int _resolution;
    std::vector<float> _cumulative;  // length up to each sample; samples run segment by segment
    float _length = 0;
};
