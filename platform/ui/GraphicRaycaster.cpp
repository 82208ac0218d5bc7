/*
 * Keeps one process-wide list of enabled raycasters and turns a screen point into hits on the
 * graphics of one canvas. Enabling a raycaster puts it on the list, disabling or destroying it
 * takes it off, and callers get a sorted snapshot rather than the list itself. A raycast brings
 * the canvases up to date, then walks the sorting canvas's draw list from its end, so graphics
 * drawn last are reported first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Never destroyed: objects still alive at program exit unregister from it in their destructors.
std::vector<Ref<BaseRaycaster>>& Registry() {
    static auto* raycasters = new std::vector<Ref<BaseRaycaster>>();
    return *raycasters;
}

}  // namespace

int BaseRaycaster::sortOrderPriority() const {
    return INT_MIN;
}

int BaseRaycaster::renderOrderPriority() const {
    return INT_MIN;
}

const BaseRaycaster* BaseRaycaster::rootRaycaster() const {
    const BaseRaycaster* root = this;
    // Each raycaster found higher up replaces the one before, so the outermost wins; with none
    // above, the result is this raycaster itself.
    for (const Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<BaseRaycaster>()) root = r;
    return root;
}

std::vector<BaseRaycaster*> BaseRaycaster::All() {
    auto& reg = Registry();
    // References to destroyed raycasters go first, because the loop below dereferences every
    // entry.
    std::erase_if(reg, [](const Ref<BaseRaycaster>& r) { return !r; });
    std::vector<BaseRaycaster*> out;
    for (auto& r : reg)
        if (r->isActiveAndEnabled() && !r->IsPendingDestroy()) out.push_back(r.get());
    // The list is in order of enabling, which changes when a raycaster is switched off and on;
    // sorting by instance ID makes the result independent of that.
    std::sort(out.begin(), out.end(), [](const BaseRaycaster* a, const BaseRaycaster* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

BaseRaycaster::~BaseRaycaster() {
    std::erase_if(Registry(), [this](const Ref<BaseRaycaster>& r) { return !r || r.get() == this; });
}

void BaseRaycaster::OnEnable() {
    auto& reg = Registry();
    // A raycaster already listed is not added again, so it can't report its hits twice.
    if (std::none_of(reg.begin(), reg.end(), [this](const Ref<BaseRaycaster>& r) { return r.get() == this; }))
        reg.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<BaseRaycaster>& r) { return !r || r.get() == this; });
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (!c || !c->drawsAsOverlay()) return INT_MIN;
    return c->sortingCanvas()->sortingOrder();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (!c || !c->drawsAsOverlay()) return INT_MIN;
    return c->sortingCanvas()->renderOrder();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* own = canvas();
    if (!own || !own->isActiveAndEnabled() || !eventData.position.IsFinite()) return;
    Canvas::ForceUpdateCanvases();
    Canvas* sorting = own->sortingCanvas();
    Camera* cam = own->eventCamera();
    bool overlay = own->drawsAsOverlay();
    // Only an overlay canvas can do without a camera; its hits then get distance 0.
    if (!overlay && !cam) return;
    Vector3 viewForward = cam ? cam->transform()->rotation() * Vector3::forward() : Vector3::forward();
    Vector3 camPosition = cam ? cam->transform()->position() : Vector3{};
    std::vector<Graphic*> list = sorting->DrawList();
    // The size is cast to int so that an empty list starts at -1 and the loop is skipped.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        Graphic* g = list[size_t(i)];
        // Stored before the tests below, so graphics that are not hit get their depth as well.
        g->_depth = i;
        if (!g->raycastTarget() || g->canvas() != own) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, eventData.position, cam)) continue;
        Vector3 facing = rt->rotation() * Vector3::forward();
        if (_ignoreReversed && Vector3::Dot(facing, viewForward) <= 0) continue;
        if (!g->Raycast(eventData.position, cam)) continue;
        Vector3 world;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, eventData.position, cam, world);
        // Depth along the view direction, not the straight-line distance: a point 3 to the side
        // and 4 ahead gives 4, not 5.
        float distance = cam ? Vector3::Dot(world - camPosition, viewForward) : 0.0f;
        if (cam && distance < 0) continue;  // behind the camera
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.module = this;
        hit.distance = distance;
        // Counts on from hits already in the list: with 3 present, the first one added here gets
        // index 3.
        hit.index = int(results.size());
        hit.depth = i;
        hit.sortingLayer = overlay ? 0 : sorting->sortingLayerIndex();
        hit.sortingOrder = sorting->sortingOrder();
        hit.sortingGroupID = sorting->GetInstanceID();
        hit.worldPosition = world;
        hit.worldNormal = -facing;
        hit.screenPosition = eventData.position;
        results.push_back(hit);
    }
}
