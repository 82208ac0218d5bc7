// The banner format: places a unit at one of nine positions, sets its background colour,
// shows, hides and destroys it through the mediation SDK, and reports every event of the format to its
// callback of the holder. It never retries or reloads.
//
//   auto banner = CRVAdsFormatBannerManager::SharedInstance();
//   banner->CreateBanner("banner-unit", Color::black(), CRVBannerPosition::BottomCenter);
//
// Operations are called on the main thread; the mediation SDK's events are handed to it before they touch
// anything, and a reset drops what is still on its way.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdViewFormat.h"
#include "sdk/ads/CRVAdsManager.h"

namespace Corvane {

class CRVAdsFormatBannerManager : public std::enable_shared_from_this<CRVAdsFormatBannerManager> {
public:
    /// Subscribes to the format's events and is ready at once.
    CRVAdsFormatBannerManager();
    /// Detaches from the mediation SDK's events.
    ~CRVAdsFormatBannerManager();
    CRVAdsFormatBannerManager(const CRVAdsFormatBannerManager&) = delete;
    CRVAdsFormatBannerManager& operator=(const CRVAdsFormatBannerManager&) = delete;

    /// The manager, made on first use.
    static std::shared_ptr<CRVAdsFormatBannerManager> SharedInstance();
    /// Detaches the current manager and drops it; the next SharedInstance makes a fresh one.
    static void ResetInstance();

    /// Places the unit; a position outside the nine is replaced by BottomCenter with a warning.
    void CreateBanner(const std::string& adUnitId, Color backgroundColor, CRVBannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);

    bool IsInitialized() const { return _format.isInitialized; }

private:
    void HandleEvent(const MediationAdEvent& event);
    void Detach();

    CRVAdViewFormat _format;
    MediationSdk::SubscriptionId _subscription = 0;
    bool _subscribed = false;
};

}  // namespace Corvane
