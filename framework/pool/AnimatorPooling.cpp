/*
 * Looks up the animator controller once and keeps it in a reference, searching again if that
 * reference has become empty.
 */
#include "framework/pool/AnimatorPooling.h"

#include "platform/engine/GameObject.h"

namespace QuorrinUlts::AnimationUtils {

void AnimatorPooling::Awake() {
    BasePooling::Awake();
    AnimatorController();
}

AnimatorController* AnimatorPooling::AnimatorController() {
    if (AnimationUtils::AnimatorController* controller = _animatorController.get()) return controller;
    if (!gameObject()) return nullptr;
    // The true argument includes inactive children, so a controller that starts switched off is
    // found as well.
    auto* found = gameObject()->GetComponentInChildren<AnimationUtils::AnimatorController>(true);
    _animatorController = Ref<AnimationUtils::AnimatorController>(found);
    return found;
}

}  // namespace QuorrinUlts::AnimationUtils
