// A plain painter that measures every shape edge at every pixel of its bounds: slow and obviously
// right, it is the reference the sprite painter's row-by-row rasterizer is checked against.

#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

class ReferencePainter {
public:
    /// A transparent width x height canvas (a bad size is logged by Texture::Create and every call below
    /// then does nothing; the sprite calls give nullptr).
    ReferencePainter(int width, int height);

    int width() const;
    int height() const;
    /// The canvas's texture (nullptr when the size was bad).
    const TexturePtr& texture() const { return _texture; }

    /// Blends `c` over every pixel.
    ReferencePainter& Fill(Color c);
    /// A filled rectangle (pixels, y up).
    ReferencePainter& FillRect(Rect r, Color c);
    /// A filled circle around `centre` (pixels, y up).
    ReferencePainter& FillCircle(Vector2 centre, float radius, Color c);
    /// A filled ellipse with half-axes `radii`.
    ReferencePainter& FillEllipse(Vector2 centre, Vector2 radii, Color c);
    /// A rectangle with corners rounded by `radius` (clamped to half the shorter side).
    ReferencePainter& FillRoundedRect(Rect r, float radius, Color c);
    /// The band between two circles (`innerRadius` < `outerRadius`).
    ReferencePainter& Ring(Vector2 centre, float outerRadius, float innerRadius, Color c);
    /// A filled polygon (three or more points, any winding, even-odd fill).
    ReferencePainter& FillPolygon(const std::vector<Vector2>& points, Color c);
    /// A line `width` pixels thick with round ends.
    ReferencePainter& Line(Vector2 from, Vector2 to, float width, Color c);

    /// A sprite of the whole canvas (the canvas keeps drawing into the same texture).
    SpritePtr MakeSprite(std::string name, Vector2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = Sprite::DefaultPixelsPerUnit, SpriteBorder border = {}) const;
    /// Makes that sprite and registers it in SpriteRegistry; returns it (nullptr when it could not).
    SpritePtr Register(std::string name, Vector2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = Sprite::DefaultPixelsPerUnit, SpriteBorder border = {}) const;

private:
    template <class Coverage>
    ReferencePainter& Paint(Rect bounds, Color c, Coverage&& coverage);

    TexturePtr _texture;
};
