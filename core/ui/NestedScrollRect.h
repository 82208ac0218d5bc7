// A scroll view inside another one: a drag across this view's axis (a sideways drag on a vertical list) goes
// to the outer scroll view whole, begin to end, and a drag along it scrolls this view.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/ScrollRect.h"

namespace QuorrinUlts::UI_Utility {

class NestedScrollRect : public ScrollRect {
    ORCHARD_TYPE(NestedScrollRect, "QuorrinUlts.UI_Utility.NestedScrollRect")
public:
    /// The outer scroll view; setting one collects its object's drag handlers.
    ScrollRect* ParentScrollRect() const { return m_parentScrollRect.get(); }
    void SetParentScrollRect(ScrollRect* parent);
    /// Whether the drag in progress goes to the outer view.
    bool MRouteToParent() const { return m_routeToParent; }

    /// The outer view's handlers of the four drag kinds, as collected.
    const std::vector<Ref<Component>>& MParentInitializePotentialDragHandlers() const {
        return m_parentInitializePotentialDragHandlers;
    }
    const std::vector<Ref<Component>>& MParentBeginDragHandlers() const { return m_parentBeginDragHandlers; }
    const std::vector<Ref<Component>>& MParentDragHandlers() const { return m_parentDragHandlers; }
    const std::vector<Ref<Component>>& MParentEndDragHandlers() const { return m_parentEndDragHandlers; }

    /// Tells the outer view's handlers first, then this view.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    /// Decides the routing: to the outer view when the drag runs mostly along an axis this view does not
    /// scroll (and there is an outer view).
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    /// Ends the drag where it was routed and clears the routing.
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    /// Collects the outer view's handlers.
    void Awake() override;

private:
    void CollectParentHandlers();

    Ref<ScrollRect> m_parentScrollRect;
    bool m_routeToParent = false;
    std::vector<Ref<Component>> m_parentInitializePotentialDragHandlers;
    std::vector<Ref<Component>> m_parentBeginDragHandlers;
    std::vector<Ref<Component>> m_parentDragHandlers;
    std::vector<Ref<Component>> m_parentEndDragHandlers;
};

}  // namespace QuorrinUlts::UI_Utility

/// The same nested scroll view under the global namespace.
class NestedScrollRect : public QuorrinUlts::UI_Utility::NestedScrollRect {
    ORCHARD_TYPE(NestedScrollRect, "NestedScrollRect")
};
