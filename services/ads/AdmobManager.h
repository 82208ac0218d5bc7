// The `Admob` adapter of this build: it only names its mediation (nothing to show, never ready).
#pragma once

#include "core/enums/MediationType.h"
#include "platform/engine/TypeName.h"
#include "services/ads/AdsManager.h"

namespace Loomkit::APIs::Scripts::Ads {

/// The `Admob` adapter: nothing to show.
class AdmobManager : public AdsManager {
    ORCHARD_TYPE(AdmobManager, "Loomkit.APIs.Scripts.Ads.AdmobManager")

public:
    Scripts::MediationType MediationType() const override { return Scripts::MediationType::Admob; }
};

}  // namespace Loomkit::APIs::Scripts::Ads
