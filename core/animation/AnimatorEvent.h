// Relays the names of animation events to whoever subscribed. The animator controller on the same object
// forwards its PostEvent calls (placed in the clips) here:
//
//   controller->RegistEvent(this, &Curtain::OnAnimEvent);    // OnAnimEvent(const std::string& name)
//   ...a clip's event "PostEvent" with the text "Covered" reaches OnAnimEvent("Covered").
//   controller->RemoveEvent(this, &Curtain::OnAnimEvent);
//
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/UnityEvent.h"

namespace QuorrinUlts::AnimationUtils {

class AnimatorEvent : public Component {
    ORCHARD_TYPE(AnimatorEvent, "QuorrinUlts.AnimationUtils.AnimatorEvent")

public:
    /// A subscriber: called with the animation event's name.
    using Callback = UnityAction<const std::string&>;

    /// Raised with the name of every relayed animation event. Subscribers run in the order added; one that
    /// throws is logged and the others still run; one bound to a destroyed object is skipped.
    UnityEvent<const std::string&> TrackEvent;

    /// Raises TrackEvent with the name when anybody subscribed.
    void InvokePostEvent(const std::string& eventName);
    /// Subscribes a callback; returns its id for InvokeRemoveEvent (0, with a warning, for an empty one).
    int InvokeRegistEvent(Callback callback) { return TrackEvent.AddListener(std::move(callback)); }
    /// Subscribes a member function of `target`; the same target and method can be removed again.
    template <class T>
    int InvokeRegistEvent(T* target, void (T::*method)(const std::string&)) {
        return TrackEvent.AddListener(target, method);
    }
    /// Unsubscribes the callback with this id (an unknown id does nothing).
    void InvokeRemoveEvent(int id) { TrackEvent.RemoveListener(id); }
    /// Unsubscribes every subscription of this target and method.
    template <class T>
    void InvokeRemoveEvent(T* target, void (T::*method)(const std::string&)) {
        TrackEvent.RemoveListener(target, method);
    }
};

}  // namespace QuorrinUlts::AnimationUtils
