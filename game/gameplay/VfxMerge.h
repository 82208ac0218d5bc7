// The merge effect: a pooled burst shown on a fruit born of a merge. Each time it is switched on it plays
// its skeletal animation and, one second later in unscaled time, leaves its parent and goes back to the
// pool by itself. Main thread only.
#pragma once

#include "framework/pool/BasePooling.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace LoomkitSample::GamePlay {

class VfxMerge : public Loomkit::ObjectPool::Scripts::BasePooling {
    ORCHARD_TYPE(VfxMerge, "LoomkitSample.GamePlay.VfxMerge")
public:
    /// How long the effect shows, in unscaled seconds.
    static constexpr float LifeSeconds = 1.0f;

    bool isMerge = true;  ///< not read
    /// The effect's skeletal animation (its starting animation plays each time the effect is switched on).
    Ref<Spine::SkeletonAnimation> vfx;

protected:
    /// The pool base's step, then the return one second later.
    void OnEnable() override;

private:
    Routine WaitReturn();
};

}  // namespace LoomkitSample::GamePlay
