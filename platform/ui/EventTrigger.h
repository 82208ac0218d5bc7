// The event trigger: a component that turns pointer events on its object into callback lists, one entry
// per event kind.
#pragma once

#include <deque>

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UnityEvent.h"

// The numbers are those of Unity's own EventTriggerType, where 6 to 11 belong to kinds not offered
// here, so new names must not shift the existing values.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};
// Repeats the enumerators by hand: a new kind needs a line here, an enumerator above and a handler
// override in EventTrigger.
ORCHARD_ENUM_NAMES(EventTriggerType, {EventTriggerType::PointerEnter, "PointerEnter"},
                   {EventTriggerType::PointerExit, "PointerExit"},
                   {EventTriggerType::PointerDown, "PointerDown"}, {EventTriggerType::PointerUp, "PointerUp"},
                   {EventTriggerType::PointerClick, "PointerClick"}, {EventTriggerType::Drag, "Drag"},
                   {EventTriggerType::InitializePotentialDrag, "InitializePotentialDrag"},
                   {EventTriggerType::BeginDrag, "BeginDrag"}, {EventTriggerType::EndDrag, "EndDrag"});

// Implementing all these interfaces makes the object a handler of each kind for ExecuteEvents,
// even with no entries. The upward search for a click or drag handler therefore stops here, and an
// ancestor such as a scroll view does not receive that event.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    ORCHARD_TYPE(EventTrigger, "UnityEngine.EventSystems.EventTrigger")
public:
    using TriggerEvent = UnityEvent<BaseEventData&>;
    struct Entry {
        // An entry whose kind is not set answers clicks. Several entries may share one kind.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    /// The entries, in order. Appending keeps references to the existing entries valid.
    std::deque<Entry>& triggers() { return _triggers; }
    const std::deque<Entry>& triggers() const { return _triggers; }

    /// Invokes the callbacks of every entry of that kind, in entry order.
    void Dispatch(EventTriggerType type, BaseEventData& eventData);

    /// Each handler dispatches to the entries of its kind.
    void OnPointerEnter(PointerEventData& e) override { Dispatch(EventTriggerType::PointerEnter, e); }
    // Not sent when the pointer moves onto a child of this object, which stays in the hovered
    // chain.
    void OnPointerExit(PointerEventData& e) override { Dispatch(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Dispatch(EventTriggerType::PointerDown, e); }
    // Comes at release, or earlier when a drag of another object takes over the press.
    void OnPointerUp(PointerEventData& e) override { Dispatch(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Dispatch(EventTriggerType::PointerClick, e); }
    // Arrives with the press itself, whether or not a drag follows.
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Dispatch(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Dispatch(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Dispatch(EventTriggerType::Drag, e); }
    // Follows a drag that has begun; a press that stayed below the threshold does not bring it.
    void OnEndDrag(PointerEventData& e) override { Dispatch(EventTriggerType::EndDrag, e); }

private:
    // A deque, because appending to a vector could move the entries and break references obtained
    // through triggers().
    std::deque<Entry> _triggers;
};
