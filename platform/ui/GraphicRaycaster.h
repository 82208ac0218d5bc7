// Raycasters: what finds the UI objects under a screen point. The graphic raycaster sits on a canvas and
// reports the raycast-target graphics of that canvas under the point, topmost first.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

class Camera;
class Canvas;

class BaseRaycaster : public Component {
public:
    std::string_view TypeName() const override { return "UnityEngine.EventSystems.BaseRaycaster"; }

    /// Appends the hits under `eventData.position`, topmost first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    /// The camera the screen points go through (nullptr for an overlay canvas).
    virtual Camera* eventCamera() const = 0;
    /// Raycasters of a higher priority come first (overlay canvases by their sort order).
    virtual int sortOrderPriority() const;
    virtual int renderOrderPriority() const;
    /// Whether its hits count as "the pointer is over the UI" (the graphic raycasters' do).
    virtual bool isUIRaycaster() const { return true; }
    /// The outermost raycaster of this hierarchy (hits of one root compare by depth).
    const BaseRaycaster* rootRaycaster() const;

    /// Every enabled raycaster on an active object, in creation order.
    static std::vector<BaseRaycaster*> All();

    ~BaseRaycaster() override;
    /// Enabled raycasters take part in every raycast of the event system.
    void OnEnable() override;
    void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
    ORCHARD_TYPE(GraphicRaycaster, "UnityEngine.UI.GraphicRaycaster")
public:
    /// Graphics turned away from the camera are not hit (true by default).
    bool ignoreReversedGraphics() const { return _ignoreReversed; }
    void SetIgnoreReversedGraphics(bool on) { _ignoreReversed = on; }

    /// Appends the raycast-target graphics of this canvas under the point whose canvas groups let the
    /// pointer through, topmost (last drawn) first. Inactive objects and disabled graphics are not hit.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    /// The canvas on this object (nullptr when there is none).
    Canvas* canvas() const;

private:
    bool _ignoreReversed = true;
};
