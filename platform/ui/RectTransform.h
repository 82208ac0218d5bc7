// UI rectangles: the anchor model (anchors, pivot, anchored position, size delta, offsets) on top of the
// transform, and the screen-point helpers of the canvas.
//
// The rectangle's own data is its anchors, pivot, size delta and anchored position; its local position
// follows from them and the parent's rectangle, and is rewritten whenever the parent's rectangle changes
// (a child anchored at its parent's top-right corner stays there when the parent grows). A local position
// set through the plain transform is read back as the matching anchored position. Re-parenting without
// keeping the world position keeps the anchored position; keeping it re-reads the anchored position from
// the new local position.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

class Camera;
class GameObject;

class RectTransform : public Transform {
    ORCHARD_TYPE(RectTransform, "UnityEngine.RectTransform")
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// The rectangle transform of a component's or object's transform; nullptr when it is a plain one.
    static RectTransform* Of(const Component* component);
    static RectTransform* Of(const GameObject* gameObject);

    /// Anchors as fractions of the parent's rectangle ((0.5, 0.5) by default: a point at its centre).
    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    /// The point the rectangle is placed and rotated by, as a fraction of its own size (centre by default).
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    /// The pivot's position relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    /// The anchored position with the local depth as z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    /// The size beyond the distance between the anchors ((100, 100) by default).
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// The lower-left corner relative to the lower-left anchor, and the upper-right to the upper-right one.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    /// The rectangle in its own local space: (-pivot * size, size).
    Rect rect() const;
    /// Sets the size along one axis, keeping the anchors (the size delta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// The four corners in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// The four corners in world space, in the same order, following the whole parent chain.
    void GetWorldCorners(Vector3 corners[4]) const;

    /// Re-reads the rectangle against its parent (after re-parenting or a local move through the plain
    /// transform) and lays out the rectangles below it. The canvas runs it every frame; reads run it too.
    void ForceUpdateRectTransforms();

private:
    template <class F>
    void Change(F&& change);
    void Sync() const;
    void SyncChain() const;
    void SyncSubtree() const;
    void RelayoutChildren();
    void ApplyLocal();
    Vector2 Size() const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchored{};
    mutable Vector3 _writtenLocal{};  // the local position as last written or read back
    mutable const Transform* _writtenParent = nullptr;
};

/// Conversions between screen pixels and UI rectangles. A null camera means a screen-space overlay canvas
/// (its world space is the screen's pixels).
class RectTransformUtility {
public:
    /// The point of the rectangle's plane under a screen point, in the rectangle's local space; false when
    /// the rectangle's plane is edge-on to the view.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    /// Whether the screen point lies inside the rectangle (borders included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    /// A world point in screen pixels through the camera (the point itself without one).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};
