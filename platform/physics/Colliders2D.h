// The concrete 2D colliders: circle, box, edge chain and polygon. Their sizes are in the collider's
// local space; the transform's scale (through the whole parent chain) applies on top, from 0 up.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

class CircleCollider2D final : public Collider2D {
    ORCHARD_TYPE(CircleCollider2D, "UnityEngine.CircleCollider2D")
public:
    /// The radius (0.5 by default), scaled by the larger of the transform's x and y scales.
    float radius() const { return _radius; }
    /// A negative or non-finite radius is logged and ignored.
    void SetRadius(float radius);

protected:
    void BuildShapes(physics_detail::ShapeSink& sink) const override;

private:
    float _radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
    ORCHARD_TYPE(BoxCollider2D, "UnityEngine.BoxCollider2D")
public:
    /// Width and height (1 x 1 by default), centred on the offset.
    Vector2 size() const { return _size; }
    /// A negative or non-finite size is logged and ignored.
    void SetSize(Vector2 size);

protected:
    void BuildShapes(physics_detail::ShapeSink& sink) const override;

private:
    Vector2 _size{1, 1};
};

/// A chain of two-sided segments through its points (it has no inside: it never overlaps a point).
class EdgeCollider2D final : public Collider2D {
    ORCHARD_TYPE(EdgeCollider2D, "UnityEngine.EdgeCollider2D")
public:
    EdgeCollider2D();
    const std::vector<Vector2>& points() const { return _points; }
    int pointCount() const { return int(_points.size()); }
    /// Fewer than two points, or a non-finite one, is logged and ignored.
    bool SetPoints(const std::vector<Vector2>& points);

protected:
    void BuildShapes(physics_detail::ShapeSink& sink) const override;

private:
    std::vector<Vector2> _points;
};

/// One or more closed paths, convex or not (split into convex pieces). The first path is `points`.
class PolygonCollider2D final : public Collider2D {
    ORCHARD_TYPE(PolygonCollider2D, "UnityEngine.PolygonCollider2D")
public:
    PolygonCollider2D();
    int pathCount() const { return int(_paths.size()); }
    /// Sets the number of paths: new ones are empty, extra ones are dropped; a negative count is refused.
    void SetPathCount(int count);
    /// A path's points; an index out of range logs an error and gives an empty path.
    std::vector<Vector2> GetPath(int index) const;
    /// Replaces one path; an index out of range or a non-finite point is logged and ignored.
    void SetPath(int index, const std::vector<Vector2>& points);
    /// The first path.
    std::vector<Vector2> points() const { return GetPath(0); }
    /// Makes the collider one path with these points.
    void SetPoints(const std::vector<Vector2>& points);
    /// Points over all paths.
    int GetTotalPointCount() const;

protected:
    void BuildShapes(physics_detail::ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vector2>> _paths;
};
