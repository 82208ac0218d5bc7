// Drawing sprites in code: filled shapes with one-pixel soft edges and straight-alpha blending, into a
// texture that becomes a sprite. Shapes are rasterized row by row straight into the texture's bytes: each
// row visits only the pixels a shape can touch, and the inside of a shape is written without measuring
// edges, so drawing every sprite of the game at start-up takes a few tens of milliseconds.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

class SpritePainter {
public:
    /// A transparent width x height canvas (a bad size is logged and every call then does nothing).
    SpritePainter(int width, int height);

    int width() const { return _texture ? _texture->width() : 0; }
    int height() const { return _texture ? _texture->height() : 0; }
    const TexturePtr& texture() const { return _texture; }

    /// Blends `c` over every pixel.
    SpritePainter& Fill(Color c);
    /// A filled rectangle (pixels, y up).
    SpritePainter& FillRect(Rect r, Color c);
    /// A filled circle.
    SpritePainter& FillCircle(Vector2 centre, float radius, Color c) {
        return FillEllipse(centre, {radius, radius}, c);
    }
    /// A filled ellipse with half-axes `radii`.
    SpritePainter& FillEllipse(Vector2 centre, Vector2 radii, Color c);
    /// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
    SpritePainter& FillRoundedRect(Rect r, float radius, Color c);
    /// The band between two circles.
    SpritePainter& Ring(Vector2 centre, float outerRadius, float innerRadius, Color c);
    /// A line `width` pixels thick with round ends.
    SpritePainter& Line(Vector2 from, Vector2 to, float width, Color c);
    /// A filled polygon (three or more points, any winding, even-odd fill).
    SpritePainter& FillPolygon(const std::vector<Vector2>& points, Color c);
    /// Blends `c` at coverage `k` (0..1) over pixel (x, y) (y up); outside the canvas it does nothing.
    void Blend(int x, int y, Color c, float k);

    /// A sprite of the whole canvas (the canvas keeps drawing into the same texture).
    SpritePtr MakeSprite(std::string name, Vector2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = Sprite::DefaultPixelsPerUnit, SpriteBorder border = {}) const;
    /// Makes that sprite and registers it in SpriteRegistry; returns it (nullptr when the canvas could not
    /// be made).
    SpritePtr Register(std::string name, Vector2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = Sprite::DefaultPixelsPerUnit, SpriteBorder border = {}) const;

private:
    /// Rows y0..y1-1; for each, `span(py, xa, xb)` narrows [xa, xb) to the pixels worth visiting and
    /// `coverage(px, py)` gives each one's coverage (px, py: the pixel's centre).
    template <class Span, class Coverage>
    SpritePainter& Paint(Rect bounds, Color c, Span&& span, Coverage&& coverage);

    TexturePtr _texture;
};
