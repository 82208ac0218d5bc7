// Event-trigger helpers of the toolbox: the callback list of one event kind on a trigger component, made
// on first use.
//
//   QuorrinUlts::Ults::EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::PointerDown)
//       .AddListener([](BaseEventData&) { ... });
#pragma once

#include "platform/ui/EventTrigger.h"

namespace QuorrinUlts::Ults {

class EventTriggerExtensions {
public:
    /// The callback list of the trigger's first entry of `eventTriggerType`; when it has none, appends a
    /// new entry of that kind and returns its empty list. The list belongs to the trigger and stays valid
    /// while the trigger lives (later entries do not move it).
    static EventTrigger::TriggerEvent& GetEvent(EventTrigger& eventTrigger,
                                                EventTriggerType eventTriggerType);
};

}  // namespace QuorrinUlts::Ults
