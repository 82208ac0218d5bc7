/*
 * Supplies the art code with colour arithmetic, outline points and a few strokes and fills.
 * OnCircle is the base of the arcs, stars, sectors and chords. The functions that return points
 * draw nothing and leave filling to the caller, while those given a SpritePainter draw into it at
 * once, so the order of calls decides what covers what. Caption renders its text in white and
 * finishes through Stamp, which gives the glyphs their colour. Only Scatter keeps state between
 * calls.
 */
#include "game/art/ArtKit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextRasterizer.h"

namespace LoomkitSample::Art::Kit {

Color Shade(Color c, float k) {
    // The clamp lets k go above 1 to brighten a colour: a channel of 0.8 with k 1.5 stops at 1
    // instead of reaching 1.2.
    auto f = [k](float v) { return std::clamp(v * k, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color Tint(Color c, float t) {
    // Each channel covers the share t of its remaining way to 1, so 0.5 with t 0.2 becomes 0.6 and
    // a full channel stays full.
    auto f = [t](float v) { return std::clamp(v + (1.0f - v) * t, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Color Mix(Color a, Color b, float t) {
    // t is not clamped here, so a value outside 0..1 runs past the two colours.
    auto f = [t](float x, float y) { return x + (y - x) * t; };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

float Distance(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    return {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
}

void Arc(SpritePainter& p, Vector2 centre, float radius, float fromDeg, float toDeg, float width, Color c,
         int segments) {
    // At least one segment keeps the division below from dividing by zero. A toDeg smaller than
    // fromDeg is valid and sweeps clockwise.
    segments = std::clamp(segments, 1, 64);
    // One polyline of round-ended strokes; the joins overlap, so a translucent colour would show them.
    Vector2 prev = OnCircle(centre, radius, fromDeg);
    for (int i = 1; i <= segments; ++i) {
        const float t = float(i) / float(segments);
        Vector2 next = OnCircle(centre, radius, fromDeg + (toDeg - fromDeg) * t);
        p.Line(prev, next, width, c);
        prev = next;
    }
}

std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points, float rotationDeg) {
    points = std::clamp(points, 3, 32);
    std::vector<Vector2> out;
    out.reserve(size_t(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so a step is half the angle between tips: with 5 points it
        // is 36 degrees and the tips lie 72 apart.
        const float deg = rotationDeg + 180.0f * float(i) / float(points);
        out.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, deg));
    }
    return out;
}

std::vector<Vector2> HeartPoints(Vector2 centre, float size) {
    // The classic heart curve, x in -16..16 and y in -17..12, scaled to `size` across.
    std::vector<Vector2> out;
    const float s = size / 34.0f;
    for (int i = 0; i < 32; ++i) {
        const float t = 2.0f * Mathf::PI * float(i) / 32.0f;
        const float st = std::sin(t);
        const float x = 16.0f * st * st * st;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y range has its middle near -2.5, so adding 2.5 puts the middle of the
        // outline, not the curve's origin, on the centre.
        out.push_back({centre.x + x * s, centre.y + (y + 2.5f) * s});
    }
    return out;
}

std::vector<Vector2> SectorPoints(Vector2 centre, float radius, float fromDeg, float toDeg, int segments) {
    segments = std::clamp(segments, 2, 64);
    std::vector<Vector2> out;
    out.reserve(size_t(segments) + 2);
    // A partial sweep needs the centre as a corner to form a slice. For a full turn it is left
    // out, or the outline would run in from the rim to the centre.
    if (std::fabs(toDeg - fromDeg) < 359.0f) out.push_back(centre);
    for (int i = 0; i <= segments; ++i)
        out.push_back(OnCircle(centre, radius, fromDeg + (toDeg - fromDeg) * float(i) / float(segments)));
    return out;
}

void Chord(SpritePainter& p, Vector2 centre, float radius, float normalDeg, float offset, float width, Color c,
           float inset) {
    // r is where the stroke's round ends are centred, so its thickness stays within the inset too.
    // With radius 50, inset 5 and width 10, r is 40; an offset of 24 then gives a half length of
    // 32.
    const float r = radius - inset - width / 2;
    if (r <= 0 || std::fabs(offset) >= r) return;
    const float half = std::sqrt(r * r - offset * offset);
    const Vector2 n = OnCircle({0, 0}, 1, normalDeg);
    const Vector2 along{-n.y, n.x};
    const Vector2 mid = centre + n * offset;
    p.Line(mid - along * half, mid + along * half, width, c);
}

void VerticalGradient(SpritePainter& p, Rect r, Color bottom, Color top) {
    // A fractional height rounds up to whole rows: 10.5 gives 11 rows, the last one a full pixel
    // high.
    const int rows = int(std::ceil(r.height));
    if (rows <= 0) return;
    for (int i = 0; i < rows; ++i) {
        // Dividing by rows - 1 gives the last row exactly the top colour. A single row would
        // divide by zero, so it takes the bottom colour.
        const float t = rows > 1 ? float(i) / float(rows - 1) : 0.0f;
        p.FillRect({r.x, r.y + float(i), r.width, 1.0f}, Mix(bottom, top, t));
    }
}

void Stamp(SpritePainter& p, const Texture& picture, int x, int y, Color tint) {
    for (int sy = 0; sy < picture.height(); ++sy)
        for (int sx = 0; sx < picture.width(); ++sx) {
            const Color s = picture.GetPixel(sx, sy);
            if (s.a <= 0.0f) continue;
            // The pixel's own alpha is passed as the coverage and the tint's alpha travels in the
            // colour, so a white glyph takes on the tint and keeps its soft edges.
            p.Blend(x + sx, y + sy, {s.r * tint.r, s.g * tint.g, s.b * tint.b, tint.a}, s.a);
        }
}

void Caption(SpritePainter& p, std::string_view text, Rect box, int fontSize, Color fill, Color outline,
             int outlineWidth) {
    if (!p.texture() || text.empty()) return;
    TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.richText = false;
    // White glyphs matter here: Stamp multiplies by the fill, so any other text colour would
    // darken or shift it.
    style.color = Color::white();
    TexturePtr glyphs = TextRasterizer::Get().Render(text, style);
    if (!glyphs) return;
    const int w = glyphs->width(), h = glyphs->height();
    const int x0 = int(std::lround(box.x + (box.width - float(w)) / 2));
    const int y0 = int(std::lround(box.y + (box.height - float(h)) / 2));

    // The rim: the text's alpha widened by `outlineWidth` pixels (a square max filter, row then column).
    const int rim = std::clamp(outlineWidth, 0, 16);
    if (rim > 0 && outline.a > 0) {
        // The buffers are larger than the text by the rim on each side, so the widened alpha is
        // not cut off at the glyphs' edge.
        const int pw = w + 2 * rim, ph = h + 2 * rim;
        std::vector<float> alpha(size_t(pw) * size_t(ph), 0.0f), wide(alpha.size(), 0.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[size_t(y + rim) * size_t(pw) + size_t(x + rim)] = glyphs->GetPixel(x, y).a;
        // Two passes give the same square maximum as one, with far fewer reads: a rim of 16 costs
        // 33 + 33 samples per pixel instead of 33 x 33.
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                float m = 0;
                for (int k = std::max(0, x - rim); k <= std::min(pw - 1, x + rim); ++k)
                    m = std::max(m, alpha[size_t(y) * size_t(pw) + size_t(k)]);
                wide[size_t(y) * size_t(pw) + size_t(x)] = m;
            }
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                float m = 0;
                for (int k = std::max(0, y - rim); k <= std::min(ph - 1, y + rim); ++k)
                    m = std::max(m, wide[size_t(k) * size_t(pw) + size_t(x)]);
                if (m <= 0) continue;
                // The rim is blended once per pixel from the finished mask, so a translucent
                // outline stays even. The text is stamped after it and lies on top.
                p.Blend(x0 - rim + x, y0 - rim + y, outline, m);
            }
    }
    Stamp(p, *glyphs, x0, y0, fill);
}

float Scatter::Next() {
    _state = _state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The largest result is (2^24
    // - 1) / 2^24, so 1 is never returned.
    return float(_state >> 8) / float(1u << 24);
}

}  // namespace LoomkitSample::Art::Kit
