/*
 * Passes an animation event's name on to TrackEvent's listeners, if there are any.
 */
#include "core/animation/AnimatorEvent.h"

namespace QuorrinUlts::AnimationUtils {

void AnimatorEvent::InvokePostEvent(const std::string& eventName) {
    if (TrackEvent.listenerCount() > 0) TrackEvent.Invoke(eventName);
}

}  // namespace QuorrinUlts::AnimationUtils
