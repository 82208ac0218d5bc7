// The bridge from a clip's animation events to the scene: three callbacks set by whoever builds the scene,
// raised by the events "InvokeAction", "InvokeAction1" and "InvokeAction2" of a clip played by an animator
// on the same object (the box's shake uses all three, in that order). Main thread only.
#pragma once

#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay {

class AnimationCallback : public MonoBehaviour {
    ORCHARD_TYPE(AnimationCallback, "LoomkitSample.GamePlay.AnimationCallback")
public:
    using Action = std::function<void()>;

    /// Raised by InvokeAction, InvokeAction1 and InvokeAction2; each may be left empty.
    Action callbackAction;
    Action callbackAction1;
    Action callbackAction2;

    /// Runs callbackAction when it is set.
    void InvokeAction();
    /// Runs callbackAction1 when it is set.
    void InvokeAction1();
    /// Runs callbackAction2 when it is set.
    void InvokeAction2();

    /// Lets animation events call the three Invoke methods by name. Calling it again costs nothing.
    static void RegisterEvents();
};

}  // namespace LoomkitSample::GamePlay
