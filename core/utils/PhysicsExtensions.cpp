/*
 * Adapts UI ray hits to the generic sort; a hit whose object is gone reads as null and sorts last.
 */
#include "core/utils/PhysicsExtensions.h"

void PhysicsExtensions::SortRaycastHits(Vector3 origin, std::vector<RaycastResult>& hits) {
    SortRaycastHits(
        origin, hits,
        [](const RaycastResult& hit) -> const Transform* {
            GameObject* go = hit.gameObject.get();
            return go ? go->transform() : nullptr;
        },
        [](const RaycastResult& hit) { return hit.worldPosition; });
}
