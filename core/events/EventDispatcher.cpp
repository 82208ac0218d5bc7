/*
 * Keeps one process-wide table from event to listeners and runs a posted event's listeners before
 * the post returns. Registering creates an event's list on demand, and removal drops a list once
 * it is empty, so an event without listeners has no entry. Posting walks a copy of the list, which
 * lets callbacks change the table meanwhile. The component-side front holds no state and forwards
 * to the same table.
 */
#include "core/events/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace Loomkit::Assistants::DesignPattern {

namespace {
void WarnNoListener(EventID id) {
    Debug::LogWarning(FormatText("RemoveListener, event : {0}, no listener found", {EnumName(id)}));
}
}  // namespace

std::map<EventID, std::vector<Listener>>& EventDispatcher::Listeners() {
    // Built on first use, so a registration made during another file's static initialisation still
    // finds a constructed map.
    static std::map<EventID, std::vector<Listener>> listeners;
    return listeners;
}

void EventDispatcher::RegisterListener(EventID id, Listener callback) {
    Listeners()[id].push_back(std::move(callback));
}

void EventDispatcher::PostEvent(EventID id, Component* sender, const EventArgs& args) {
    auto it = Listeners().find(id);
    if (it == Listeners().end()) return;
    // Listeners may register, remove or post while they run: the post walks its own copy.
    const std::vector<Listener> snapshot = it->second;
    // With A and B registered, A removing B still lets B run in this post, while a listener that A
    // adds waits for the next post.
    for (const Listener& listener : snapshot) {
        // A thrower is only logged: it stays registered, even when every listener of the post throws.
        SafeCall([&] { listener(sender, args); });
    }
}

void EventDispatcher::RemoveListener(EventID id, const Listener& callback) {
    auto it = Listeners().find(id);
    if (it == Listeners().end()) return WarnNoListener(id);
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end()) return;
    list.erase(found);
    // Last use of list: erasing the map entry destroys the vector it refers to.
    if (list.empty()) Listeners().erase(it);
}

void EventDispatcher::RemoveListener(EventID id) {
    if (Listeners().erase(id) == 0) WarnNoListener(id);
}

void EventDispatcher::RemoveRedundancies() {
    auto& map = Listeners();
    for (auto& [id, list] : map)
        list.erase(std::remove_if(list.begin(), list.end(), [](const Listener& l) { return l.IsMissing(); }),
                   list.end());
    // A second pass, because erasing entries inside the loop above would invalidate its iterator.
    std::erase_if(map, [](const auto& entry) { return entry.second.empty(); });
}

void EventDispatcher::ClearAllListener() {
    Listeners().clear();
}

int EventDispatcher::ListenerCount(EventID id) {
    auto it = Listeners().find(id);
    return it == Listeners().end() ? 0 : int(it->second.size());
}

void EventDispatcherExtension::RegisterListener(Component*, EventID id, Listener callback) {
    EventDispatcher::RegisterListener(id, std::move(callback));
}

void EventDispatcherExtension::RemoveListener(Component*, EventID id, const Listener& callback) {
    EventDispatcher::RemoveListener(id, callback);
}

void EventDispatcherExtension::RemoveListener(Component*, EventID id) {
    EventDispatcher::RemoveListener(id);
}

void EventDispatcherExtension::PostEvent(Component* sender, EventID id, const EventArgs& args) {
    EventDispatcher::PostEvent(id, sender, args);
}

}  // namespace Loomkit::Assistants::DesignPattern
