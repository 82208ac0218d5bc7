// The software rasterizer behind the renderer: textured, tinted triangles and quads blended onto an
// ARGB8888 surface. A pixel is covered when its centre lies inside the outline, edges counted half-open
// (left and top in, right and bottom out), so shapes that share an edge never cover a pixel twice;
// textures are sampled at the nearest texel and blended the way SDL's "blend" mode blends (source over
// destination, alpha included).
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Surface;

namespace raster {

/// One corner of a triangle: its place in output pixels (y down), its texture coordinate (0..1, v up)
/// and its tint (0..1 per channel).
struct Corner {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color color;
};

/// The picture a triangle samples: RGBA32 rows from the top (none for a plain colour).
struct Picture {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    /// Every texel is fully opaque (a tint without transparency then copies instead of blending).
    bool opaque = false;
};

/// One span of pixels on each row (from the first to the last pixel marked): the part of a picture to
/// draw again, say.
class DirtyRows {
public:
    /// `height` clean rows.
    void Reset(int height) {
        _x0.assign(size_t(height > 0 ? height : 0), INT_MAX);
        _x1.assign(_x0.size(), -1);
        _any = false;
    }
    /// Every pixel of a `width`-wide picture.
    void MarkAll(int width) {
        for (size_t y = 0; y < _x0.size(); ++y) Mark(int(y), 0, width - 1);
    }
    /// Pixels x0..x1 (inclusive) of row y; rows outside the set are ignored.
    void Mark(int y, int x0, int x1) {
        if (y < 0 || size_t(y) >= _x0.size() || x0 > x1) return;
        if (x0 < _x0[size_t(y)]) _x0[size_t(y)] = x0;
        if (x1 > _x1[size_t(y)]) _x1[size_t(y)] = x1;
        _any = true;
    }
    void Clean() { Reset(int(_x0.size())); }
    bool any() const { return _any; }
    int height() const { return int(_x0.size()); }
    /// Row y's span (x0 > x1 when the row holds none).
    int first(int y) const { return _x0[size_t(y)]; }
    int last(int y) const { return _x1[size_t(y)]; }
    /// How many pixels the spans hold.
    int64_t count() const {
        int64_t n = 0;
        for (size_t y = 0; y < _x0.size(); ++y)
            if (_x0[y] <= _x1[y]) n += _x1[y] - _x0[y] + 1;
        return n;
    }
    /// Whether any row of y0..y1 holds a pixel of x0..x1.
    bool Meets(int y0, int y1, int x0, int x1) const {
        if (!_any) return false;
        y0 = y0 < 0 ? 0 : y0;
        y1 = y1 >= int(_x0.size()) ? int(_x0.size()) - 1 : y1;
        for (int y = y0; y <= y1; ++y)
            if (_x0[size_t(y)] <= x1 && _x1[size_t(y)] >= x0 && _x0[size_t(y)] <= _x1[size_t(y)]) return true;
        return false;
    }
    /// Calls f(y, x0, x1) for every row touched.
    template <class F>
    void ForEach(F&& f) const {
        if (!_any) return;
        for (size_t y = 0; y < _x0.size(); ++y)
            if (_x0[y] <= _x1[y]) f(int(y), _x0[y], _x1[y]);
    }

private:
    std::vector<int> _x0, _x1;
    bool _any = false;
};

/// Where triangles are drawn: an ARGB8888 surface.
class Canvas {
public:
    /// Draws into `surface`, which must be ARGB8888 and stay alive and unlocked while this draws.
    explicit Canvas(SDL_Surface* surface);
    /// Draws into width x height ARGB8888 pixels, rows `stride` pixels apart (not owned).
    Canvas(uint32_t* pixels, int width, int height, int stride)
        : _pixels(pixels), _width(width), _height(height), _stride(stride) {}
    /// Every pixel becomes `color`.
    void Clear(Color color);
    /// Draws only inside the spans of `clip` (of the canvas's height; null: everywhere) and on rows
    /// rowLo..rowHi from now on. A pixel drawn clipped gets exactly the value it gets drawn whole.
    void Clip(const DirtyRows* clip, int rowLo = 0, int rowHi = INT_MAX) {
        _clip = clip;
        _rowLo = rowLo;
        _rowHi = rowHi;
    }
    /// Draws one triangle; a picture with no pixels draws the tint alone. Degenerate or non-finite
    /// triangles draw nothing.
    void Triangle(const Picture& picture, const Corner& a, const Corner& b, const Corner& c);
    /// Draws a quad given corner by corner around its outline (a bow tie is drawn as two triangles, the
    /// first three corners and the first, third and fourth).
    void Quad(const Picture& picture, const Corner (&corners)[4]);

private:
    /// A convex outline of 3 or 4 corners; texture coordinates and tints follow the first three.
    void Polygon(const Picture& picture, const Corner* corners, int count);

    uint32_t* _pixels = nullptr;
    int _width = 0, _height = 0, _stride = 0;  // stride in pixels
    const DirtyRows* _clip = nullptr;
    int _rowLo = 0, _rowHi = INT_MAX;
};

/// Whether a triangle with these corners shows a width x height picture enlarged: one output pixel spans
/// less than half a texel along both x and y (such pictures are sampled filtered, the others at the
/// nearest texel).
bool Magnified(const Corner& a, const Corner& b, const Corner& c, int width, int height);

/// The picture of an RGBA32 surface (the opaque flag is the caller's to set).
Picture PictureOf(const SDL_Surface* rgba);

/// `n` pixels of `from` with one colour blended over them (a shade over a kept picture), written to
/// `out`: each pixel as a polygon of that colour drawn over `from`'s pixel makes it, in one pass.
void ShadeRun(uint32_t* out, const uint32_t* from, int n, Color color);

}  // namespace raster
