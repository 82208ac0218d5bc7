// The `Admob` native advertisement's component; no content in this build.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts::Ads {

/// The `Admob` native advertisement's component: no content.
class NativeAdsAdmod : public SingletonBehaviour<NativeAdsAdmod> {
    ORCHARD_TYPE(NativeAdsAdmod, "Loomkit.APIs.Scripts.Ads.NativeAdsAdmod")
};

}  // namespace Loomkit::APIs::Scripts::Ads
