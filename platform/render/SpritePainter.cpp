/*
 * Draws soft-edged shapes by blending a colour into the pixels of one RGBA canvas, which can then
 * be handed out as a sprite. Most shapes describe themselves to Paint with two functions, one
 * giving a row's candidate and fully covered pixels and one giving the coverage of a single pixel;
 * polygons run their own row scan. Coordinates have y up with pixel centres at halves, while the
 * surface stores its top row first, so rows are flipped on access. Without a canvas, drawing does
 * nothing. Texture::MarkChanged follows the pixel writes of each drawing call.
 */
#include "platform/render/SpritePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace {

/// The painter's soft edge: how much of a pixel whose centre lies `d` from the edge (negative inside)
/// the shape covers.
inline float Coverage(float d) {
    // The ramp is one pixel wide and centred on the edge: d -0.5 gives 1, d 0 gives 0.5, d 0.25
    // gives 0.25 and d 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

inline uint8_t ToByte(float v) {
    // The negated test also sends NaN to 0, which would otherwise reach the integer conversion
    // below.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return uint8_t(v + 0.5f);
}

/// A colour ready for blending: 0..255 channels and its alpha 0..1.
struct Ink {
    float r, g, b, a;
    // The rounded channels are kept for the opaque path of Over. They must stay declared after r,
    // g and b, because members are initialised in declaration order and these read the other
    // three.
    uint8_t bytes[4];
    explicit Ink(Color c)
        : r(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
          g(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
          b(std::clamp(c.b, 0.0f, 1.0f) * 255.0f),
          a(std::clamp(c.a, 0.0f, 1.0f)),
          bytes{ToByte(r), ToByte(g), ToByte(b), 255} {}
};

/// Straight-alpha "over" of the ink at coverage k on one RGBA pixel.
inline void Over(uint8_t* p, const Ink& ink, float k) {
    // `k` must lie in 0..1. Dividing by the resulting alpha keeps the colour unmultiplied:
    // half-covered opaque red on an empty pixel stays (255, 0, 0) with alpha 128, and on opaque
    // blue it gives (128, 0, 128) with alpha 255.
    const float sa = ink.a * k;
    if (sa <= 0.0f) return;
    // Nearly opaque ink replaces the pixel outright, which spares the division and the rounding
    // for the inner pixels of solid shapes.
    if (sa >= 0.999f) {
        p[0] = ink.bytes[0];
        p[1] = ink.bytes[1];
        p[2] = ink.bytes[2];
        p[3] = 255;
        return;
    }
    const float da = float(p[3]) * (1.0f / 255.0f);
    const float keep = da * (1.0f - sa);
    const float outA = sa + keep;
    if (outA <= 0.0f) return;
    const float ws = sa / outA, wd = keep / outA;
    p[0] = ToByte(ink.r * ws + float(p[0]) * wd);
    p[1] = ToByte(ink.g * ws + float(p[1]) * wd);
    p[2] = ToByte(ink.b * ws + float(p[2]) * wd);
    p[3] = ToByte(outA * 255.0f);
}

bool Finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float len2 = ab.sqrMagnitude();
    // Clamping t makes points beyond an end measure to that end: from (5, 4) to the segment (0,
    // 0)-(2, 0), t is 2.5, becomes 1, and the distance is 5. A zero-length segment counts as the
    // point `a`.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

}  // namespace

// A failure is logged and leaves `_texture` empty, which the drawing methods and MakeSprite test
// for. The pixel format puts the bytes in the order R, G, B, A on every platform, as Over's p[0]
// to p[3] require.
SpritePainter::SpritePainter(int width, int height) {
    if (width <= 0 || height <= 0 || width > Texture::MaxSize || height > Texture::MaxSize) {
        Debug::LogError("SpritePainter: a canvas of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels cannot be made");
        return;
    }
    // SDL clears new pixels to zero, which is transparent in RGBA.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::LogError(std::string("SpritePainter: could not make the pixels: ") + SDL_GetError());
        return;
    }
    _texture = Texture::Adopt(s);
}

SpritePtr SpritePainter::MakeSprite(std::string name, Vector2 pivot, float pixelsPerUnit,
                                    SpriteBorder border) const {
    if (!_texture) {
        Debug::LogError("SpritePainter: the sprite '" + name + "' has no canvas");
        return nullptr;
    }
    // The sprite shares the canvas texture and gets no copy of the pixels, so painting on after
    // this call also changes sprites made before.
    return Sprite::Create(std::move(name), _texture, pivot, pixelsPerUnit, border);
}

SpritePtr SpritePainter::Register(std::string name, Vector2 pivot, float pixelsPerUnit,
                                  SpriteBorder border) const {
    SpritePtr sprite = MakeSprite(std::move(name), pivot, pixelsPerUnit, border);
    // A null sprite has been reported by MakeSprite or Sprite::Create already; passing it on would
    // log a second error.
    if (sprite) SpriteRegistry::Register(sprite);
    return sprite;
}

// `span` narrows [xa, xb) for the row at height py, may set a fully covered part [ia, ib), and
// returns false to skip the row. Too wide a candidate range only costs time, but too narrow a one
// cuts off the soft edge. Pixels in the full part never reach `coverage`, so that part must not be
// overstated. A pixel is blended at most once per call, so a translucent shape does not darken
// itself.
template <class Span, class CoverageFn>
SpritePainter& SpritePainter::Paint(Rect bounds, Color c, Span&& span, CoverageFn&& coverage) {
    const TexturePtr& tex = _texture;
    if (!tex) return *this;
    // This has to come before the bounds are converted to int, since converting NaN or infinity is
    // undefined.
    if (!Finite(bounds)) {
        Debug::LogWarning("SpritePainter: a shape with a non-finite size was not drawn");
        return *this;
    }
    const Ink ink(c);
    if (ink.a <= 0.0f) return *this;
    const int w = tex->width(), h = tex->height();
    // One extra pixel on each side leaves room for the soft edge, and the limits keep the loops
    // inside the canvas.
    const int x0 = std::max(0, int(std::floor(bounds.x - 1)));
    const int y0 = std::max(0, int(std::floor(bounds.y - 1)));
    const int x1 = std::min(w, int(std::ceil(bounds.x + bounds.width + 1)));
    const int y1 = std::min(h, int(std::ceil(bounds.y + bounds.height + 1)));
    SDL_Surface* s = tex->surface();
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        // The row's candidates [xa, xb) and its fully covered part [ia, ib) (empty when ia >= ib).
        float xa = float(x0), xb = float(x1), ia = 0, ib = 0;
        if (!span(py, xa, xb, ia, ib)) continue;
        // Candidates round outwards and the full part rounds inwards. With 2.3 to 5.2 for both,
        // pixels 2 to 5 are candidates, and only 3 and 4 count as full.
        const int ca = std::max(x0, int(std::floor(xa))), cb = std::min(x1, int(std::ceil(xb)));
        const int fa = std::max(ca, int(std::ceil(ia))), fb = std::min(cb, int(std::floor(ib)));
        // Row y counts from the bottom: on a canvas 8 high, y 0 is stored row 7. The step is the
        // surface's pitch, as a stored row may be longer than width * 4 bytes.
        uint8_t* row = pixels + size_t(h - 1 - y) * size_t(s->pitch);
        for (int x = ca; x < cb; ++x) {
            uint8_t* p = row + size_t(x) * 4;
            if (x >= fa && x < fb) {
                Over(p, ink, 1.0f);
                continue;
            }
            const float k = coverage(float(x) + 0.5f, py);
            if (k > 0.0f) Over(p, ink, k);
        }
    }
    tex->MarkChanged();
    return *this;
}

SpritePainter& SpritePainter::Fill(Color c) {
    // This blends like any other shape and does not clear: a translucent colour mixes with what is
    // there, and a fully transparent one changes nothing.
    return FillRect({0, 0, float(width()), float(height())}, c);
}

SpritePainter& SpritePainter::FillRect(Rect r, Color c) {
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones.
    if (!(r.width > 0) || !(r.height > 0)) return *this;
    return Paint(
        r, c,
        [r](float py, float& xa, float& xb, float& ia, float& ib) {
            xa = std::max(xa, r.x - 0.5f);
            xb = std::min(xb, r.x + r.width + 0.5f);
            // Full rows: the pixels lying wholly inside on both axes.
            if (py - 0.5f >= r.y && py + 0.5f <= r.y + r.height) {
                ia = r.x;
                ib = r.x + r.width;
            }
            return xa < xb;
        },
        [r](float px, float py) {
            // Coverage is the exact overlap of the pixel square with the rectangle, not a
            // distance: a left side at 1.25 gives pixel 1 a cx of 0.75.
            const float cx =
                std::clamp(std::min(px + 0.5f, r.x + r.width) - std::max(px - 0.5f, r.x), 0.0f, 1.0f);
            const float cy =
                std::clamp(std::min(py + 0.5f, r.y + r.height) - std::max(py - 0.5f, r.y), 0.0f, 1.0f);
            return cx * cy;
        });
}

SpritePainter& SpritePainter::FillEllipse(Vector2 centre, Vector2 radii, Color c) {
    if (!(radii.x > 0) || !(radii.y > 0) || !centre.IsFinite()) return *this;
    const float m = std::min(radii.x, radii.y);
    // The ellipse is treated as a unit circle, with distances scaled back to pixels by the smaller
    // radius; that is exact for circles and approximate for others. These two limits lie half a
    // pixel outside and inside the edge: radius 4 gives 1.125 and 0.875.
    const float outer = 1.0f + 0.5f / m, inner = 1.0f - 0.5f / m;
    const Rect bounds{centre.x - radii.x, centre.y - radii.y, radii.x * 2, radii.y * 2};
    return Paint(
        bounds, c,
        [=](float py, float& xa, float& xb, float& ia, float& ib) {
            const float qy = (py - centre.y) / radii.y;
            const float o = outer * outer - qy * qy;
            if (o <= 0) return false;
            const float ox = std::sqrt(o) * radii.x + 1.0f;
            xa = std::max(xa, centre.x - ox);
            xb = std::min(xb, centre.x + ox);
            const float i = inner * inner - qy * qy;
            // The sign of `inner` needs its own test because squaring hides it: with a radius of
            // 0.25 it is -1, and its square would claim full pixels in a shape smaller than one.
            if (inner > 0 && i > 0) {
                // Pixel centres within this half-width are inside by half a pixel at least.
                const float ix = std::sqrt(i) * radii.x;
                // The range is in pixel edges while ix limits pixel centres, hence the extra half.
                // For radius 4 centred at 8, the middle row has ix 3.5 and a full part of 4 to 12;
                // pixel 4, centred at 4.5, just reaches coverage 1.
                ia = centre.x - ix - 0.5f;
                ib = centre.x + ix + 0.5f;
            }
            return xa < xb;
        },
        [=](float px, float py) {
            const float qx = (px - centre.x) / radii.x, qy = (py - centre.y) / radii.y;
            return Coverage((std::sqrt(qx * qx + qy * qy) - 1.0f) * m);
        });
}

SpritePainter& SpritePainter::FillRoundedRect(Rect r, float radius, Color c) {
    if (!(r.width > 0) || !(r.height > 0)) return *this;
    // The radius is held to half the shorter side, so `half` below cannot go negative: a 10x4
    // rectangle with radius 9 gets 2 and becomes a capsule.
    radius = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(r.width, r.height) / 2);
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const Vector2 half{r.width / 2 - radius, r.height / 2 - radius};
    return Paint(
        r, c,
        [=](float py, float& xa, float& xb, float& ia, float& ib) {
            const float qy = std::fabs(py - centre.y) - half.y;
            const float in = radius - 0.5f;
            // The full part follows the outline drawn in by half a pixel: straight sides while qy
            // <= 0, the corner arc above that. With a radius of 0.5 or less there is none, and
            // every pixel is measured.
            if (in > 0 && qy <= in) {
                const float ix = half.x + (qy <= 0 ? in : std::sqrt(in * in - qy * qy));
                ia = centre.x - ix - 0.5f;
                ib = centre.x + ix + 0.5f;
            }
            return xa < xb;
        },
        [=](float px, float py) {
            const float qx = std::fabs(px - centre.x) - half.x, qy = std::fabs(py - centre.y) - half.y;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // Signed distance to the rounded outline: the root measures from the inner core
            // rectangle out to the corners and sides, the min term goes negative inside the core,
            // and subtracting the radius moves the edge outwards.
            return Coverage(std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius);
        });
}

SpritePainter& SpritePainter::Ring(Vector2 centre, float outerRadius, float innerRadius, Color c) {
    if (!(outerRadius > 0) || !(innerRadius < outerRadius) || !centre.IsFinite()) return *this;
    innerRadius = std::max(innerRadius, 0.0f);
    const Rect bounds{centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2, outerRadius * 2};
    return Paint(
        bounds, c,
        [=](float py, float& xa, float& xb, float&, float&) {
            const float dy = py - centre.y, o = (outerRadius + 0.5f) * (outerRadius + 0.5f) - dy * dy;
            if (o <= 0) return false;
            const float ox = std::sqrt(o) + 1.0f;
            xa = std::max(xa, centre.x - ox);
            xb = std::min(xb, centre.x + ox);
            return xa < xb;
        },
        [=](float px, float py) {
            const float d = std::sqrt((px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y));
            // The smaller coverage wins, so a pixel must be inside the outer edge and outside the
            // inner one. With radii 6 and 4, distance 4.25 gives min(1, 0.75) = 0.75.
            return std::min(Coverage(d - outerRadius), Coverage(innerRadius - d));
        });
}

SpritePainter& SpritePainter::Line(Vector2 from, Vector2 to, float width, Color c) {
    if (!(width > 0) || !from.IsFinite() || !to.IsFinite()) return *this;
    const float hw = width / 2;
    const Rect bounds{std::min(from.x, to.x) - hw, std::min(from.y, to.y) - hw,
                      std::fabs(to.x - from.x) + width, std::fabs(to.y - from.y) + width};
    const Vector2 d = to - from;
    const float len = d.magnitude();
    return Paint(
        bounds, c,
        [=](float py, float& xa, float& xb, float&, float&) {
            // A steep enough line crosses each row near one x: the band of the stroke around it.
            if (std::fabs(d.y) > 1e-3f * len && len > 0) {
                // t is left unclamped so that rows beyond an end still find the round cap, whose
                // points are no farther from the endless line than from the segment. Dividing by
                // |d.y| turns the half-width into a horizontal reach: a 45-degree line of width 2
                // gets 2.5 * 1.414, about 3.5. Flatter lines and single points keep the whole
                // bounds.
                const float t = (py - from.y) / d.y;
                const float x = from.x + d.x * t;
                const float reach = (hw + 1.5f) * len / std::fabs(d.y);
                xa = std::max(xa, x - reach);
                xb = std::min(xb, x + reach);
            }
            return xa < xb;
        },
        [=](float px, float py) {
            return Coverage(SegmentDistance({px, py}, from, to) - hw);
        });
}

// Fills by the even-odd rule, closing the outline from the last point to the first, so areas
// enclosed twice stay empty, like the middle of a five-pointed star drawn in one stroke. Only
// pixels near an edge pay for distance measurements.
SpritePainter& SpritePainter::FillPolygon(const std::vector<Vector2>& points, Color c) {
    if (points.size() < 3 || !_texture) return *this;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (Vector2 p : points) {
        if (!p.IsFinite()) {
            Debug::LogWarning("SpritePainter: a polygon with a non-finite point was not drawn");
            return *this;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Ink ink(c);
    if (ink.a <= 0.0f) return *this;
    const int w = _texture->width(), h = _texture->height();
    const int x0 = std::max(0, int(std::floor(minX - 1))), x1 = std::min(w, int(std::ceil(maxX + 1)));
    const int y0 = std::max(0, int(std::floor(minY - 1))), y1 = std::min(h, int(std::ceil(maxY + 1)));
    SDL_Surface* s = _texture->surface();
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    const size_t n = points.size();
    std::vector<float> crossings;
    std::vector<std::pair<float, float>> near;  // x ranges within a pixel of an edge
    std::vector<size_t> edges;                  // the edges that come within a pixel of the row
    for (int y = y0; y < y1; ++y) {
        const float py = float(y) + 0.5f;
        crossings.clear();
        near.clear();
        edges.clear();
        // Edge i joins point i to the one before it. The crossing test treats a point lying
        // exactly on the row as below it, so a shared corner is not counted twice by an outline
        // passing through, and a horizontal edge never reaches the division.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = points[i], b = points[j];
            // The even-odd rule as the painter counts it: a crossing right of a pixel centre toggles it.
            if ((a.y > py) != (b.y > py)) crossings.push_back((b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x);
            if (std::min(a.y, b.y) - 1.0f > py || std::max(a.y, b.y) + 1.0f < py) continue;
            edges.push_back(i);
            // The part of the edge between py - 1 and py + 1, widened by a pixel.
            float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
            // A nearly horizontal edge keeps its whole x range, as dividing by its height would be
            // unstable or impossible.
            if (std::fabs(b.y - a.y) > 1e-6f) {
                const float t0 = std::clamp((py - 1.0f - a.y) / (b.y - a.y), 0.0f, 1.0f);
                const float t1 = std::clamp((py + 1.0f - a.y) / (b.y - a.y), 0.0f, 1.0f);
                const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
                lo = std::min(xa, xb);
                hi = std::max(xa, xb);
            }
            near.push_back({lo - 1.0f, hi + 1.0f});
        }
        if (crossings.empty() && near.empty()) continue;
        std::sort(crossings.begin(), crossings.end());
        uint8_t* row = pixels + size_t(h - 1 - y) * size_t(s->pitch);
        size_t right = 0;  // crossings at or left of the pixel centre
        for (int x = x0; x < x1; ++x) {
            const float px = float(x) + 0.5f;
            // Crossings are sorted and px only grows, so the counter never has to go back within a
            // row.
            while (right < crossings.size() && crossings[right] <= px)
                ++right;
            // An odd number of crossings to the right means inside. For a square from x 2 to 6, px
            // 4.5 has one left and is filled, while px 6.5 has none.
            const bool inside = (crossings.size() - right) % 2 == 1;
            bool edge = false;
            for (const auto& r : near)
                if (px >= r.first && px <= r.second) {
                    edge = true;
                    break;
                }
            if (!edge) {
                if (inside) Over(row + size_t(x) * 4, ink, 1.0f);
                continue;
            }
            // Starts beyond the soft edge, where the coverage is already 0 outside or 1 inside, so
            // larger distances need no exact value.
            float dist = 2.0f;
            for (size_t i : edges) {
                const size_t j = i == 0 ? n - 1 : i - 1;
                dist = std::min(dist, SegmentDistance({px, py}, points[i], points[j]));
            }
            const float k = Coverage(inside ? -dist : dist);
            if (k > 0.0f) Over(row + size_t(x) * 4, ink, k);
        }
    }
    _texture->MarkChanged();
    return *this;
}

void SpritePainter::Blend(int x, int y, Color c, float k) {
    const TexturePtr& tex = _texture;
    // Pixels outside the canvas are skipped without a log, so callers may run over its borders.
    if (!tex || x < 0 || y < 0 || x >= tex->width() || y >= tex->height()) return;
    SDL_Surface* s = tex->surface();
    uint8_t* p =
        static_cast<uint8_t*>(s->pixels) + size_t(tex->height() - 1 - y) * size_t(s->pitch) + size_t(x) * 4;
    // `k` is clamped because Over expects 0..1 and a larger value would make the ink's alpha count
    // for more than it is.
    Over(p, Ink(c), std::clamp(k, 0.0f, 1.0f));
    tex->MarkChanged();
}
