// The `IronSource` adapter of this build: it only names its mediation (nothing to show, never ready).
#pragma once

#include "core/enums/MediationType.h"
#include "platform/engine/TypeName.h"
#include "services/ads/AdsManager.h"

namespace Loomkit::APIs::Scripts::Ads {

/// The `IronSource` adapter: nothing to show.
class IronScrManager : public AdsManager {
    ORCHARD_TYPE(IronScrManager, "Loomkit.APIs.Scripts.Ads.IronScrManager")

public:
    Scripts::MediationType MediationType() const override { return Scripts::MediationType::IronSource; }
};

}  // namespace Loomkit::APIs::Scripts::Ads
