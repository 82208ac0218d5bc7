#include "core/animation/SpineUtils.h"

#include "core/components/RoutineRunner.h"
#include "platform/anim/ComponentTweens.h"

namespace QuorrinUlts {

MonoBehaviour* SpineUtils::RoutineHost() {
    return RoutineRunner::Instance();
}

void SpineUtils::SetFade(float value, float time) {
    if (Spine::SkeletonGraphic* canvas = CanvasSkeleton()) DOFade(canvas, value, time);
}

}  // namespace QuorrinUlts
