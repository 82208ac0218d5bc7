/*
 * Shows or hides the children of each content item by testing the item's corners against the
 * viewport every frame. Start resolves the viewport and content once and sets _ready, without
 * which Update does nothing. IsVisible works through the static worldCorners buffer, shared by all
 * instances, so calls must not overlap.
 */
#include "core/ui/ViewportVisibilityHandler.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts::UI_Utility {

void ViewportVisibilityHandler::Start() {
    ScrollRect* view = scrollRect.get();
    if (!view) {
        Debug::LogError("ScrollRect is not assigned!");
        return;
    }
    viewPort = view->viewRect();
    content = view->content();
    _ready = true;
}

bool ViewportVisibilityHandler::IsVisible(const RectTransform* item) const {
    const RectTransform* port = viewPort.get();
    if (!item || !port) return false;
    // The viewport's area is taken from its own world corners, so a scaled or nested viewport is measured
    // in the same space as the items' corners.
    port->GetWorldCorners(worldCorners);
    // The bounds are kept in locals because the item's corners overwrite the same buffer below.
    float minX = worldCorners[0].x, maxX = worldCorners[0].x, minY = worldCorners[0].y,
          maxY = worldCorners[0].y;
    for (const Vector3& c : worldCorners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    item->GetWorldCorners(worldCorners);
    for (const Vector3& c : worldCorners)
        if (c.x >= minX && c.x < maxX && c.y >= minY && c.y < maxY) return true;
    return false;
}

void ViewportVisibilityHandler::Update() {
    if (!_ready) return;
    RectTransform* list = content.get();
    if (!list || !viewPort) return;
    std::vector<Transform*> items = list->children();
    for (Transform* t : items) {
        auto* item = dynamic_cast<RectTransform*>(t);
        // A child that is not a RectTransform casts to null, counts as not visible and has its
        // children switched off.
        bool visible = IsVisible(item);
        std::vector<Transform*> parts = t->children();
        for (Transform* part : parts)
            part->gameObject()->SetActive(visible);
    }
}

}  // namespace QuorrinUlts::UI_Utility
