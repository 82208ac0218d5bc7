// The `Admob` app-open advertisement's component: the fields the splash and the designers set; this build
// shows no `Admob` app-open advertisement, so its operations do nothing.
#pragma once

#include "core/enums/AnalyticID.h"
#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts::Ads {

/// The `Admob` app-open advertisement's component: its fields; its operations do nothing.
class AppOpenAdManager : public SingletonBehaviour<AppOpenAdManager> {
    ORCHARD_TYPE(AppOpenAdManager, "Loomkit.APIs.Scripts.Ads.AppOpenAdManager")

public:
    /// The splash sets it when this component exists.
    bool splAdsShowed = false;
    bool autoShowInSpl = true;
    AnalyticID::KeyAds _keyAdsSPL = AnalyticID::KeyAds::none;
    AnalyticID::KeyAds _interBackFillSpl = AnalyticID::KeyAds::none;
    AnalyticID::KeyAds _keyAdsAppBack = AnalyticID::KeyAds::none;
    AnalyticID::KeyAds _interBackFillAppBack = AnalyticID::KeyAds::none;
    bool autoRegistAppStateEventNotifier = true;
    float _interval = 0;

    void ResetTimeShowAds() {}
    void LoadAd() {}
    void ShowAdIfAvailable() {}
};

}  // namespace Loomkit::APIs::Scripts::Ads
