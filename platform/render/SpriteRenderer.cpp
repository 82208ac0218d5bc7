/*
 * Keeps a list of the living world renderers and turns each visible sprite into a textured quad on
 * the screen. Constructors and destructors maintain the list; SubmitAll walks it and calls
 * SubmitThrough, which places the sprite's corners in the world, projects them through the camera,
 * attaches the sort key and hands the quad to Renderer. Layers are stored by name and turned into
 * an index when a key is built, so a change to the layer list needs no update here. The list has
 * no lock, so creating, destroying and submitting renderers belong on one thread.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {

// Built on first use, so a renderer constructed during static initialization still finds it. The
// pointers do not own anything.
std::vector<RendererComponent*>& Renderers() {
    static std::vector<RendererComponent*> renderers;
    return renderers;
}

/// The index of a layer name without logging ("Default"'s for a name no longer registered).
int QuietIndex(const std::string& name) {
    // Searches the names directly because IndexOf logs unknown ones, and this runs for every sort
    // key built.
    const auto& names = SortingLayers::Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? SortingLayers::DefaultIndex() : int(it - names.begin());
}

/// The layer name to keep for a requested one: itself when registered, else "Default" (logged).
std::string CheckedLayer(std::string_view name) {
    return SortingLayers::NameAt(SortingLayers::IndexOf(name));
}

}  // namespace

void RendererComponent::SetSortingLayerName(std::string_view name) {
    _layerName = CheckedLayer(name);
}

int RendererComponent::sortingLayerIndex() const {
    return QuietIndex(_layerName);
}

void SortingGroup::SetSortingLayerName(std::string_view name) {
    _layerName = CheckedLayer(name);
}

int SortingGroup::sortingLayerIndex() const {
    return QuietIndex(_layerName);
}

RendererComponent::RendererComponent() {
    Renderers().push_back(this);
}

RendererComponent::~RendererComponent() {
    auto& r = Renderers();
    // std::remove keeps the others in their order, so the list stays in creation order.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void RendererComponent::SubmitAll(const Camera& camera) {
    // Walks a copy, so a renderer registering meanwhile cannot invalidate the loop; it is drawn
    // from the next call on. The copy keeps nothing alive, so no renderer may be destroyed during
    // the walk.
    for (RendererComponent* r : std::vector<RendererComponent*>(Renderers()))
        r->SubmitThrough(camera);
}

std::vector<SpriteRenderer*> SpriteRenderer::All() {
    std::vector<SpriteRenderer*> out;
    for (RendererComponent* r : Renderers())
        if (auto* s = dynamic_cast<SpriteRenderer*>(r)) out.push_back(s);
    return out;
}

void SpriteRenderer::SetSpriteByName(std::string_view name) {
    _sprite = SpriteRegistry::Find(name);
}

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    if (!_sprite || !transform()) return false;
    const Vector2 size = _sprite->worldSize();
    const Vector2 pivot = _sprite->pivot();
    // The pivot becomes the local origin: a 2 x 1 sprite with pivot (0.5, 0) spans x -1..1 and y
    // 0..1.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    const Vector3 local[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int i = 0; i < 4; ++i)
        out[i] = transform()->TransformPoint(local[i]);
    return true;
}

SortKey RendererComponent::sortKey() const {
    SortKey key;
    const SortingGroup* group = nullptr;
    // The walk starts at the renderer's own transform, so a group on the same object counts, and
    // disabled groups are passed over in favour of one higher up.
    for (Transform* t = transform(); t && !group; t = t->parent())
        for (SortingGroup* g : t->gameObject()->GetComponents<SortingGroup>())
            if (g->isActiveAndEnabled()) {
                group = g;
                break;
            }
    if (group) {
        key.layer = group->sortingLayerIndex();
        key.order = group->sortingOrder();
        // The instance id tells apart two groups with equal layer and order, so their members need
        // not interleave.
        key.group = group->GetInstanceID();
        key.innerLayer = sortingLayerIndex();
        key.innerOrder = sortingOrder();
    } else {
        key.layer = sortingLayerIndex();
        key.order = sortingOrder();
    }
    return key;
}

void SpriteRenderer::SubmitThrough(const Camera& camera) const {
    if (!_sprite || !isActiveAndEnabled() || IsPendingDestroy() || !_sprite->texture()) return;
    Transform* t = transform();
    const Vector3 position = t->position(), scale = t->lossyScale();
    const Quaternion rotation = t->rotation();
    Vector3 world[4];
    GetWorldCorners(world);
    // The corners are tested as well as the pose, since finite but huge values can still overflow
    // when multiplied.
    bool finite = position.IsFinite() && scale.IsFinite() && rotation.IsFinite();
    for (const Vector3& w : world)
        finite = finite && w.IsFinite();
    if (!finite) {
        Renderer::Get().WarnOnce(GetInstanceID(), "SpriteRenderer: '" + name() +
                                                      "' has a non-finite position, rotation or scale and "
                                                      "is not drawn");
        return;
    }
    if (_flipX || _flipY) {
        // Flipping mirrors the picture about the pivot: the corners move, their texture coordinates stay.
        Vector3 local[4];
        const Vector2 size = _sprite->worldSize(), pivot = _sprite->pivot();
        float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        if (_flipX) {
            // Both ends change sign, so x -1..3 becomes 1..-3: the sprite lands on the other side
            // of the pivot and its picture is mirrored.
            x0 = -x0;
            x1 = -x1;
        }
        if (_flipY) {
            y0 = -y0;
            y1 = -y1;
        }
        local[0] = {x0, y0, 0};
        local[1] = {x1, y0, 0};
        local[2] = {x1, y1, 0};
        local[3] = {x0, y1, 0};
        for (int i = 0; i < 4; ++i)
            world[i] = t->TransformPoint(local[i]);
    }
    DrawQuad quad;
    // A plain pointer that does not keep the texture alive; the texture has to outlast the quad.
    quad.texture = _sprite->texture().get();
    for (int i = 0; i < 4; ++i) {
        Vector3 s = camera.WorldToScreenPoint(world[i]);
        // One corner nearer than the near plane drops the whole sprite; nothing is clipped.
        if (!camera.orthographic() && s.z < camera.nearClipPlane()) return;  // behind a perspective camera
        quad.corners[i] = {s.x, s.y};
    }
    quad.uv = _sprite->uv();
    quad.color = _color;
    quad.key = sortKey();
    Renderer::Get().Submit(quad);
}
