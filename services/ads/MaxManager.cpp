#include "services/ads/MaxManager.h"

#include "sdk/facade/CRVManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;

void MaxManager::Awake() {
    _instance = this;
}

std::string MaxManager::interstitialID() const {
    if (!API::IsInstanceValid()) return {};
    return API::Instance()->LoomkitSetting().applovinInterstitialID;
}

bool MaxManager::IsInterAdReady(AnalyticID::KeyAds, bool ignoreCappingTime) {
    if (!CanShowFull(ignoreCappingTime)) return false;
    const bool ready = Corvane::CRVManager::SharedInstance()->HasInterstitial(interstitialID());
    if (TrackingManager* tracking = TrackingManager::Instance())
        tracking->TrackLimitedEvent(ready ? "Inter_Ready" : "Inter_Failed");
    return ready;
}

}  // namespace Loomkit::APIs::Scripts::Ads
