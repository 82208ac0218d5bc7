/*
 * Turns a pointer position into at most one 2D collider hit: the screen point is projected through
 * the camera at its near plane, the x and y of that world point are tested against the colliders
 * of the masked layers, and a hit is appended to the results already in the list.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

Physics2DRaycaster::Physics2DRaycaster() : _eventMask(Physics2D::DefaultRaycastLayers) {}

Camera* Physics2DRaycaster::eventCamera() const {
    if (auto* own = gameObject()->GetComponent<Camera>()) return own;
    return Camera::main();
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    if (!camera || !eventData.position.IsFinite()) return;
    Vector3 world = camera->ScreenToWorldPoint(
        Vector3(eventData.position.x, eventData.position.y, camera->nearClipPlane()));
    if (!world.IsFinite()) return;
    Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y}, _eventMask);
    if (!hit) return;
    RaycastResult r;
    r.gameObject = hit->gameObject();
    r.module = this;
    r.distance = camera->nearClipPlane();
    // Taken before the append, so it equals this result's own slot in the list.
    r.index = int(results.size());
    // World objects lie under every canvas that takes part in sorting.
    r.sortingLayer = INT_MIN;
    r.sortingOrder = INT_MIN;
    r.worldPosition = {world.x, world.y, 0};
    r.worldNormal = {0, 0, -1};
    r.screenPosition = eventData.position;
    results.push_back(r);
}
