#include "platform/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Spine {

namespace {

}  // namespace

void SkeletonAnimation::Awake() {
    if (!GetComponent<MeshRenderer>()) gameObject()->AddComponent<MeshRenderer>();
    InitializeOnAwake();
}

void MeshRenderer::SubmitThrough(const Camera& camera) const {
    if (!isActiveAndEnabled() || IsPendingDestroy()) return;
    const SkeletonAnimation* skeleton = GetComponent<SkeletonAnimation>();
    if (!skeleton || skeleton->drawList().empty()) return;
    Transform* t = transform();
    const SortKey key = sortKey();
    for (const SkeletonDrawItem& item : skeleton->drawList()) {
        if (!item.sprite || !item.sprite->texture()) continue;
        DrawQuad quad;
        quad.texture = item.sprite->texture().get();
        for (int i = 0; i < 4; ++i) {
            const Vector3 world = t->TransformPoint({item.corners[i].x, item.corners[i].y, 0});
            const Vector3 screen = camera.WorldToScreenPoint(world);
            if (!world.IsFinite() || !screen.IsFinite()) {
                Renderer::Get().WarnOnce(GetInstanceID(), "MeshRenderer: '" + name() +
                                                              "' has a non-finite position, rotation or "
                                                              "scale and is not drawn");
                return;
            }
            if (!camera.orthographic() && screen.z < camera.nearClipPlane()) return;
            quad.corners[i] = {screen.x, screen.y};
        }
        quad.uv = item.sprite->uv();
        quad.color = item.color;
        quad.key = key;
        Renderer::Get().Submit(quad);
    }
}

}  // namespace Spine
