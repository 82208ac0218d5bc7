// The raycaster of world objects: put it on a camera and the event system delivers pointer events (down,
// up, click) to the components of the 2D collider under the pointer, the way it does to UI graphics. UI
// hits on a canvas drawn above the collider come first. It takes no part in "is the pointer over the UI".
#pragma once

#include <vector>

#include "platform/ui/GraphicRaycaster.h"

class Physics2DRaycaster : public BaseRaycaster {
    ORCHARD_TYPE(Physics2DRaycaster, "UnityEngine.EventSystems.Physics2DRaycaster")
public:
    Physics2DRaycaster();
    /// The layers whose colliders can be hit (all the default raycast layers at first).
    int eventMask() const { return _eventMask; }
    void SetEventMask(int mask) { _eventMask = mask; }

    /// Appends the topmost collider under the point, seen through this object's camera (or the main one).
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    bool isUIRaycaster() const override { return false; }

private:
    int _eventMask;
};
