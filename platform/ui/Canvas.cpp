/*
 * Keeps the enabled canvases in a registry, fits the root ones to the screen or to a camera, and
 * hands their graphics to the renderer. Awake hooks SubmitAll into the renderer and OnEnable
 * registers the canvas; from then on SubmitAll lays everything out through ForceUpdateCanvases
 * before it collects and submits graphics. Render mode, camera and scale are read from rootCanvas,
 * while draw order is read from sortingCanvas. Both are found by walking the parents at each call,
 * so reparenting or disabling a canvas leaves no stale link behind.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

// Never destroyed: objects still alive at program exit unregister from it in their destructors.
std::vector<Ref<Canvas>>& Registry() {
    static auto* canvases = new std::vector<Ref<Canvas>>();
    return *canvases;
}

/// The enabled canvas on an object (the object's own activity is the caller's concern).
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (auto& c : go->components())
        if (!c->IsPendingDestroy() && c->enabled())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get())) return canvas;
    return nullptr;
}

GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Depth-first, an object before its children, so that later entries draw on top. The start object
// skips the override check: it may be a nested canvas with its own sorting, and the check would
// then leave its list empty.
void CollectGraphics(GameObject* go, std::vector<Graphic*>& out, bool isStart) {
    if (!go->activeInHierarchy()) return;
    if (!isStart)
        if (Canvas* c = EnabledCanvasOn(go); c && c->overrideSorting()) return;  // sorts as its own unit
    for (auto& c : go->components())
        if (!c->IsPendingDestroy() && c->enabled())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    for (Transform* child : go->transform()->children())
        CollectGraphics(child->gameObject(), out, false);
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    ForceUpdateCanvases();
}

Camera* Canvas::worldCamera() const {
    return _worldCamera.get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    ForceUpdateCanvases();
}

void Canvas::SetPlaneDistance(float distance) {
    if (!std::isfinite(distance)) {
        Debug::LogError("Canvas: ignored a non-finite plane distance on '" + name() + "'");
        return;
    }
    _planeDistance = distance;
    ForceUpdateCanvases();
}

void Canvas::SetSortingLayerName(std::string_view layer) {
    if (!SortingLayers::Has(layer)) {
        SortingLayers::IndexOf(layer);  // logs the unknown name
        _sortingLayerName = "Default";
        return;
    }
    _sortingLayerName = std::string(layer);
}

int Canvas::sortingLayerIndex() const {
    // Asks Has first because IndexOf logs unknown names, and SubmitAll comes through here for its
    // non-overlay canvases on every pass.
    return SortingLayers::Has(_sortingLayerName) ? SortingLayers::IndexOf(_sortingLayerName) : 0;
}

// The root decides for the whole hierarchy, so a scaler on a nested canvas has no effect. The
// recursion is one step deep, since the root's own rootCanvas is itself.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root == this && gameObject())
        for (auto& c : gameObject()->components())
            if (auto* s = dynamic_cast<CanvasScaler*>(c.get()); s && !s->IsPendingDestroy() && s->enabled())
                return s->ComputeScaleFactor();
    return root == this ? _scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0) {
        Debug::LogError("Canvas: ignored the scale factor " + std::to_string(factor) + " on '" + name() +
                        "'");
        return;
    }
    _scaleFactor = factor;
    ForceUpdateCanvases();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) return s->referencePixelsPerUnit();
    return 100.0f;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

// Climbs to the very top instead of stopping at the first canvas found, so the last enabled one
// met wins and disabled ones between are passed over.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    if (!gameObject()) return const_cast<Canvas*>(root);
    for (GameObject* go = ParentObject(gameObject()); go; go = ParentObject(go))
        if (Canvas* c = EnabledCanvasOn(go)) root = c;
    return const_cast<Canvas*>(root);
}

// With an enabled root R, a child A that overrides sorting and a grandchild B that does not, B
// gets A. If A did not override, the walk would go on and end at R.
Canvas* Canvas::sortingCanvas() const {
    if (!gameObject() || _overrideSorting) return const_cast<Canvas*>(this);
    const Canvas* found = this;
    for (GameObject* go = ParentObject(gameObject()); go; go = ParentObject(go))
        if (Canvas* c = EnabledCanvasOn(go)) {
            found = c;
            if (c->_overrideSorting) break;
        }
    return const_cast<Canvas*>(found);
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(this);
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    return root->_renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->_renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera());
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->_renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // May be null; drawsAsOverlay is true in that same case, so drawing and hit-testing
            // both treat the canvas as an overlay.
            return root->worldCamera();
        case RenderMode::WorldSpace:
            return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

// Ranks this canvas among the active overlays that sort themselves, rebuilding the list at each
// call. A canvas that is not active is missing from the list and gets -1.
int Canvas::renderOrder() const {
    if (!drawsAsOverlay() || sortingCanvas() != this) return -1;
    std::vector<const Canvas*> overlays;
    for (Canvas* c : ActiveCanvases())
        if (c->sortingCanvas() == c && c->drawsAsOverlay()) overlays.push_back(c);
    // The instance ID breaks ties, so equal orders still give a fixed ranking: orders 5, 0, 5 with
    // IDs 1, 2, 3 get the ranks 1, 0, 2.
    std::sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    auto it = std::find(overlays.begin(), overlays.end(), this);
    return it == overlays.end() ? -1 : int(it - overlays.begin());
}

std::vector<Graphic*> Canvas::DrawList() const {
    std::vector<Graphic*> out;
    if (gameObject()) CollectGraphics(gameObject(), out, true);
    return out;
}

// Returns a separate list, so a caller's loop stays valid if the registry changes meanwhile. Dead
// references go first because the loop dereferences each entry.
std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    auto& reg = Registry();
    std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
    for (auto& r : reg)
        if (r->isActiveAndEnabled() && !r->IsPendingDestroy()) out.push_back(r.get());
    return out;
}

// The order matters: a root's size is set first, the rectangles below follow it, and the pending
// layout groups then work from those sizes.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : ActiveCanvases())
        if (c->isRootCanvas()) {
            c->UpdateRootLayout();
            if (RectTransform* rt = c->rectTransform()) rt->ForceUpdateRectTransforms();
        }
    LayoutRebuilder::RebuildPending();  // the layout groups that changed, over the canvases just laid
}

// Sizes the root in canvas units and scales it back up to cover the screen. On a 1920x1080 overlay
// at scale 2 the size is 960x540, the centre (960, 540) and the world scale 2.
void Canvas::UpdateRootLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        // Layout runs over and over, so the flag keeps this error to one per canvas.
        if (!_warnedPlainTransform) {
            _warnedPlainTransform = true;
            Debug::LogError("Canvas: '" + name() +
                            "' has a plain transform; make UI objects with UIObject::Create");
        }
        return;
    }
    // A world-space root keeps the transform it was given.
    if (_renderMode == RenderMode::WorldSpace) return;
    float w = float(Screen::width()), h = float(Screen::height());
    // Without a screen area the previous layout stays; h is also a divisor below.
    if (w <= 0 || h <= 0) return;
    float s = scaleFactor();
    if (!std::isfinite(s) || s <= 0) s = 1;

    // With both anchors on one point, sizeDelta is the size itself. Here and below, values are
    // written only when they differ, so an unchanged frame leaves the transform alone.
    if (!(rt->anchorMin() == Vector2{}) || !(rt->anchorMax() == Vector2{})) {
        rt->SetAnchorMin({});
        rt->SetAnchorMax({});
    }
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    Vector2 size{w / s, h / s};
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);

    // The pivot is centred above, so this position is the middle of the screen.
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    Quaternion rotation = Quaternion::identity();
    float worldScale = s;
    if (Camera* cam = drawsAsOverlay() ? nullptr : worldCamera()) {
        position = cam->ScreenToWorldPoint({w * 0.5f, h * 0.5f, _planeDistance});
        rotation = cam->transform()->rotation();
        // World units covered by one screen pixel at the canvas: the visible height there divided
        // by the pixel height. An orthographic size of 5 on 1000 pixels gives 0.01; a 90 degree
        // view at distance 100 gives 0.2.
        float unitsPerPixel =
            cam->orthographic()
                ? 2.0f * cam->orthographicSize() / h
                : 2.0f * _planeDistance * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad) / h;
        worldScale = s * unitsPerPixel;
    }
    // Keeps a degenerate camera result out of the transform; the anchors, pivot and size are
    // already written by now.
    if (!position.IsFinite() || !std::isfinite(worldScale)) return;
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    // The scale wanted is in world space, so the parent's is divided out: 0.02 under a parent
    // scaled by 2 becomes 0.01. A parent axis of zero gives 0 instead of an infinity.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y),
                  div(worldScale, parentScale.z)};
    if (!(rt->localScale() == local)) rt->SetLocalScale(local);
    if (!(rt->position() == position)) rt->SetPosition(position);
}

void Canvas::Awake() {
    // Shared by all canvases, since a second pass would submit every graphic twice.
    static bool passAdded = false;
    if (!passAdded) {
        passAdded = true;
        Renderer::Get().AddPass([] { Canvas::SubmitAll(); });
    }
}

// A duplicate entry would be drawn twice, hence the search. Registration comes before the layout
// because ForceUpdateCanvases visits registered canvases only.
void Canvas::OnEnable() {
    auto& reg = Registry();
    if (std::none_of(reg.begin(), reg.end(), [this](const Ref<Canvas>& r) { return r.get() == this; }))
        reg.emplace_back(this);
    ForceUpdateCanvases();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

void Canvas::SubmitAll() {
    ForceUpdateCanvases();
    for (Canvas* c : ActiveCanvases()) {
        // Its graphics are already in the draw list of the canvas that sorts it.
        if (c->sortingCanvas() != c) continue;
        bool overlay = c->drawsAsOverlay();
        UIDrawContext context;
        context.camera = c->eventCamera();
        if (!overlay && !context.camera) continue;  // a world-space canvas with no camera to see it
        context.key.band = overlay ? SortKey::Band::Overlay : SortKey::Band::World;
        context.key.layer = overlay ? 0 : c->sortingLayerIndex();
        context.key.order = c->_sortingOrder;
        // The same tie-break as in renderOrder, which keeps the graphics of two canvases with
        // equal order from interleaving.
        context.key.group = c->GetInstanceID();
        std::vector<Graphic*> list = c->DrawList();
        // Each mask's rectangle is found on the screen once per canvas, however many graphics it clips.
        std::vector<std::pair<const RectMask2D*, ClipQuad>> quads;
        std::vector<const RectMask2D*> masks;
        // Siblings come one after another in the draw list and share the masks above their parent, so
        // those are looked up once per run of siblings.
        std::vector<const RectMask2D*> parentMasks;
        const Transform* parentOfMasks = nullptr;
        bool parentMasksKnown = false;
        for (size_t i = 0; i < list.size(); ++i) {
            Graphic* g = list[i];
            // The list position serves both as the graphic's depth and as its draw order within
            // the canvas.
            g->_depth = int(i);
            context.key.innerOrder = int(i);
            context.groupAlpha = CanvasGroup::GroupAlpha(g->gameObject());
            context.clips.clear();
            masks.clear();
            if (RectMask2D::AnyEnabled()) {
                const Transform* parent = g->transform()->parent();
                // The flag tells "not looked up yet" from "looked up for a graphic without a
                // parent", as both have a null parentOfMasks.
                if (!parentMasksKnown || parent != parentOfMasks) {
                    RectMask2D::MasksOf(parent ? parent->gameObject() : nullptr, parentMasks);
                    parentOfMasks = parent;
                    parentMasksKnown = true;
                }
                RectMask2D::AppendMasksOn(g->gameObject(), masks);
                masks.insert(masks.end(), parentMasks.begin(), parentMasks.end());
            }
            for (const RectMask2D* mask : masks) {
                // Quads are kept per canvas because they depend on its camera.
                auto known = std::find_if(quads.begin(), quads.end(),
                                          [mask](const auto& entry) { return entry.first == mask; });
                if (known == quads.end()) {
                    ClipQuad quad;
                    if (!mask->ScreenQuad(context.camera, quad)) continue;
                    // Takes the iterator insert returns, as growing the vector invalidates the old
                    // one.
                    known = quads.insert(quads.end(), {mask, quad});
                }
                context.clips.push_back(known->second);
            }
            // The context is reused for the next graphic, so a Submit that keeps data from it
            // beyond the call must copy it.
            SafeCall([&] { g->Submit(context); });
        }
    }
}
