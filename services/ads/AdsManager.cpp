#include "services/ads/AdsManager.h"

#include <optional>
#include <string>

#include "core/utils/Utility.h"
#include "platform/engine/Time.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::Assistants::Helper::Utility;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

void AdsManager::ShowAdsBanner(Scripts::BannerPosition, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                               const AnalyticsParameters&, bool normalBanner) {
    bannerIsNormal = normalBanner;
}

void AdsManager::ShowAdsReward(AdsCallback, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                               const AnalyticsParameters&) {}

void AdsManager::ShowAdsInterstitial(AdsCallback, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                                     const AnalyticsParameters&) {}

bool AdsManager::IsInterAdReady(AnalyticID::KeyAds, bool) {
    return false;
}

bool AdsManager::CanShowFull(bool ignoreCappingTime) {
    if (!startAds) {
        startAds = true;
        return true;
    }
    const float elapsed = Time::time() - _lastTimeShowInterstitial;
    if (ignoreCappingTime) return elapsed >= kIgnoredCappingSeconds;
    std::optional<std::string> cap;
    if (FirebaseRemote* remote = FirebaseRemote::Instance()) cap = remote->inter_capping_time();
    return elapsed >= static_cast<float>(Utility::GetInt(cap));
}

}  // namespace Loomkit::APIs::Scripts::Ads
