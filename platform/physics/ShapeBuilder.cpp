/*
 * Turns collider outlines into the small circles, convex polygons and edges that Box2D accepts.
 * Each Add call maps its points through the sink's transform, rejects coordinates out of range,
 * drops points that lie too close together and appends pieces to the output set. Polygons take the
 * longest path: a convex ring goes straight to AddConvex, a concave one is first cut into
 * triangles, and one that cannot be cut is replaced by its hull and flagged. Shapes too small to
 * matter vanish without an error, while bad coordinates set a flag. ShapeSet::Near compares two
 * results within a tolerance.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsDetail.h"

namespace physics_detail {

namespace {

// Box2D welds polygon points closer than half the linear slop; chains need more than the slop itself.
constexpr float WeldDistance = 0.5f * b2_linearSlop * 1.01f;
constexpr float ChainSpacing = b2_linearSlop * 1.01f;

// The tolerance is absolute up to a size of 1 and relative above it: near 1000 a difference of
// about 0.01 still counts as equal. NaN is never near anything.
bool NearValue(float a, float b) {
    return std::fabs(a - b) <= 1.0e-5f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on a line. The hull, convexity
// and ear tests all rest on this sign.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Whether two segments of a closed ring that share no end cross each other.
bool SelfCrossing(const std::vector<b2Vec2>& ring) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        const b2Vec2& a = ring[i];
        const b2Vec2& b = ring[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing point
            const b2Vec2& c = ring[j];
            const b2Vec2& d = ring[(j + 1) % n];
            float o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
            // The ends of each segment must lie strictly on opposite sides of the other, so
            // segments that merely touch or overlap along a line do not count as crossing.
            if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
                return true;
        }
    }
    return false;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so an ear touched by
// another vertex is not clipped.
bool InTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Pieces and points are compared by position, so the same outline listed from another start reads
// as different.
bool ShapeSet::Near(const ShapeSet& other) const {
    if (pieces.size() != other.pieces.size()) return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const ShapePiece& p = pieces[i];
        const ShapePiece& q = other.pieces[i];
        if (p.kind != q.kind || p.count != q.count || !NearValue(p.radius, q.radius)) return false;
        for (int k = 0; k < p.count; ++k)
            if (!NearValue(p.points[k].x, q.points[k].x) || !NearValue(p.points[k].y, q.points[k].y))
                return false;
    }
    return true;
}

// A circle piece holds a single radius, so an uneven scale has to become one number, and the
// larger one wins: (3, 4) and (0, 2) have lengths 5 and 2 and give 5.
float Affine2::RadiusScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

bool Affine2::IsFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(tx) && std::isfinite(ty);
}

// Twice the area, positive for a counter-clockwise ring: the unit square gives 2. Callers halve it
// before comparing with an area.
float SignedArea2(const std::vector<b2Vec2>& ring) {
    float sum = 0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const b2Vec2& p = ring[i];
        const b2Vec2& q = ring[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

// Returns 0 with an empty hull when fewer than three distinct corners remain; otherwise the hull
// is counter-clockwise. Of points within the weld distance the first one given stays.
int ConvexHull(const b2Vec2* points, int count, std::vector<b2Vec2>& hull) {
    hull.clear();
    std::vector<b2Vec2> unique;
    for (int i = 0; i < count; ++i) {
        bool far = true;
        for (const b2Vec2& u : unique)
            if (b2DistanceSquared(points[i], u) < WeldDistance * WeldDistance) {
                far = false;
                break;
            }
        if (far) unique.push_back(points[i]);
    }
    if (unique.size() < 3) return 0;
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& p, const b2Vec2& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    // Andrew's monotone chain; collinear points are dropped (cross <= 0 pops).
    std::vector<b2Vec2> h(2 * unique.size());
    size_t k = 0;
    for (const b2Vec2& p : unique) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p) <= 0)
            --k;
        h[k++] = p;
    }
    // The upper chain runs back from the point before the rightmost, which already ends the lower
    // chain. The limit keeps pops from eating into that lower chain.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        const b2Vec2& p = unique[i];
        while (k >= lower && Cross(h[k - 2], h[k - 1], p) <= 0)
            --k;
        h[k++] = p;
    }
    // The walk back ends on the starting point, so the last entry repeats the first and is cut
    // off.
    h.resize(k > 0 ? k - 1 : 0);
    if (h.size() < 3) return 0;
    hull = std::move(h);
    return int(hull.size());
}

bool ShapeSink::Check(const b2Vec2& p) {
    // NaN fails every comparison, so the range test alone would let it through.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > MaxCoordinate ||
        std::fabs(p.y) > MaxCoordinate) {
        _bad = true;
        return false;
    }
    return true;
}

void ShapeSink::AddCircle(Vector2 center, float radius) {
    b2Vec2 c = _map.Apply(center);
    float r = radius * _map.RadiusScale();
    if (!Check(c) || !std::isfinite(r) || r > MaxCoordinate) {
        _bad = true;
        return;
    }
    if (r < MinCircleRadius) return;  // a circle scaled to nothing has no shape
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.count = 1;
    piece.points[0] = c;
    piece.radius = r;
    _out.pieces.push_back(piece);
}

void ShapeSink::AddBox(Vector2 center, Vector2 size) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The corners are mapped one by one, so a rotated or skewed box keeps its true outline. A
    // mirroring map reverses their order, which the hull puts right.
    b2Vec2 corners[4] = {
        _map.Apply({center.x - hx, center.y - hy}), _map.Apply({center.x + hx, center.y - hy}),
        _map.Apply({center.x + hx, center.y + hy}), _map.Apply({center.x - hx, center.y + hy})};
    for (const b2Vec2& p : corners)
        if (!Check(p)) return;
    AddConvex(corners, 4);
}

// Works from the hull, so the order of the points does not matter, and a concave input would be
// filled out.
void ShapeSink::AddConvex(const b2Vec2* points, int count) {
    std::vector<b2Vec2> hull;
    int n = ConvexHull(points, count, hull);
    if (n < 3 || SignedArea2(hull) * 0.5f < MinPolygonArea) return;
    // A hull of more than 8 vertices becomes a fan of convex pieces sharing its first vertex.
    for (int start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
        ShapePiece piece;
        piece.kind = ShapePiece::Kind::Polygon;
        piece.points[piece.count++] = hull[0];
        for (int i = start; i < n && piece.count < b2_maxPolygonVertices; ++i)
            piece.points[piece.count++] = hull[size_t(i)];
        // A fan can end in a sliver even when the whole hull is large enough, so each piece is
        // measured again.
        std::vector<b2Vec2> check(piece.points, piece.points + piece.count);
        if (piece.count >= 3 && SignedArea2(check) * 0.5f >= MinPolygonArea) _out.pieces.push_back(piece);
    }
}

void ShapeSink::AddPolygon(const std::vector<Vector2>& path, Vector2 offset) {
    std::vector<b2Vec2> ring;
    ring.reserve(path.size());
    for (const Vector2& p : path) {
        b2Vec2 q = _map.Apply(p + offset);
        if (!Check(q)) return;
        if (!ring.empty() && b2DistanceSquared(ring.back(), q) < WeldDistance * WeldDistance) continue;
        ring.push_back(q);
    }
    // A path that repeats its first point at the end would otherwise leave an edge of no length.
    while (ring.size() > 1 && b2DistanceSquared(ring.front(), ring.back()) < WeldDistance * WeldDistance)
        ring.pop_back();
    if (ring.size() < 3) return;
    if (SelfCrossing(ring)) {  // no inside to split: the hull stands in, and the collider says so
        _usedHull = true;
        AddConvex(ring.data(), int(ring.size()));
        return;
    }
    float area2 = SignedArea2(ring);
    if (std::fabs(area2) * 0.5f < MinPolygonArea) return;
    if (area2 < 0) std::reverse(ring.begin(), ring.end());  // a mirrored scale turns the path around
    // Left turns alone do not prove a ring convex: a five-pointed star drawn in one stroke turns
    // left at every point. The test holds only because crossing rings were dealt with above.
    bool convex = true;
    for (size_t i = 0, n = ring.size(); i < n && convex; ++i)
        convex = Cross(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) >= 0;
    if (convex) {
        AddConvex(ring.data(), int(ring.size()));
        return;
    }
    AddTriangulated(ring);
}

void ShapeSink::AddTriangulated(std::vector<b2Vec2>& ring) {
    // Ear clipping on a counter-clockwise simple ring. A ring that crosses itself runs out of ears.
    std::vector<b2Vec2> all = ring;
    // Triangles are held back until the clipping succeeds, so a fall back to the hull leaves no
    // partial cut in the output.
    std::vector<ShapePiece> triangles;
    std::vector<b2Vec2> work = ring;
    // Every pass removes one vertex or gives up, so the loop ends. A ring of five without straight
    // vertices loses two ears, and the three points left make the third triangle.
    while (work.size() > 3) {
        bool clipped = false;
        size_t n = work.size();
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2& a = work[(i + n - 1) % n];
            const b2Vec2& b = work[i];
            const b2Vec2& c = work[(i + 1) % n];
            float turn = Cross(a, b, c);
            if (std::fabs(turn) * 0.5f < MinPolygonArea) {  // a straight or doubled-back vertex adds nothing
                work.erase(work.begin() + long(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InTriangle(work[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // The corners are copied before the erase, because a, b and c refer into the ring
            // being shortened.
            ShapePiece t;
            t.kind = ShapePiece::Kind::Polygon;
            t.count = 3;
            t.points[0] = a;
            t.points[1] = b;
            t.points[2] = c;
            triangles.push_back(t);
            work.erase(work.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            _usedHull = true;
            AddConvex(all.data(), int(all.size()));
            return;
        }
    }
    if (work.size() == 3) AddConvex(work.data(), 3);
    for (const ShapePiece& t : triangles)
        AddConvex(t.points, 3);
}

void ShapeSink::AddChain(const std::vector<Vector2>& points, Vector2 offset) {
    std::vector<b2Vec2> kept;
    for (const Vector2& p : points) {
        b2Vec2 q = _map.Apply(p + offset);
        if (!Check(q)) return;
        // Distance is measured from the last point kept, so a run of tiny steps still yields a
        // point once it has gone far enough. A final point too close to it is dropped, and the
        // chain ends slightly short.
        if (!kept.empty() && b2DistanceSquared(kept.back(), q) <= ChainSpacing * ChainSpacing) continue;
        kept.push_back(q);
    }
    // The chain stays open: n points give n - 1 edges, and a single point gives none.
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        ShapePiece piece;
        piece.kind = ShapePiece::Kind::Edge;
        piece.count = 2;
        piece.points[0] = kept[i];
        piece.points[1] = kept[i + 1];
        _out.pieces.push_back(piece);
    }
}

}  // namespace physics_detail
