/*
 * Looks the name up in the asset's current skeleton data on each call and caches nothing, so a
 * changed asset or name counts from the next call.
 */
#include "platform/skeleton/AnimationReferenceAsset.h"

#include "platform/engine/Log.h"

namespace Spine {

std::shared_ptr<const Animation> AnimationReferenceAsset::GetAnimation() const {
    if (!_asset) {
        Debug::LogError("AnimationReferenceAsset: the animation '" + _animationName +
                        "' is referenced without a skeleton data asset");
        return nullptr;
    }
    std::shared_ptr<const Animation> animation = _asset->GetSkeletonData()->FindAnimation(_animationName);
    if (!animation)
        Debug::LogError("AnimationReferenceAsset: the skeleton '" + _asset->name() + "' has no animation '" +
                        _animationName + "'");
    // Still null after a logged miss, so the caller has to check it.
    return animation;
}

}  // namespace Spine
