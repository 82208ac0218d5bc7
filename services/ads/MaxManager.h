// The mediation adapter that serves the advertisements of this build (mediation `Applovin`), over the
// services SDK's facade. This build answers its interstitial readiness: the capping rule first, then the
// SDK, which has nothing loaded until its advertisements are initialised. Main thread only.
//
//   MaxManager* max = MaxManager::Instance();          // none while no adapter exists
//   bool ready = max != nullptr && max->IsInterAdReady(AnalyticID::KeyAds::none, false);
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "services/ads/AdsManager.h"

namespace Loomkit::APIs::Scripts::Ads {

class MaxManager : public AdsManager {
    ORCHARD_TYPE(MaxManager, "Loomkit.APIs.Scripts.Ads.MaxManager")

public:
    /// The last created adapter, or nullptr (none created, or destroyed since).
    static MaxManager* Instance() { return _instance.get(); }

    /// `Applovin`.
    Scripts::MediationType MediationType() const override { return Scripts::MediationType::Applovin; }
    /// Whether an interstitial can show now: the capping rule allows it and the SDK has one loaded for the
    /// interstitial unit. Reports "Inter_Ready" or "Inter_Failed" to the tracking hub's limited events.
    bool IsInterAdReady(AnalyticID::KeyAds key, bool ignoreCappingTime) override;

    /// The interstitial unit id, read from the hub's settings at each use (empty without a hub).
    std::string interstitialID() const;

protected:
    /// Becomes the last created adapter.
    void Awake() override;

private:
    static inline Ref<MaxManager> _instance;
};

}  // namespace Loomkit::APIs::Scripts::Ads
