// Sprites: a named rectangle of a texture with its pivot and pixels-per-unit, and the registry that finds
// the game's sprites by name, drawing each at its first use when only its maker is registered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/render/Texture.h"

/// The 9-slice border of a sprite in texture pixels (all 0 = no slicing).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// An immutable picture to draw: a pixel rectangle (y up) of a shared texture. Shared through SpritePtr.
class Sprite {
public:
    static constexpr float DefaultPixelsPerUnit = 100.0f;

    /// Makes a sprite of `rect` of `texture`. The rectangle is clipped to the texture, a non-positive or
    /// non-finite pixels-per-unit becomes 100 and a non-finite pivot the centre (each with a warning), the
    /// border is clamped into the rectangle. Without a texture, or with an empty rectangle after clipping,
    /// it logs an error and gives nullptr.
    static std::shared_ptr<const Sprite> CreateFromRect(std::string name, TexturePtr texture, Rect rect,
                                                        Vector2 pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = DefaultPixelsPerUnit,
                                                        SpriteBorder border = {});
    /// The same over the whole texture (the usual case: every sprite drawn in code has its own texture).
    static std::shared_ptr<const Sprite> Create(std::string name, TexturePtr texture,
                                                Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = DefaultPixelsPerUnit,
                                                SpriteBorder border = {});

    const std::string& name() const { return _name; }
    const TexturePtr& texture() const { return _texture; }
    /// The rectangle in texture pixels (origin bottom left).
    Rect rect() const { return _rect; }
    /// The pivot as a fraction of the rectangle (0..1 each way; (0.5, 0.5) is the centre).
    Vector2 pivot() const { return _pivot; }
    /// The pivot in pixels from the rectangle's bottom-left corner.
    Vector2 pivotPixels() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    SpriteBorder border() const { return _border; }
    /// The size in world units (pixel size / pixels per unit).
    Vector2 worldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    /// The rectangle as texture coordinates (0..1, v up).
    Rect uv() const;

    Sprite(std::string name, TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           SpriteBorder border);

private:
    std::string _name;
    TexturePtr _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// The sprites of the program by name, drawn or still to be drawn (they outlive scenes and engine restarts).
class SpriteRegistry {
public:
    /// Registers a sprite under its name, replacing an earlier one of that name (with a warning). A null
    /// sprite or an empty name logs an error and registers nothing.
    static void Register(SpritePtr sprite);
    /// Registers how to draw the sprite of a name when it is first found: `draw` runs once, inside the
    /// first Find of the name, and registers the sprite (a later Register of the name replaces the maker).
    /// A name already registered or an empty maker is logged and left as it is.
    static void RegisterMaker(std::string name, std::function<SpritePtr()> draw);
    /// The sprite of that name, drawn now if only its maker is registered; a missing name (or a maker
    /// that drew nothing) logs "SpriteRegistry: no sprite named '<name>'" as an error and gives nullptr.
    static SpritePtr Find(std::string_view name);
    /// Whether a sprite of that name is registered, drawn or still to be drawn (no log, draws nothing).
    static bool Has(std::string_view name);
    /// Whether the sprite of that name is registered and drawn.
    static bool IsDrawn(std::string_view name);
    /// Every registered name (drawn or not), sorted.
    static std::vector<std::string> Names();
    /// Forgets every sprite and maker (tests).
    static void Clear();
};
