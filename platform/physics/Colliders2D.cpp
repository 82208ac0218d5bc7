/*
 * Holds the geometry of the circle, box, edge and polygon colliders and hands it on to be built.
 * Each setter checks its input before storing it, so a refused value is logged and leaves the old
 * geometry whole, while an accepted one is followed by ShapeChanged to announce it. BuildShapes
 * passes the stored values, still unscaled, to a ShapeSink along with the collider's offset.
 */
#include "platform/physics/Colliders2D.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/physics/ShapeBuilder.h"

namespace {

bool AllFinite(const std::vector<Vector2>& points) {
    for (const Vector2& p : points)
        if (!p.IsFinite()) return false;
    return true;
}

}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(radius) || radius < 0) {
        Debug::LogError("CircleCollider2D.radius on '" + name() +
                        "' refused a negative or non-finite radius.");
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(physics_detail::ShapeSink& sink) const {
    sink.AddCircle(offset(), _radius);
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (!size.IsFinite() || size.x < 0 || size.y < 0) {
        Debug::LogError("BoxCollider2D.size on '" + name() + "' refused a negative or non-finite size.");
        return;
    }
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(physics_detail::ShapeSink& sink) const {
    sink.AddBox(offset(), _size);
}

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

bool EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    // The whole list is checked before the assignment, so one bad point refuses all of them and
    // the old chain stays.
    if (points.size() < 2 || !AllFinite(points)) {
        Debug::LogError("EdgeCollider2D.points on '" + name() + "' refused " +
                        (points.size() < 2 ? "fewer than two points." : "a non-finite point."));
        return false;
    }
    _points = points;
    ShapeChanged();
    return true;
}

void EdgeCollider2D::BuildShapes(physics_detail::ShapeSink& sink) const {
    sink.AddChain(_points, offset());
}

// Starts as one path, a unit square around the offset, listed counterclockwise.
PolygonCollider2D::PolygonCollider2D()
    : _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Debug::LogError("PolygonCollider2D.pathCount on '" + name() + "' refused " + std::to_string(count) +
                        ".");
        return;
    }
    // Growing from 1 to 3 keeps path 0 and adds two empty paths. A count of 0 is allowed, after
    // which points() logs an error, since it reads path 0.
    _paths.resize(size_t(count));
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= int(_paths.size())) {
        Debug::LogError("PolygonCollider2D.GetPath on '" + name() + "': path " + std::to_string(index) +
                        " is out of range (" + std::to_string(_paths.size()) + " paths).");
        return {};
    }
    // Returns a copy, so edits take effect only once they are given back through SetPath.
    return _paths[size_t(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    if (index < 0 || index >= int(_paths.size())) {
        Debug::LogError("PolygonCollider2D.SetPath on '" + name() + "': path " + std::to_string(index) +
                        " is out of range (" + std::to_string(_paths.size()) + " paths).");
        return;
    }
    // Only finiteness is checked here; unlike the edge chain, a path may have few points or none.
    if (!AllFinite(points)) {
        Debug::LogError("PolygonCollider2D.SetPath on '" + name() + "' refused a non-finite point.");
        return;
    }
    _paths[size_t(index)] = points;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    if (!AllFinite(points)) {
        Debug::LogError("PolygonCollider2D.points on '" + name() + "' refused a non-finite point.");
        return;
    }
    // Replaces the whole list of paths, so holes or islands held in later paths are dropped too.
    _paths.assign(1, points);
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (const auto& path : _paths)
        n += path.size();
    return int(n);
}

void PolygonCollider2D::BuildShapes(physics_detail::ShapeSink& sink) const {
    for (const auto& path : _paths)
        sink.AddPolygon(path, offset());
}
