// The in-game advertisement network's component; this build starts nothing.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts::Ads {

/// The in-game advertisement network's component: nothing when started.
class AdvertyManager : public MonoBehaviour {
    ORCHARD_TYPE(AdvertyManager, "Loomkit.APIs.Scripts.Ads.AdvertyManager")

protected:
    void Start() override {}
};

}  // namespace Loomkit::APIs::Scripts::Ads
