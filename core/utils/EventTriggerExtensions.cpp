/*
 * Looks up an event kind's callback list on a trigger, adding an entry when none exists.
 */
#include "core/utils/EventTriggerExtensions.h"

namespace QuorrinUlts::Ults {

EventTrigger::TriggerEvent& EventTriggerExtensions::GetEvent(EventTrigger& eventTrigger,
                                                             EventTriggerType eventTriggerType) {
    for (EventTrigger::Entry& entry : eventTrigger.triggers())
        if (entry.eventID == eventTriggerType) return entry.callback;
    // Reached only without a match, so repeated calls reuse one entry.
    EventTrigger::Entry& added = eventTrigger.triggers().emplace_back();
    added.eventID = eventTriggerType;
    return added.callback;
}

}  // namespace QuorrinUlts::Ults
