/*
 * Gives a world skeleton its renderer and turns its current pose into textured screen quads. Awake
 * sees to the renderer before the skeleton is built; SubmitThrough later looks up the skeleton and
 * the ghost trail on its own object, projects their corners through the camera and queues the
 * quads. It only reads the pose. Ghost corners are projected as stored, while the skeleton's
 * corners first go through the object's transform.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/skeleton/SkeletonGhost.h"

namespace Spine {

namespace {

/// World corners to screen corners through `camera`; false when one is not finite or lies behind a
/// perspective camera.
bool ToScreen(const Camera& camera, const Vector3* world, Vector2* screen, bool& nonFinite) {
    // On failure the corners before the bad one are already written, so the caller must drop the
    // quad. The flag is set but never reset here; the caller starts it at false.
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = camera.WorldToScreenPoint(world[i]);
        if (!world[i].IsFinite() || !p.IsFinite()) {
            nonFinite = true;
            return false;
        }
        // One corner too near rejects the whole quad, with no clipping: at a near plane of 0.3, a
        // corner at depth 0.2 is enough.
        if (!camera.orthographic() && p.z < camera.nearClipPlane()) return false;
        screen[i] = {p.x, p.y};
    }
    return true;
}

}  // namespace

void SkeletonAnimation::Awake() {
    // A renderer already on the object is kept.
    if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
    InitializeOnAwake();
}

void MeshRenderer::SubmitThrough(const Camera& camera) const {
    if (!isActiveAndEnabled() || IsPendingDestroy()) return;
    const SkeletonAnimation* skeleton = GetComponent<SkeletonAnimation>();
    if (!skeleton) return;
    const SortKey key = sortKey();
    bool nonFinite = false;
    // The trail first: same layer and order, queued earlier, so it lies just behind the skeleton.
    if (const SkeletonGhost* ghost = GetComponent<SkeletonGhost>(); ghost && ghost->enabled()) {
        const Color tint = ghost->color().ToColor();
        for (const GhostCopy& copy : ghost->copies())
            for (const GhostQuad& q : copy.quads) {
                if (!q.sprite->texture()) continue;
                DrawQuad quad;
                quad.texture = q.sprite->texture().get();
                bool ignored = false;  // a copy left at a broken pose is skipped quietly
                if (!ToScreen(camera, q.corners, quad.corners, ignored)) continue;
                quad.uv = q.sprite->uv();
                // The tint gives only the hue; its own alpha is unused. A copy at 0.5 with a quad
                // at 0.8 is drawn at 0.4.
                quad.color = {tint.r, tint.g, tint.b, copy.alpha * q.alpha};
                quad.key = key;
                Renderer::Get().Submit(quad);
            }
    }
    Transform* t = transform();
    for (const SkeletonDrawItem& item : skeleton->drawList()) {
        if (!item.sprite || !item.sprite->texture()) continue;
        DrawQuad quad;
        quad.texture = item.sprite->texture().get();
        Vector3 world[4];
        for (int i = 0; i < 4; ++i)
            world[i] = t->TransformPoint({item.corners[i].x, item.corners[i].y, 0});
        if (!ToScreen(camera, world, quad.corners, nonFinite)) {
            // A non-finite corner leaves the loop to reach the warning below; a skeleton behind
            // the camera is an ordinary case and ends without one.
            if (nonFinite) break;
            return;
        }
        quad.uv = item.sprite->uv();
        quad.color = item.color;
        quad.key = key;
        Renderer::Get().Submit(quad);
    }
    if (nonFinite)
        Renderer::Get().WarnOnce(GetInstanceID(), "MeshRenderer: '" + name() +
                                                      "' has a non-finite position, rotation or scale and is "
                                                      "not drawn");
}

}  // namespace Spine
