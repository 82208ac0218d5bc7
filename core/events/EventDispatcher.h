// The game's notification bus: event identifiers mapped to ordered lists of listeners, delivered
// synchronously on the main thread. Main thread only; no lock.
#pragma once

#include <map>
#include <vector>

#include "core/events/EventID.h"
#include "core/events/Listener.h"

namespace Loomkit::Assistants::DesignPattern {

using LoomkitSample::Scripts::Enum::EventID;

class EventDispatcher {
public:
    /// Appends a listener to the event's list (no duplicate or empty test: twice registered runs twice).
    static void RegisterListener(EventID id, Listener callback);
    /// Calls every listener registered at the moment of posting, in order. A listener that throws (or whose
    /// target is gone) is logged and skipped; it stays registered. No listeners: nothing happens.
    static void PostEvent(EventID id, Component* sender = nullptr, const EventArgs& args = {});
    /// Removes the first equal listener (an emptied list is dropped); warns when the event has no list.
    static void RemoveListener(EventID id, const Listener& callback);
    /// Drops the event's whole list; warns when it has none.
    static void RemoveListener(EventID id);
    /// Removes every listener that is empty or whose target was destroyed, and every list left empty.
    static void RemoveRedundancies();
    /// Empties the whole registry.
    static void ClearAllListener();
    /// How many listeners the event has (0 when it has no list).
    static int ListenerCount(EventID id);

private:
    static std::map<EventID, std::vector<Listener>>& Listeners();
};

/// The component-side front: the calling component comes first and is the sender of its posts.
class EventDispatcherExtension {
public:
    /// Registers for an event; the sender is not used.
    static void RegisterListener(Component* sender, EventID id, Listener callback);
    /// Removes one equal listener; the sender is not used.
    static void RemoveListener(Component* sender, EventID id, const Listener& callback);
    /// Drops the event's whole list; the sender is not used.
    static void RemoveListener(Component* sender, EventID id);
    /// Posts the event with this component as the sender.
    static void PostEvent(Component* sender, EventID id, const EventArgs& args = {});
};

}  // namespace Loomkit::Assistants::DesignPattern
