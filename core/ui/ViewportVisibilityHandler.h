// A list optimiser: each frame, the contents of the scroll view's items that lie wholly outside the viewport
// are switched off (the items themselves stay active, so the layout keeps their places).
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace QuorrinUlts::UI_Utility {

class ViewportVisibilityHandler : public MonoBehaviour {
    ORCHARD_TYPE(ViewportVisibilityHandler, "QuorrinUlts.UI_Utility.ViewportVisibilityHandler")
public:
    /// The list's scroll view; without one the handler logs an error on its first frame and stays idle.
    Ref<ScrollRect> scrollRect;

    /// Whether one of the item's world corners lies in the viewport's world rectangle (lower and left borders
    /// inclusive, upper and right exclusive).
    bool IsVisible(const RectTransform* item) const;

protected:
    /// Takes the viewport and the content of the scroll view.
    void Start() override;
    /// Switches the children of every item on or off by its visibility.
    void Update() override;

private:
    Ref<RectTransform> viewPort;
    Ref<RectTransform> content;
    bool _ready = false;
    static inline Vector3 worldCorners[4];
};

}  // namespace QuorrinUlts::UI_Utility
