#include "platform/ui/EventTrigger.h"

void EventTrigger::Dispatch(EventTriggerType type, BaseEventData& eventData) {
    // By index: a callback may append entries (deque references stay valid) or clear the list.
    size_t count = _triggers.size();
    for (size_t i = 0; i < count && i < _triggers.size(); ++i)
        if (_triggers[i].eventID == type) {
            TriggerEvent callback = _triggers[i].callback;  // a copy survives the entry's removal
            callback.Invoke(eventData);
        }
}
