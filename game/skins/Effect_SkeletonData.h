// Names the skeletal effects share.
#pragma once

#include <string>

namespace LoomkitSample::GamePlay {

struct Effect_SkeletonData {
    /// The name of an idle animation.
    static inline std::string idle_anim = "idle";
};

}  // namespace LoomkitSample::GamePlay
