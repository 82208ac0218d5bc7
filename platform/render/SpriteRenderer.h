// World-space drawing components: the sorted-renderer base (sorting layer by name, order in layer), the
// sprite renderer, and the sorting group that sorts the renderers below it as one unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"

class Camera;

/// What every world renderer has: a sorting layer (by name) and an order in that layer. (The draw
/// system itself is `Renderer`; this is the base of the components it draws.)
class RendererComponent : public Component {
public:
    RendererComponent();
    ~RendererComponent() override;
    std::string_view TypeName() const override { return "UnityEngine.Renderer"; }

    /// Queues every drawable renderer (sprites, skeletons, particles) through `camera`, in creation order;
    /// the renderer calls it each frame.
    static void SubmitAll(const Camera& camera);

    const std::string& sortingLayerName() const { return _layerName; }
    /// Sets the layer by name; an unknown name logs an error and uses "Default".
    void SetSortingLayerName(std::string_view name);
    /// The layer's index in SortingLayers ("Default"'s when the layer was removed since).
    int sortingLayerIndex() const;
    int sortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }
    /// Where this renderer draws: its own layer and order, or those of the nearest enabled sorting group
    /// above it (with its own layer and order inside the group).
    SortKey sortKey() const;

protected:
    /// Queues this renderer's drawing through `camera` (nothing while it is off or has nothing to show).
    virtual void SubmitThrough(const Camera& camera) const = 0;

private:
    std::string _layerName = "Default";
    int _order = 0;
};

/// Draws a sprite at its transform through the main camera, every frame in the render phase, following
/// the whole parent chain (position, rotation, scale).
class SpriteRenderer : public RendererComponent {
    ORCHARD_TYPE(SpriteRenderer, "UnityEngine.SpriteRenderer")
public:

    const SpritePtr& sprite() const { return _sprite; }
    /// The sprite to draw (nullptr draws nothing).
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    /// Looks the sprite up in SpriteRegistry (a missing name logs there and leaves no sprite).
    void SetSpriteByName(std::string_view name);
    /// Multiplies the sprite's colour; its alpha is the renderer's transparency.
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    /// Sets only the colour's alpha.
    void SetAlpha(float a) { _color.a = a; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool on) { _flipX = on; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool on) { _flipY = on; }

    /// The sprite's four corners in the world (bottom-left, bottom-right, top-right, top-left, before
    /// flipping); false without a sprite.
    bool GetWorldCorners(Vector3 out[4]) const;

    /// Every sprite renderer that exists, in creation order.
    static std::vector<SpriteRenderer*> All();

private:
    /// A non-finite pose is skipped with one warning per renderer.
    void SubmitThrough(const Camera& camera) const override;

    SpritePtr _sprite;
    Color _color = Color::white();
    bool _flipX = false, _flipY = false;
};

/// Sorts every renderer below it (and on its own object) as one unit at its own layer and order; inside
/// the unit the renderers keep their own layers and orders. The nearest enabled group counts.
class SortingGroup : public Component {
    ORCHARD_TYPE(SortingGroup, "UnityEngine.Rendering.SortingGroup")
public:
    const std::string& sortingLayerName() const { return _layerName; }
    /// Sets the layer by name; an unknown name logs an error and uses "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingLayerIndex() const;
    int sortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }

private:
    std::string _layerName = "Default";
    int _order = 0;
};
