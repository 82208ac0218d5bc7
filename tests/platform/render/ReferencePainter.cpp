/*
 * Paints soft-edged shapes by working out, for every pixel near a shape, how much of it the shape
 * covers, and blending the colour in by that share. Each shape hands its bounds and a coverage
 * function to one shared loop, which clips to the canvas and writes the result straight into the
 * texture, so call order is layer order. Rectangles measure box overlap; the other outlines turn a
 * signed distance into coverage.
 */
#include "tests/platform/render/ReferencePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace {

/// How much of the pixel whose centre lies at signed distance `d` from a shape's edge (negative inside)
/// the shape covers: a one-pixel soft edge.
float Coverage(float d) {
    // A centre right on the edge (d = 0) gives 0.5, half a pixel inside (d = -0.5) gives 1 and
    // half a pixel outside gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

/// Straight-alpha "over": `c` with extra opacity `k` on top of `dst`.
Color Over(Color dst, Color c, float k) {
    const float sa = std::clamp(c.a, 0.0f, 1.0f) * k;
    const float outA = sa + dst.a * (1.0f - sa);
    // Two fully transparent colours leave nothing to average, and the division below would be 0 /
    // 0.
    if (outA <= 0.0f) return Color::clear();
    // Each colour counts by the opacity it contributes. Red at 0.5 over blue at 0.5 gives outA =
    // 0.5 + 0.25 = 0.75, red 0.5 / 0.75 = 0.67 and blue 0.33.
    auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
    return {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA};
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len2 = ab.sqrMagnitude();
    // Clamping keeps the nearest point between the ends, which is what rounds the ends of a line.
    // A segment of length zero uses `a` itself instead of dividing by zero.
    float t = len2 > 0 ? std::clamp(Vector2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

bool Finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

ReferencePainter::ReferencePainter(int width, int height) : _texture(Texture::Create(width, height)) {}

int ReferencePainter::width() const {
    return _texture ? _texture->width() : 0;
}

int ReferencePainter::height() const {
    return _texture ? _texture->height() : 0;
}

template <class CoverageFn>
ReferencePainter& ReferencePainter::Paint(Rect bounds, Color c, CoverageFn&& coverage) {
    if (!_texture) return *this;
    // Converting NaN or infinity to int below would be undefined behaviour.
    if (!Finite(bounds)) {
        Debug::LogWarning("ReferencePainter: a shape with a non-finite size was not drawn");
        return *this;
    }
    // The one-pixel margin makes room for the soft edge, which reaches half a pixel past the
    // shape. The lower limits are inclusive and the upper ones exclusive, so a shape off the
    // canvas gives an empty loop.
    const int x0 = std::max(0, int(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, int(std::floor(bounds.y - 1)));
    const int x1 = std::min(_texture->width(), int(std::ceil(bounds.x + bounds.width + 1)));
    const int y1 = std::min(_texture->height(), int(std::ceil(bounds.y + bounds.height + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float k = coverage(Vector2{float(x) + 0.5f, float(y) + 0.5f});
            if (k > 0.0f) _texture->SetPixel(x, y, Over(_texture->GetPixel(x, y), c, k));
        }
    return *this;
}

ReferencePainter& ReferencePainter::Fill(Color c) {
    return Paint({0, 0, float(width()), float(height())}, c, [](Vector2) { return 1.0f; });
}

ReferencePainter& ReferencePainter::FillRect(Rect r, Color c) {
    // With a left edge at 2.25, pixel 2 spans 2 to 3 and is covered 0.75 on that axis. A negative
    // width or height gives no overlap, so nothing is drawn.
    return Paint(r, c, [r](Vector2 p) {
        // Box coverage: the overlap of the pixel with the rectangle on each axis.
        float cx = std::clamp(std::min(p.x + 0.5f, r.x + r.width) - std::max(p.x - 0.5f, r.x), 0.0f, 1.0f);
        float cy = std::clamp(std::min(p.y + 0.5f, r.y + r.height) - std::max(p.y - 0.5f, r.y), 0.0f, 1.0f);
        return cx * cy;
    });
}

ReferencePainter& ReferencePainter::FillCircle(Vector2 centre, float radius, Color c) {
    return FillEllipse(centre, {radius, radius}, c);
}

ReferencePainter& ReferencePainter::FillEllipse(Vector2 centre, Vector2 radii, Color c) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // radii.
    if (!(radii.x > 0) || !(radii.y > 0)) return *this;
    Rect bounds{centre.x - radii.x, centre.y - radii.y, radii.x * 2, radii.y * 2};
    return Paint(bounds, c, [centre, radii](Vector2 p) {
        // Distance scaled back to pixels along the smaller axis: exact for circles, close for ellipses.
        Vector2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
        float d = (q.magnitude() - 1.0f) * std::min(radii.x, radii.y);
        return Coverage(d);
    });
}

ReferencePainter& ReferencePainter::FillRoundedRect(Rect r, float radius, Color c) {
    if (!(r.width > 0) || !(r.height > 0)) return *this;
    radius = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(r.width, r.height) / 2);
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vector2 half{r.width / 2 - radius, r.height / 2 - radius};
    return Paint(r, c, [=](Vector2 p) {
        // Symmetry folds the point into one quadrant, measured from the corner of the box left
        // after taking `radius` off each side. For a 20x10 box with radius 2, a point 9 right of
        // the centre has q = (1, -3) and d = 1 + 0 - 2 = -1: one pixel inside the edge.
        Vector2 q{std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        float d = outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
        return Coverage(d);
    });
}

ReferencePainter& ReferencePainter::Ring(Vector2 centre, float outerRadius, float innerRadius, Color c) {
    if (!(outerRadius > 0) || !(innerRadius < outerRadius)) return *this;
    innerRadius = std::max(innerRadius, 0.0f);
    Rect bounds{centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2, outerRadius * 2};
    return Paint(bounds, c, [=](Vector2 p) {
        float r = (p - centre).magnitude();
        // A pixel must be inside the outer circle and outside the inner one, so the smaller
        // coverage wins.
        return std::min(Coverage(r - outerRadius), Coverage(innerRadius - r));
    });
}

ReferencePainter& ReferencePainter::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3) return *this;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (Vector2 p : points) {
        // Every point is checked because std::min and std::max can drop a NaN here, leaving finite
        // bounds that Paint would accept.
        if (!p.IsFinite()) {
            Debug::LogWarning("ReferencePainter: a polygon with a non-finite point was not drawn");
            return *this;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Paint({minX, minY, maxX - minX, maxY - minY}, c, [&points](Vector2 p) {
        bool inside = false;
        float dist = Mathf::Infinity;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[i], b = points[j];
            // Counts the edges crossed by a ray going right; an odd count is inside. The one-sided
            // y test counts a vertex shared by two edges correctly and skips horizontal edges,
            // whose division would be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            dist = std::min(dist, SegmentDistance(p, a, b));
        }
        return Coverage(inside ? -dist : dist);
    });
}

ReferencePainter& ReferencePainter::Line(Vector2 from, Vector2 to, float width, Color c) {
    if (!(width > 0) || !from.IsFinite() || !to.IsFinite()) return *this;
    const float h = width / 2;
    Rect bounds{std::min(from.x, to.x) - h, std::min(from.y, to.y) - h, std::fabs(to.x - from.x) + width,
                std::fabs(to.y - from.y) + width};
    return Paint(bounds, c, [=](Vector2 p) { return Coverage(SegmentDistance(p, from, to) - h); });
}

SpritePtr ReferencePainter::MakeSprite(std::string name, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) const {
    if (!_texture) {
        Debug::LogError("ReferencePainter: the sprite '" + name + "' has no canvas");
        return nullptr;
    }
    return Sprite::Create(std::move(name), _texture, pivot, pixelsPerUnit, border);
}

SpritePtr ReferencePainter::Register(std::string name, Vector2 pivot, float pixelsPerUnit,
                                     SpriteBorder border) const {
    SpritePtr sprite = MakeSprite(std::move(name), pivot, pixelsPerUnit, border);
    if (sprite) SpriteRegistry::Register(sprite);
    return sprite;
}
