// The base of the advertisement adapters: one component subclass per mediation, sitting on the services
// hub's object and listed in the hub's adapter list. The hub hands each request to the adapter its
// settings table picks; the base answers as an adapter with nothing to show does (not ready, nothing
// shown) and keeps the interstitial capping clock that every full-screen readiness test passes.
// Main thread only.
#pragma once

#include "core/enums/AnalyticID.h"
#include "core/enums/BannerPosition.h"
#include "core/enums/MediationType.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"
#include "services/hub/AdsRequest.h"

namespace Loomkit::APIs::Scripts::Ads {

class AdsManager : public MonoBehaviour {
    ORCHARD_TYPE(AdsManager, "Loomkit.APIs.Scripts.Ads.AdsManager")

public:
    /// The seconds the capping rule asks for when the remote cap is ignored.
    static constexpr float kIgnoredCappingSeconds = 10.0f;

    /// The mediation this adapter serves.
    virtual Scripts::MediationType MediationType() const = 0;
    /// Whether this adapter shows a banner now.
    virtual bool IsShowingBanner() const { return isShowingBanner; }
    /// Starts the adapter (the hub calls it once, shortly after start). The base does nothing.
    virtual void Init() {}
    /// Shows the banner at `position` for a placement; the base only remembers whether it is a normal
    /// (true) or collapsible banner.
    virtual void ShowAdsBanner(Scripts::BannerPosition position, AnalyticID::LocationTracking bannerPlaceID,
                               AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking,
                               bool normalBanner);
    /// Hides the banner. The base does nothing.
    virtual void HideAdsBanner() {}
    /// Shows a rewarded advertisement and answers `callback` once with whether the reward was earned.
    /// The base has nothing to show and does nothing.
    virtual void ShowAdsReward(AdsCallback callback, AnalyticID::LocationTracking location,
                               AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// Shows an interstitial and answers `callback` once with whether it was shown. The base has nothing
    /// to show and does nothing.
    virtual void ShowAdsInterstitial(AdsCallback callback, AnalyticID::LocationTracking interPlaceID,
                                     AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// Whether an interstitial is ready to show now. The base: false.
    virtual bool IsInterAdReady(AnalyticID::KeyAds key, bool ignoreCappingTime);
    /// The capping rule: the first evaluation on an adapter passes; later ones pass once enough scaled
    /// game time has gone by since the last capping reset (10 s with `ignoreCappingTime`, else the remote
    /// "inter_capping_time" in whole seconds). Every evaluation counts, whoever makes it.
    virtual bool CanShowFull(bool ignoreCappingTime);

    /// Whether the hub has asked this adapter for a banner.
    bool CanShowBanner() const { return _canShowBanner; }
    /// Set by the hub when a banner is requested.
    void SetCanShowBanner(bool value) { _canShowBanner = value; }

protected:
    /// Scaled game time of the last capping reset, shared by every adapter.
    static inline float _lastTimeShowInterstitial = 0;

    bool _canShowBanner = false;
    bool isShowingBanner = false;
    bool bannerIsNormal = false;
    /// The capping rule's first pass has been used on this adapter.
    bool startAds = false;
};

}  // namespace Loomkit::APIs::Scripts::Ads
