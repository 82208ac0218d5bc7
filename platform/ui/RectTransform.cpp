/*
 * Keeps a rectangle's anchored position and the transform's local position in agreement, whichever
 * of the two was changed. The local position and parent last written are remembered, and Sync
 * compares them with the current ones to notice plain transform moves and re-parenting. Setters
 * that alter the geometry go through Change, which reads such moves back, applies the edit and
 * then rewrites local positions downwards. Position reads sync the chain of rectangles above them
 * first. The screen-point helpers build on this by intersecting a view ray with the rectangle's
 * plane and testing the hit in local space.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace {

// Compares bits rather than values: a NaN matches the same NaN and is not taken for a new move on
// every sync, while 0 and -0 count as different.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

bool Finite(Vector2 v, const RectTransform& rt, const char* what) {
    if (v.IsFinite()) return true;
    Debug::LogError(std::string("RectTransform: ignored a non-finite ") + what + " on '" + rt.name() + "'");
    return false;
}

const RectTransform* AsRect(const Transform* t) {
    return dynamic_cast<const RectTransform*>(t);
}

}  // namespace

RectTransform* RectTransform::Of(const Component* component) {
    return component ? dynamic_cast<RectTransform*>(component->transform()) : nullptr;
}

RectTransform* RectTransform::Of(const GameObject* gameObject) {
    return gameObject ? dynamic_cast<RectTransform*>(gameObject->transform()) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------------------

Vector2 RectTransform::Size() const {
    // Sizes depend on the parent's size but on no position, so they are right even before a sync.
    // In an 800 wide parent, anchors 0 to 1 with a size delta of -20 give 780. Under a plain
    // transform the parent size is zero and the size delta alone remains.
    const RectTransform* p = AsRect(parent());
    Vector2 ps = p ? p->Size() : Vector2{};
    return {ps.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            ps.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = AsRect(parent());
    if (!p) return {};
    Vector2 s = p->Size();
    return {-p->_pivot.x * s.x, -p->_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The pivot picks a point between the two anchors. In a 200 wide parent with a centred pivot
    // (x from -100 to 100), anchors 0 and 1 with pivot 0.5 refer to x = 0, and both anchors at 1
    // refer to the right edge, x = 100.
    float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::ApplyLocal() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    Vector3 want{ref.x + _anchored.x, ref.y + _anchored.y, lp.z};
    if (!SameBits(lp.x, want.x) || !SameBits(lp.y, want.y)) SetLocalPosition(want);
    // Reads back what the transform now holds instead of storing `want`, so the next Sync compares
    // like with like.
    _writtenLocal = localPosition();
    _writtenParent = parent();
}

void RectTransform::Sync() const {
    Vector3 lp = localPosition();
    // Depth is left out because the anchored position has no z: a move along z alone needs no
    // read-back.
    bool moved = !SameBits(lp.x, _writtenLocal.x) || !SameBits(lp.y, _writtenLocal.y);
    bool reparented = parent() != _writtenParent;
    if (!moved && !reparented) return;
    auto* self = const_cast<RectTransform*>(this);
    if (!moved) {
        // Re-parented without a local move: the anchored position stays, the local position follows.
        self->ApplyLocal();
    } else {
        // The reference point is taken against the current parent, so this branch also serves a
        // re-parenting that changed the local position.
        Vector2 ref = AnchorReference();
        _anchored = {lp.x - ref.x, lp.y - ref.y};
        _writtenLocal = lp;
        _writtenParent = parent();
    }
    // A new parent can change this rectangle's size, and with it the reference points of its
    // children. A plain move leaves the size alone, so the children's local positions stay valid.
    if (reparented) self->RelayoutChildren();
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = this; t; t = t->parent()) {
        const RectTransform* r = AsRect(t);
        if (!r) break;
        chain.push_back(r);
    }
    // Runs from the outermost rectangle down, so a re-parented ancestor has laid out its
    // descendants before they are compared with their own records. The chain ends at the first
    // plain transform.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

void RectTransform::SyncSubtree() const {
    for (Transform* c : children())
        if (const RectTransform* r = AsRect(c)) {
            r->Sync();
            r->SyncSubtree();
        }
}

void RectTransform::RelayoutChildren() {
    for (Transform* c : children())
        if (auto* r = const_cast<RectTransform*>(AsRect(c))) {
            r->ApplyLocal();
            r->RelayoutChildren();
        }
}

template <class F>
void RectTransform::Change(F&& change) {
    // Outside moves must be read back against the old geometry. After the edit the reference
    // points differ, and the same local position would yield another anchored position.
    SyncChain();
    SyncSubtree();  // children moved through the plain transform keep what they were moved to
    change();
    ApplyLocal();
    RelayoutChildren();
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncChain();
    std::vector<RectTransform*> stack{this};
    while (!stack.empty()) {
        RectTransform* r = stack.back();
        // A rectangle is synced before its children are pushed, so parents always come before
        // their children. Branches below a plain transform are not visited.
        stack.pop_back();
        r->Sync();
        for (Transform* c : r->children())
            if (auto* cr = const_cast<RectTransform*>(AsRect(c))) stack.push_back(cr);
    }
}

// --- properties -----------------------------------------------------------------------------------------

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Finite(v, *this, "anchorMin")) Change([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (Finite(v, *this, "anchorMax")) Change([&] { _anchorMax = v; });
}
// The anchored position is kept, so the rectangle shifts around it: with point anchors and a width
// of 100, moving the pivot from 0.5 to 0 turns a span of -50..50 into 0..100.
void RectTransform::SetPivot(Vector2 v) {
    if (Finite(v, *this, "pivot")) Change([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (Finite(v, *this, "sizeDelta")) Change([&] { _sizeDelta = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    SyncChain();
    return _anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (!Finite(v, *this, "anchoredPosition")) return;
    // A pending re-parenting has to be settled first, because ApplyLocal records the new parent
    // and Sync would then no longer see a reason to lay out the children. The size does not change
    // here, so Change is not needed.
    SyncChain();
    _anchored = v;
    ApplyLocal();
}

Vector3 RectTransform::anchoredPosition3D() const {
    SyncChain();
    return {_anchored.x, _anchored.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    if (!v.IsFinite()) {
        // The NaN is passed just to log the shared error message.
        Finite(Vector2{NAN, NAN}, *this, "anchoredPosition3D");
        return;
    }
    SyncChain();
    Vector3 lp = localPosition();
    // Depth goes straight to the transform; ApplyLocal then carries it over when it writes x and
    // y.
    if (!SameBits(lp.z, v.z)) SetLocalPosition({lp.x, lp.y, v.z});
    _anchored = {v.x, v.y};
    ApplyLocal();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - _sizeDelta.x * _pivot.x, a.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + _sizeDelta.x * (1 - _pivot.x), a.y + _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    if (!Finite(v, *this, "offsetMin")) return;
    Change([&] {
        Vector2 now{_anchored.x - _sizeDelta.x * _pivot.x, _anchored.y - _sizeDelta.y * _pivot.y};
        // The lower-left corner moves while the upper-right one stays. With pivot 0.5, size delta
        // 100 and anchored position 0, the offsets are -50 and 50; setting the minimum to -30
        // gives d = 20, size delta 80 and anchored position 10, so the maximum is still 10 + 40 =
        // 50.
        Vector2 d = v - now;
        _sizeDelta -= d;
        _anchored += Vector2{d.x * (1 - _pivot.x), d.y * (1 - _pivot.y)};
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    if (!Finite(v, *this, "offsetMax")) return;
    Change([&] {
        Vector2 now{_anchored.x + _sizeDelta.x * (1 - _pivot.x), _anchored.y + _sizeDelta.y * (1 - _pivot.y)};
        // The mirror case: from the same start, a maximum of 70 gives size delta 120 and anchored
        // position 10, and the minimum stays at 10 - 60 = -50.
        Vector2 d = v - now;
        _sizeDelta += d;
        _anchored += Vector2{d.x * _pivot.x, d.y * _pivot.y};
    });
}

Rect RectTransform::rect() const {
    SyncChain();
    Vector2 s = Size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!std::isfinite(size)) {
        Finite(Vector2{size, size}, *this, "size");
        return;
    }
    // The part of the size that comes from the anchors is subtracted: a width of 300 in an 800
    // wide parent with anchors 0 and 1 needs a size delta of -500.
    Change([&] {
        const RectTransform* p = AsRect(parent());
        Vector2 ps = p ? p->Size() : Vector2{};
        if (axis == Axis::Horizontal)
            _sizeDelta.x = size - ps.x * (_anchorMax.x - _anchorMin.x);
        else
            _sizeDelta.y = size - ps.y * (_anchorMax.y - _anchorMin.y);
    });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.y + r.height, 0};
    corners[2] = {r.x + r.width, r.y + r.height, 0};
    corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

// --- screen points --------------------------------------------------------------------------------------

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = {};
    if (!rect || !screenPoint.IsFinite()) return false;
    rect->anchoredPosition();  // brings the chain's layout up to date
    Vector3 origin, dir;
    if (camera) {
        // Two points at depths 0 and 1 define the ray, which covers cameras with and without
        // perspective.
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        dir = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin;
    } else {
        origin = {screenPoint.x, screenPoint.y, 0};
        dir = {0, 0, 1};
    }
    Vector3 normal = rect->rotation() * Vector3::forward();
    float denom = Vector3::Dot(dir, normal);
    if (std::fabs(denom) < 1e-6f || !origin.IsFinite() || !dir.IsFinite()) return false;
    // A negative t is accepted: on an overlay the ray starts at z = 0, and a rectangle at z = -5
    // is met at t = -5.
    float t = Vector3::Dot(rect->position() - origin, normal) / denom;
    worldPoint = origin + dir * t;
    return worldPoint.IsFinite();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = rect->InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 p;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, p)) return false;
    // Compared in the rectangle's own space, so rotation and scale need no special handling.
    Rect r = rect->rect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}
