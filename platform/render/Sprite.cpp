/*
 * Turns loosely specified rectangles into sprites whose values later code can divide by, and keeps
 * named sprites in two process-wide maps. Creation goes through CreateFromRect, which repairs what
 * it can and gives null for the rest. In the registry a name is either drawn or waiting with a
 * maker, never both: Register drops a waiting maker, RegisterMaker refuses a known name, and Find
 * moves a name from the second map to the first by running its maker.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Log.h"

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string for each lookup.
std::map<std::string, SpritePtr, std::less<>>& Sprites() {
    static std::map<std::string, SpritePtr, std::less<>> sprites;
    return sprites;
}

std::map<std::string, std::function<SpritePtr()>, std::less<>>& Makers() {
    static std::map<std::string, std::function<SpritePtr()>, std::less<>> makers;
    return makers;
}

bool Finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

float ClampBorder(float v, float limit) {
    // NaN fails the `v < 0` test, so finiteness is checked separately; an infinite border also
    // becomes 0, not the limit.
    if (!std::isfinite(v) || v < 0) return 0;
    return std::min(v, limit);
}

}  // namespace

Sprite::Sprite(std::string name, TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : _name(std::move(name)),
      _texture(std::move(texture)),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit),
      _border(border) {}

SpritePtr Sprite::CreateFromRect(std::string name, TexturePtr texture, Rect rect, Vector2 pivot,
                                 float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        Debug::LogError("Sprite: the sprite '" + name + "' has no texture");
        return nullptr;
    }
    if (!Finite(rect)) {
        Debug::LogError("Sprite: the sprite '" + name + "' has a non-finite rectangle");
        return nullptr;
    }
    // A negative size is turned into the same area measured from its other corner: x 10 with width
    // -4 becomes x 6 with width 4. This comes before the clipping, which takes x0 as the lower
    // side.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    const float x0 = std::clamp(rect.x, 0.0f, float(texture->width()));
    const float y0 = std::clamp(rect.y, 0.0f, float(texture->height()));
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, float(texture->width()));
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, float(texture->height()));
    Rect clipped{x0, y0, x1 - x0, y1 - y0};
    if (!(clipped.width > 0) || !(clipped.height > 0)) {
        Debug::LogError("Sprite: the rectangle of the sprite '" + name + "' lies outside its texture");
        return nullptr;
    }
    // `rect` has already been turned round here, so a negative size alone is not what this warning
    // reports.
    if (!(clipped == rect))
        Debug::LogWarning("Sprite: the rectangle of the sprite '" + name + "' was clipped to its texture");
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0) {
        Debug::LogWarning("Sprite: the sprite '" + name + "' has a bad pixels-per-unit; using 100");
        pixelsPerUnit = DefaultPixelsPerUnit;
    }
    if (!pivot.IsFinite()) {
        Debug::LogWarning("Sprite: the sprite '" + name + "' has a non-finite pivot; using the centre");
        pivot = {0.5f, 0.5f};
    }
    // Left and bottom are served first, and the opposite side gets at most what remains, so the
    // two never overlap. With width 10, left 8 and right 5, right becomes 2.
    border.left = ClampBorder(border.left, clipped.width);
    border.right = ClampBorder(border.right, clipped.width - border.left);
    border.bottom = ClampBorder(border.bottom, clipped.height);
    border.top = ClampBorder(border.top, clipped.height - border.bottom);
    return std::make_shared<const Sprite>(std::move(name), std::move(texture), clipped, pivot, pixelsPerUnit,
                                          border);
}

SpritePtr Sprite::Create(std::string name, TexturePtr texture, Vector2 pivot, float pixelsPerUnit,
                         SpriteBorder border) {
    // The size is read before the call because the texture is moved from in the argument list. A
    // null texture gives an empty rectangle and is left to CreateFromRect to report.
    Rect whole = texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
    return CreateFromRect(std::move(name), std::move(texture), whole, pivot, pixelsPerUnit, border);
}

// No vertical flip is applied: the rectangle and the coordinates both have y up. In a
// 64-pixel-wide texture, x 16 and width 32 give 0.25 and 0.5. The divisors are positive for
// sprites from CreateFromRect, since an empty clipped rectangle is refused there.
Rect Sprite::uv() const {
    const float w = float(_texture->width()), h = float(_texture->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

void SpriteRegistry::Register(SpritePtr sprite) {
    if (!sprite) {
        Debug::LogError("SpriteRegistry: no sprite to register");
        return;
    }
    if (sprite->name().empty()) {
        Debug::LogError("SpriteRegistry: a sprite without a name cannot be registered");
        return;
    }
    auto& sprites = Sprites();
    auto pending = Makers().find(sprite->name());
    if (pending != Makers().end()) Makers().erase(pending);  // drawn, or replaced before it was drawn
    auto it = sprites.find(sprite->name());
    if (it != sprites.end()) {
        Debug::LogWarning("SpriteRegistry: the sprite '" + sprite->name() +
                          "' was registered again; the new one counts");
        it->second = std::move(sprite);
        return;
    }
    // The key is copied out first, so that it does not depend on a pointer that is moved away in
    // the same call.
    std::string name = sprite->name();
    sprites.emplace(std::move(name), std::move(sprite));
}

void SpriteRegistry::RegisterMaker(std::string name, std::function<SpritePtr()> draw) {
    if (name.empty() || !draw) {
        Debug::LogError("SpriteRegistry: a sprite maker needs a name and a way to draw");
        return;
    }
    // Has looks in both maps, so a second maker for a waiting name is refused too and the first
    // one stays.
    if (Has(name)) {
        Debug::LogError("SpriteRegistry: the sprite '" + name +
                        "' is registered already; its maker is ignored");
        return;
    }
    Makers().emplace(std::move(name), std::move(draw));
}

SpritePtr SpriteRegistry::Find(std::string_view name) {
    auto& sprites = Sprites();
    auto it = sprites.find(name);
    if (it == sprites.end()) {
        auto pending = Makers().find(name);
        if (pending != Makers().end()) {
            // Taken out first: the maker registers the sprite (and may find other sprites meanwhile).
            std::function<SpritePtr()> draw = std::move(pending->second);
            Makers().erase(pending);
            // The returned pointer is ignored: only a sprite registered under this same name is
            // found below. If the maker registers none, it is already gone and will not be tried
            // again. A maker that looks up its own name before registering gets the error, not
            // endless recursion.
            draw();
            it = sprites.find(name);
        }
    }
    if (it == sprites.end()) {
        Debug::LogError("SpriteRegistry: no sprite named '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second;
}

bool SpriteRegistry::Has(std::string_view name) {
    return IsDrawn(name) || Makers().find(name) != Makers().end();
}

bool SpriteRegistry::IsDrawn(std::string_view name) {
    auto& sprites = Sprites();
    return sprites.find(name) != sprites.end();
}

std::vector<std::string> SpriteRegistry::Names() {
    std::vector<std::string> names;
    for (auto& entry : Sprites())
        names.push_back(entry.first);
    for (auto& entry : Makers())
        names.push_back(entry.first);
    // Each map is sorted by itself, but the two runs joined together are not. No name repeats, as
    // a name sits in one map at most.
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteRegistry::Clear() {
    Sprites().clear();
    Makers().clear();
}
