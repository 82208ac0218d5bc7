// The software rasterizer behind the renderer: textured, tinted triangles and quads blended onto an
// ARGB8888 surface. A pixel is covered when its centre lies inside the outline, edges counted half-open
// (left and top in, right and bottom out), so shapes that share an edge never cover a pixel twice;
// textures are sampled at the nearest texel and blended the way SDL's "blend" mode blends (source over
// destination, alpha included).
#pragma once

#include <cstdint>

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

/// Where triangles are drawn: an ARGB8888 surface.
class Canvas {
public:
    /// Draws into `surface`, which must be ARGB8888 and stay alive and unlocked while this draws.
    explicit Canvas(SDL_Surface* surface);
    /// Every pixel becomes `color`.
    void Clear(Color color);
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
};

/// The picture of an RGBA32 surface (the opaque flag is the caller's to set).
Picture PictureOf(const SDL_Surface* rgba);

}  // namespace raster
