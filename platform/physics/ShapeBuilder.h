// Inside platform/physics: turning a collider's shapes into pieces Box2D accepts. Box2D refuses (by
// assertion) degenerate polygons, polygons of more than 8 vertices and near-duplicate chain points, so
// every piece is checked here first: what cannot stand is left out, bad numbers are reported.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace physics_detail {

/// One Box2D shape, in its host body's frame.
struct ShapePiece {
    enum class Kind : uint8_t { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    int count = 0;  ///< points used: 1 for a circle (its centre), 2 for an edge, 3..8 for a polygon
    b2Vec2 points[b2_maxPolygonVertices];
    float radius = 0;
};

/// Every piece of one collider.
struct ShapeSet {
    std::vector<ShapePiece> pieces;
    /// Equal within float noise (a transform chain recomputed after a move gives the same shape).
    bool Near(const ShapeSet& other) const;
};

/// A 2D affine map from a collider's local space to its host body's frame: host = M * local + t, where
/// (a, b) is the image of the x axis and (c, d) that of the y axis.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    b2Vec2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The larger of the two axis scales (how a circle's radius grows).
    float RadiusScale() const;
    bool IsFinite() const;
};

/// What a collider writes its shapes into: maps them to the host frame and splits them into pieces.
class ShapeSink {
public:
    ShapeSink(ShapeSet& out, const Affine2& toHost) : _out(out), _map(toHost) {}

    void AddCircle(Vector2 center, float radius);
    /// An axis-aligned box in local space (it may end up turned or sheared in the host frame).
    void AddBox(Vector2 center, Vector2 size);
    /// A closed path, convex or not; split into convex pieces of at most 8 vertices.
    void AddPolygon(const std::vector<Vector2>& path, Vector2 offset);
    /// An open chain of two-sided segments.
    void AddChain(const std::vector<Vector2>& points, Vector2 offset);

    /// A non-finite or out-of-range number came through: the set must not be used.
    bool bad() const { return _bad; }
    /// A path crossed itself and could not be split: its convex hull stands in for it.
    bool usedHull() const { return _usedHull; }

private:
    bool Check(const b2Vec2& p);
    void AddConvex(const b2Vec2* points, int count);
    void AddTriangulated(std::vector<b2Vec2>& ring);

    ShapeSet& _out;
    Affine2 _map;
    bool _bad = false;
    bool _usedHull = false;
};

/// The convex hull of the points, counter-clockwise, after welding points closer than Box2D's weld
/// distance and dropping collinear ones. Returns the hull size (0 when fewer than 3 remain).
int ConvexHull(const b2Vec2* points, int count, std::vector<b2Vec2>& hull);
/// Twice the signed area of a closed ring (positive when counter-clockwise).
float SignedArea2(const std::vector<b2Vec2>& ring);

/// The smallest piece kept: area of a polygon, radius of a circle, length of a segment.
constexpr float MinPolygonArea = 1.0e-6f;
constexpr float MinCircleRadius = 1.0e-5f;

}  // namespace physics_detail
