// A pooled object driven by an animator controller in its children (a pooled effect that plays a clip).
//
//   auto* fx = dynamic_cast<AnimatorPooling*>(PoolingManager::Instance()->GetObject(ePoolKey::VfxFruit,
//   hud)); fx->AnimatorController()->SetAnimation("Burst", false, 1, -1, nullptr, [fx] { fx->Disable(); });
//
// Main thread only.
#pragma once

#include "core/animation/AnimatorController.h"
#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts::AnimationUtils {

class AnimatorPooling : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(AnimatorPooling, "QuorrinUlts.AnimationUtils.AnimatorPooling")

public:
    /// The controller of the object: the one set, else the first in this object and its children (taken
    /// when the object is made, or when first asked). nullptr when there is none.
    AnimationUtils::AnimatorController* AnimatorController();
    void SetAnimatorController(AnimationUtils::AnimatorController* controller) {
        _animatorController = Ref<AnimationUtils::AnimatorController>(controller);
    }

protected:
    /// Finds the controller in the children when none is set.
    void Awake() override;

private:
    Ref<AnimationUtils::AnimatorController> _animatorController;
};

}  // namespace QuorrinUlts::AnimationUtils
