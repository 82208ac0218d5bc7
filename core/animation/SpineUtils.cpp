/*
 * Supplies the shared runner as routine host and fades a UI skeleton through an alpha tween.
 */
#include "core/animation/SpineUtils.h"

#include <cmath>

#include "core/components/RoutineRunner.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts {

MonoBehaviour* SpineUtils::RoutineHost() {
    return RoutineRunner::Instance();
}

void SpineUtils::SetFade(float value, float time) {
    // Tested before the lookup, so an infinite or NaN alpha is reported even without a UI
    // skeleton.
    if (!std::isfinite(value)) {
        Debug::LogError("QuorrinUlts.SpineUtils: ignored a fade to an alpha that is not a number");
        return;
    }
    if (Spine::SkeletonGraphic* canvas = CanvasSkeleton()) DOFade(canvas, value, time);
}

}  // namespace QuorrinUlts
