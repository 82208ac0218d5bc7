#include "game/gameplay/AnimationCallback.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GamePlay {

namespace {

/// Runs a callback when it is set (a copy, so that it may replace itself); what it throws is logged.
void Raise(const AnimationCallback::Action& action) {
    if (!action) return;
    AnimationCallback::Action call = action;
    SafeCall(call);
}

}  // namespace

void AnimationCallback::InvokeAction() {
    Raise(callbackAction);
}

void AnimationCallback::InvokeAction1() {
    Raise(callbackAction1);
}

void AnimationCallback::InvokeAction2() {
    Raise(callbackAction2);
}

void AnimationCallback::RegisterEvents() {
    AnimationEvents::Register<AnimationCallback>("InvokeAction", &AnimationCallback::InvokeAction);
    AnimationEvents::Register<AnimationCallback>("InvokeAction1", &AnimationCallback::InvokeAction1);
    AnimationEvents::Register<AnimationCallback>("InvokeAction2", &AnimationCallback::InvokeAction2);
}

}  // namespace LoomkitSample::GamePlay
