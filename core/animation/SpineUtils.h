// The two skeleton helpers placed beside a world or UI skeleton (see SpineUtilsBase for what they do).
// The global SpineUtils runs its timed routines on itself: they stop when its object is switched off or
// destroyed. QuorrinUlts::SpineUtils runs them on the persistent RoutineRunner, so they go on while its
// object is inactive; each step still checks the component, and its destruction stops them. It also
// fades a UI skeleton.
//
//   GameObject* chest = ...;                     // carries a SkeletonGraphic
//   auto* utils = chest->AddComponent<QuorrinUlts::SpineUtils>();
//   utils->SetSkin({"wood", "gold_lock"});       // applied once the skeleton is ready
//   utils->SetFade(0, 0.3f);
#pragma once

#include "core/animation/SpineUtilsBase.h"
#include "platform/engine/TypeName.h"

class SpineUtils : public SpineUtilsBase {
    ORCHARD_TYPE(SpineUtils, "SpineUtils")

protected:
    MonoBehaviour* RoutineHost() override { return this; }
    bool RefreshesMaterialOnDataSwap() const override { return true; }
};

namespace QuorrinUlts {

class SpineUtils : public SpineUtilsBase {
    ORCHARD_TYPE(SpineUtils, "QuorrinUlts.SpineUtils")

public:
    /// Tweens a UI skeleton's colour alpha to `value` over `time` seconds with the default easing; a world
    /// skeleton is left as it is. An alpha that is not a number logs an error and changes nothing.
    void SetFade(float value, float time);

protected:
    /// The routine runner's instance (made on first use; nullptr while the application quits).
    MonoBehaviour* RoutineHost() override;
};

}  // namespace QuorrinUlts
