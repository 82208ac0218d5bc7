/*
 * Splits drags between this scroll view and an outer one. The outer object's handlers are
 * collected into one list per drag kind, on waking or when a parent is set. The start of a drag
 * picks the receiver, and the later drag and end calls obey that stored choice until the end
 * clears it.
 */
#include "core/ui/NestedScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts::UI_Utility {

namespace {

// Rebuilds the list with the components that implement H. It is a snapshot: a component added to
// the object later is missed until the next collection.
template <class H>
void CollectOf(GameObject* go, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!go) return;
    for (auto& c : go->components())
        if (!c->IsPendingDestroy() && dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
}

/// Calls `call` on every collected handler that is still alive and enabled.
template <class H, class F>
void ForwardTo(const std::vector<Ref<Component>>& handlers, F&& call) {
    // Iterates over a copy, because a handler that sets another parent would clear and refill the
    // member list during the loop.
    std::vector<Ref<Component>> snapshot = handlers;
    for (auto& ref : snapshot) {
        Component* c = ref.get();
        // Tested just before each call, since an earlier handler may have destroyed or disabled
        // this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) SafeCall([&] { call(*h); });
    }
}

}  // namespace

void NestedScrollRect::Awake() {
    ScrollRect::Awake();
    CollectParentHandlers();
}

void NestedScrollRect::SetParentScrollRect(ScrollRect* parent) {
    m_parentScrollRect = parent;
    // Clearing the parent leaves the lists as they are, so a drag already routed outwards still
    // reaches its end handlers.
    if (parent) CollectParentHandlers();
}

void NestedScrollRect::CollectParentHandlers() {
    GameObject* go = m_parentScrollRect ? m_parentScrollRect->gameObject() : nullptr;
    CollectOf<IInitializePotentialDragHandler>(go, m_parentInitializePotentialDragHandlers);
    CollectOf<IBeginDragHandler>(go, m_parentBeginDragHandlers);
    CollectOf<IDragHandler>(go, m_parentDragHandlers);
    CollectOf<IEndDragHandler>(go, m_parentEndDragHandlers);
}

void NestedScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The direction is not decided yet at this point, so both views are prepared.
    if (m_parentScrollRect)
        ForwardTo<IInitializePotentialDragHandler>(
            m_parentInitializePotentialDragHandlers,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void NestedScrollRect::OnBeginDrag(PointerEventData& eventData) {
    float dx = std::fabs(eventData.delta.x), dy = std::fabs(eventData.delta.y);
    // On a vertical list a first delta of (12, -5) goes to the parent, as 12 > 5, while (5, 12)
    // stays here. Equal deltas stay here too, and so does every drag when both axes scroll.
    m_routeToParent = m_parentScrollRect && ((!horizontal() && dx > dy) || (!vertical() && dx < dy));
    if (m_routeToParent)
        ForwardTo<IBeginDragHandler>(m_parentBeginDragHandlers,
                                     [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    else
        ScrollRect::OnBeginDrag(eventData);
}

void NestedScrollRect::OnDrag(PointerEventData& eventData) {
    if (m_routeToParent)
        ForwardTo<IDragHandler>(m_parentDragHandlers, [&](IDragHandler& h) { h.OnDrag(eventData); });
    else
        ScrollRect::OnDrag(eventData);
}

void NestedScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (m_routeToParent)
        ForwardTo<IEndDragHandler>(m_parentEndDragHandlers,
                                   [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
    else
        ScrollRect::OnEndDrag(eventData);
    // Cleared after the calls, so end handlers can still read where the drag went.
    m_routeToParent = false;
}

}  // namespace QuorrinUlts::UI_Utility
