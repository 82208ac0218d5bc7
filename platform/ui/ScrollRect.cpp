/*
 * Scrolls a content rectangle behind a viewport by dragging, gliding or a normalized position, and
 * raises an event from LateUpdate when the view or content has changed. Distances are measured in
 * the viewport's local space, but the content is moved by its anchored position in its parent's
 * space, so ViewToContent and ContentToView translate between the two. OnBeginDrag records a
 * start, OnDrag places the content relative to it, and LateUpdate derives the velocity that
 * carries on after release. The _prev fields hold the state of the last comparison, so they must
 * be refreshed only after LateUpdate has used them.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

/// A glide slower than this (units per second) has died out.
constexpr float kRestSpeed = 1.0f;
/// Bounds closer than this are taken as met.
constexpr float kBoundsSlack = 0.001f;

// Returns a reference, so loops over both axes can write to a component by its index.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    return _content.get();
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
    // Records the new content's state at once, so that the swap itself is neither reported as a
    // scroll nor read as a sudden drag speed.
    UpdatePrevData();
}

RectTransform* ScrollRect::viewport() const {
    return _viewport.get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    UpdatePrevData();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = _viewport.get()) return v;
    return RectTransform::Of(this);
}

void ScrollRect::SetDecelerationRate(float rate) {
    if (!std::isfinite(rate)) {
        Debug::LogError("ScrollRect: ignored a non-finite deceleration rate on '" + name() + "'");
        return;
    }
    // The rate is the base of a power in LateUpdate: above 1 a glide would speed up, and a
    // negative base with a fractional exponent gives NaN.
    if (rate < 0 || rate > 1) {
        Debug::LogWarning("ScrollRect: the deceleration rate " + std::to_string(rate) + " on '" + name() +
                          "' is outside 0..1; clamped");
        rate = Mathf::Clamp01(rate);
    }
    _decelerationRate = rate;
}

void ScrollRect::SetVelocity(Vector2 velocity) {
    if (!velocity.IsFinite()) {
        Debug::LogError("ScrollRect: ignored a non-finite velocity on '" + name() + "'");
        return;
    }
    _velocity = velocity;
}

// The nearest enabled canvas on this object or above it decides. Without one the result is null,
// which the screen-point helpers treat as an overlay.
const Camera* ScrollRect::EventCamera() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get());
                canvas && !canvas->IsPendingDestroy() && canvas->enabled())
                return canvas->eventCamera();
    return nullptr;
}

// --- bounds ---------------------------------------------------------------------------------------------

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewRect();
    if (!view) return {};
    Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.get();
    RectTransform* view = viewRect();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // Starts inside out, so the first finite corner sets both ends. All four corners are
    // transformed because rotation can make any of them the extreme one.
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& world : corners) {
        Vector3 p = view->InverseTransformPoint(world);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // NaN corners fail the comparisons and leave the infinite start values in place, so they end
    // here as empty bounds.
    if (!b.min.IsFinite() || !b.max.IsFinite()) return {};
    // Content smaller than the viewport counts as the viewport's size, grown about its pivot: it rests
    // against the side its pivot names (the left edge for a pivot at 0).
    Bounds viewBounds = ViewBounds();
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // For a view of 0..100 and content of 0..40 the excess is 60: pivot 0 gives 0..100 and
        // pivot 1 gives -60..40. The result is at least as large as the view, which
        // CalculateOffset relies on.
        float excess = Along(viewBounds.size(), axis) - Along(b.size(), axis);
        if (excess <= 0) continue;
        Along(b.min, axis) -= excess * Along(pivot, axis);
        Along(b.max, axis) += excess * (1 - Along(pivot, axis));
    }
    return b;
}

// Returns the correction, in view space, that closes a gap left after moving the content by
// `delta`. With a view of 0..100 and content of 0..300, a delta of 20 puts the low edge at 20 and
// yields -20; a delta of -250 puts the high edge at 50 and yields 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted || !_content) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    const bool moves[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        float lo = Along(content.min, axis) + Along(delta, axis);
        float hi = Along(content.max, axis) + Along(delta, axis);
        float minOffset = Along(view.min, axis) - lo;  // negative: a gap at the low side
        float maxOffset = Along(view.max, axis) - hi;  // positive: a gap at the high side
        // Content bounds are no smaller than the view, so gaps on both sides at once do not occur
        // and one correction per axis is enough.
        if (minOffset < -kBoundsSlack)
            Along(offset, axis) = minOffset;
        else if (maxOffset > kBoundsSlack)
            Along(offset, axis) = maxOffset;
    }
    return offset;
}

Vector2 ScrollRect::ViewToContent(Vector2 viewDelta) const {
    RectTransform* view = viewRect();
    RectTransform* content = _content.get();
    Transform* parent = content ? content->parent() : nullptr;
    if (!view || !parent || parent == view) return viewDelta;
    // Subtracting two transformed points cancels the translation and leaves rotation and scale. If
    // the parent is scaled by 2 relative to the view, a view delta of 10 becomes 5.
    Vector3 a = parent->InverseTransformPoint(view->TransformPoint({0, 0, 0}));
    Vector3 b = parent->InverseTransformPoint(view->TransformPoint({viewDelta.x, viewDelta.y, 0}));
    Vector2 d{b.x - a.x, b.y - a.y};
    return d.IsFinite() ? d : Vector2{};
}

Vector2 ScrollRect::ContentToView(Vector2 contentDelta) const {
    RectTransform* view = viewRect();
    RectTransform* content = _content.get();
    Transform* parent = content ? content->parent() : nullptr;
    if (!view || !parent || parent == view) return contentDelta;
    Vector3 a = view->InverseTransformPoint(parent->TransformPoint({0, 0, 0}));
    Vector3 b = view->InverseTransformPoint(parent->TransformPoint({contentDelta.x, contentDelta.y, 0}));
    Vector2 d{b.x - a.x, b.y - a.y};
    return d.IsFinite() ? d : Vector2{};
}

// --- normalized position --------------------------------------------------------------------------------

float ScrollRect::NormalizedAlong(int axis) const {
    if (!_content) return 0;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = Along(content.size(), axis) - Along(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the position is one of the two ends.
    if (hidden <= kBoundsSlack) return Along(view.min, axis) > Along(content.min, axis) ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, 200 units are hidden and the position is 50 /
    // 200 = 0.25.
    return (Along(view.min, axis) - Along(content.min, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAlong(0), NormalizedAlong(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // Checked as a pair before either axis is set, so one bad component does not leave the content
    // half moved.
    if (!position.IsFinite()) {
        Debug::LogError("ScrollRect: ignored a non-finite normalized position on '" + name() + "'");
        return;
    }
    SetNormalizedAlong(position.x, 0);
    SetNormalizedAlong(position.y, 1);
}

void ScrollRect::SetNormalizedAlong(float value, int axis) {
    if (!std::isfinite(value)) {
        Debug::LogError("ScrollRect: ignored a non-finite normalized position on '" + name() + "'");
        return;
    }
    RectTransform* content = _content.get();
    if (!content) return;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = Along(bounds.size(), axis) - Along(view.size(), axis);
    // The inverse of NormalizedAlong: 0.25 with 200 hidden units asks for a low edge at -50.
    // Values outside 0..1 are accepted here; with Clamped movement LateUpdate pulls the content
    // back.
    float wantedMin = Along(view.min, axis) - value * hidden;
    Vector2 viewDelta;
    Along(viewDelta, axis) = wantedMin - Along(bounds.min, axis);
    if (std::fabs(Along(viewDelta, axis)) > 0.01f)
        content->SetAnchoredPosition(content->anchoredPosition() + ViewToContent(viewDelta));
    // Stops the glide on this axis, which would otherwise carry the content away from the position
    // just set.
    Along(_velocity, axis) = 0;
}

// --- dragging -------------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* content = _content.get();
    RectTransform* view = viewRect();
    if (!content || !view) return;
    _pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position, EventCamera(),
                                                             _pointerStartLocalCursor);
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled())
        return;
    RectTransform* content = _content.get();
    RectTransform* view = viewRect();
    if (!content || !view) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position, EventCamera(),
                                                                  cursor))
        return;
    // Measured from the start of the drag, not from the last event. Rounding does not build up,
    // and a cursor that went past an edge has to come back by the same distance before the content
    // follows again.
    Vector2 position = _contentStartPosition + ViewToContent(cursor - _pointerStartLocalCursor);
    // Clamped: the content stops where an edge meets the viewport's.
    Vector2 offset = CalculateOffset(ContentToView(position - content->anchoredPosition()));
    position += ViewToContent(offset);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _dragging = false;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.get();
    if (!content || !position.IsFinite()) return;
    Vector2 now = content->anchoredPosition();
    // Callers compute both axes freely; a switched-off axis is put back to its current value here.
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    if (position.x != now.x || position.y != now.y) content->SetAnchoredPosition(position);
}

// --- each frame -----------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content || !viewRect()) return;
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A nonzero offset is enough by itself, so content left with a gap after a resize is brought
    // back even when nothing glides.
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Along(_velocity, axis);
            if (_inertia) {
                // The rate is the share of speed kept after one second, whatever the frame rate:
                // at 0.25, a step of half a second keeps 0.25^0.5 = 0.5, and two such steps keep
                // 0.25.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < kRestSpeed) v = 0;
                Along(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            Vector2 back = CalculateOffset(ContentToView(position - content->anchoredPosition()));
            position += ViewToContent(back);
            // A glide into an edge ends there.
            if (back.x != 0) _velocity.x = 0;
            if (back.y != 0) _velocity.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    // A zero time step is excluded because of the division. The velocity moves towards the
    // measured speed by dt * 10, a fifth of the way at dt = 0.02, which evens out jerky pointer
    // input.
    if (_dragging && _inertia && dt > 0) {
        Vector2 now = content->anchoredPosition();
        Vector2 followed = (now - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, followed, dt * 10);
    }
    Bounds view = ViewBounds(), bounds = ContentBounds();
    Vector2 position = content->anchoredPosition();
    bool changed =
        !(view == _prevViewBounds) || !(bounds == _prevContentBounds) || !(position == _prevPosition);
    // Refreshed after the comparison and before the event, so a move made by a listener shows up
    // as a change in the next LateUpdate.
    UpdatePrevData();
    if (changed) _onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = _content.get();
    _prevPosition = content ? content->anchoredPosition() : Vector2{};
    _prevViewBounds = ViewBounds();
    _prevContentBounds = ContentBounds();
}

void ScrollRect::OnEnable() {
    // Takes the present state as the baseline, so changes made while disabled are not reported on
    // the first frame.
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // Drag events are ignored after re-enabling until a new OnBeginDrag records a fresh start.
    _dragging = false;
    _velocity = {};
}
