// An animation reference: a skeleton data asset and the name of one of its animations, set up ahead (in a
// scene or template) and resolved each time it is used, so it follows the data the asset holds then.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/SkeletonDataAsset.h"

namespace Spine {

class AnimationReferenceAsset {
public:
    AnimationReferenceAsset() = default;
    AnimationReferenceAsset(SkeletonDataAssetPtr asset, std::string animationName)
        : _asset(std::move(asset)), _animationName(std::move(animationName)) {}

    const SkeletonDataAssetPtr& skeletonDataAsset() const { return _asset; }
    void SetSkeletonDataAsset(SkeletonDataAssetPtr asset) { _asset = std::move(asset); }
    const std::string& animationName() const { return _animationName; }
    void SetAnimationName(std::string name) { _animationName = std::move(name); }

    /// The referenced animation of the asset's data now. Without an asset, or when the data has no
    /// animation of that name, logs an error and gives nullptr.
    std::shared_ptr<const Spine::Animation> GetAnimation() const;

private:
    SkeletonDataAssetPtr _asset;
    std::string _animationName;
};

using AnimationReferenceAssetPtr = std::shared_ptr<AnimationReferenceAsset>;

}  // namespace Spine
