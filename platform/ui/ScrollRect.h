// The scroll view: a content rectangle moved inside a viewport by dragging, horizontally, vertically or
// both, kept from leaving the viewport uncovered, and gliding on after a release with a velocity that dies
// away. Put a RectMask2D on the viewport to clip the content to it.
//
// Positions are the content's anchored position; the bounds are compared in the viewport's space. The glide
// runs on unscaled time, in the late update (after tweens and animators moved the content this frame).
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UnityEvent.h"

class Camera;
class RectTransform;

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ORCHARD_TYPE(ScrollRect, "UnityEngine.UI.ScrollRect")
public:
    /// How far the content may move: anywhere, or only as far as keeps the viewport covered.
    enum class MovementType { Unrestricted = 0, Clamped = 2 };
    /// Called with the normalized position whenever the content moved or the bounds changed.
    using ScrollRectEvent = UnityEvent<Vector2>;

    /// The rectangle that moves (usually a child of the viewport); none: the scroll view does nothing.
    RectTransform* content() const;
    void SetContent(RectTransform* content);
    /// The rectangle the content is seen through; none: the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    /// The viewport, or the scroll view's own rectangle without one.
    RectTransform* viewRect() const;

    /// Whether dragging moves the content along x (true by default).
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    /// Whether dragging moves the content along y (true by default).
    bool vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    /// Clamped by default.
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }

    /// Whether the content glides on after a release (true by default).
    bool inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    /// The part of the velocity left after one second of gliding (0.135 by default); values outside 0..1
    /// are logged and clamped.
    float decelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate);
    /// The content's velocity in its parent's units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity);
    /// Ends the glide where the content is now.
    void StopMovement() { _velocity = {}; }

    /// Where the viewport lies over the content, 0 to 1 along each axis (0: the content's left or bottom
    /// edge at the viewport's, 1: its right or top edge at the viewport's). Along an axis where the content
    /// is no larger than the viewport: 1 when the content lies left of (below) the viewport's edge, else 0.
    Vector2 normalizedPosition() const;
    /// Moves the content to a normalized position (along both axes, whether they scroll or not) and stops
    /// the glide along each; a non-finite value is logged and ignored.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(value, 1); }

    /// Invoked in the late update of a frame in which the content moved or the bounds changed.
    ScrollRectEvent& onValueChanged() { return _onValueChanged; }

    /// A press landed on the scroll view: the glide stops. A subclass may route the drag elsewhere.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    /// The pointer moved past the drag threshold: the content follows it from here.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// The content moves by how far the pointer moved since the drag began (within the bounds).
    void OnDrag(PointerEventData& eventData) override;
    /// The drag ends; the content glides on with the velocity it had.
    void OnEndDrag(PointerEventData& eventData) override;

    /// Glides, keeps the content in bounds, follows the drag's velocity and reports changes.
    void LateUpdate() override;
    /// Changes are reported from the state at enabling on.
    void OnEnable() override;
    /// A drag in progress ends and the glide stops.
    void OnDisable() override;

protected:
    /// Whether a drag handled by this scroll view is in progress.
    bool isDragging() const { return _dragging; }
    /// Sets the content's anchored position along the axes that scroll.
    void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    /// How far the content must move (viewport space) to stay in bounds after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    /// A move in the viewport's space as a move of the content's anchored position, and back.
    Vector2 ViewToContent(Vector2 viewDelta) const;
    Vector2 ContentToView(Vector2 contentDelta) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(float value, int axis);
    /// The camera screen points reach this scroll view through (nullptr on an overlay canvas).
    const Camera* EventCamera() const;
    void UpdatePrevData();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Clamped;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    Bounds _prevViewBounds, _prevContentBounds;
    ScrollRectEvent _onValueChanged;
};
