// An in-game advertisement spot: this build shows none, so the spot takes its own object away when started.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts::Ads {

/// A component that takes its own object away when started (in-game advertisement spots of this build).
class AdsIngame : public MonoBehaviour {
    ORCHARD_TYPE(AdsIngame, "Loomkit.APIs.Scripts.Ads.AdsIngame")

public:
    bool useAdsIngame = true;

protected:
    void Start() override { gameObject()->SetActive(false); }
};

}  // namespace Loomkit::APIs::Scripts::Ads
