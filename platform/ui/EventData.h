// What the event system hands to UI components: the ray-hit record of a pointer over a graphic, the
// pointer's event data, and the handler interfaces a component implements to receive pointer events.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class BaseRaycaster;
class EventSystem;

/// One graphic under a screen point, as a raycaster reports it. The event system sorts these topmost first.
struct RaycastResult {
    Ref<GameObject> gameObject;       ///< the hit object (reads as none once destroyed)
    BaseRaycaster* module = nullptr;  ///< the raycaster that found it (valid during the raycast's frame)
    float distance = 0;               ///< from the camera to the hit point (0 on overlay canvases)
    int index = 0;                    ///< the position in the list it was added to
    int depth = 0;                    ///< the graphic's position in its canvas's draw order
    int sortingLayer = 0;             ///< the canvas's sorting layer index
    int sortingOrder = 0;             ///< the canvas's order in its layer
    int sortingGroupID = 0;           ///< the canvas that sorts the graphic (ties of layer and order)
    Vector3 worldPosition;            ///< the hit point in world space
    Vector3 worldNormal;              ///< the hit rectangle's facing
    Vector2 screenPosition;           ///< the screen point that was cast

    /// A hit with a live object and a module.
    bool isValid() const { return module != nullptr && gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

/// The base of every event's data.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem) : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;
    /// The event system the event belongs to (nullptr for one built without).
    EventSystem* eventSystem() const { return _eventSystem; }
    /// Marks the event as handled.
    void Use() { used = true; }
    bool used = false;

private:
    EventSystem* _eventSystem;
};

/// The pointer's state as UI handlers see it. Positions are screen pixels, y up.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    Vector2 position;       ///< where the pointer is now
    Vector2 delta;          ///< how far it moved since the last frame
    Vector2 pressPosition;  ///< where it went down
    InputButton button = InputButton::Left;
    int pointerId = -1;
    int clickCount = 0;
    float clickTime = 0;  ///< unscaled time of the last click
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;  ///< the topmost hit under the pointer now
    RaycastResult pointerPressRaycast;    ///< the topmost hit when it went down
    Ref<GameObject> pointerEnter;         ///< the object the pointer is over
    Ref<GameObject> pointerPress;         ///< the object that took the press
    Ref<GameObject> rawPointerPress;      ///< the object under the press, handler or not
    Ref<GameObject> pointerClick;         ///< the click handler found at the press
    Ref<GameObject> pointerDrag;          ///< the object being dragged

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

/// The base of the handler interfaces.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    /// The pointer moved onto this object or a child of it.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    /// The pointer left this object and its children.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    /// The pointer went down over this object (the nearest handler up from the hit object gets it).
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    /// The pointer that went down over this object was released (wherever it is now).
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    /// Down and up over the same handler without a drag in between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    /// A press landed on a drag handler; a drag may follow.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    /// The held pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    /// Every frame the pointer moves during a drag.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    /// The pointer was released after a drag.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
