// The rewarded format: loads, shows and tests units through the mediation SDK, retries a failed load
// after 2, 4, 8, 16 and 32 seconds, loads a unit again once its advertisement has closed or failed to show,
// and reports every event of the format to its callback of the holder; a watched rewarded advertisement also
// reports its reward.
//
//   CRVAdsFormatRewardedManager::SharedInstance()->LoadRewardedAd("rewarded-unit");
//
// Operations are called on the main thread; the mediation SDK's events are handed to it before they touch
// anything, and a reset drops what is still on its way.
#pragma once

#include <memory>
#include <string>

#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVFullscreenAdsFormat.h"

namespace Corvane {

class CRVAdsFormatRewardedManager : public std::enable_shared_from_this<CRVAdsFormatRewardedManager> {
public:
    static constexpr int MAX_RETRY_ATTEMPTS = CRVAdsLoadRetry::MAX_RETRY_ATTEMPTS;
    static constexpr int MAX_RETRY_DELAY_SECONDS = CRVAdsLoadRetry::MAX_RETRY_DELAY_SECONDS;

    /// Subscribes to the format's events and is ready at once.
    CRVAdsFormatRewardedManager();
    /// Detaches from the mediation SDK's events.
    ~CRVAdsFormatRewardedManager();
    CRVAdsFormatRewardedManager(const CRVAdsFormatRewardedManager&) = delete;
    CRVAdsFormatRewardedManager& operator=(const CRVAdsFormatRewardedManager&) = delete;

    /// The manager, made on first use.
    static std::shared_ptr<CRVAdsFormatRewardedManager> SharedInstance();
    /// Detaches the current manager and drops it; the next SharedInstance makes a fresh one.
    static void ResetInstance();

    /// Asks the mediation SDK to load the unit.
    void LoadRewardedAd(const std::string& adUnitId);
    /// Shows the unit when it is ready; otherwise loads it.
    void ShowRewardedAd(const std::string& adUnitId);
    /// Whether the unit has an advertisement ready.
    bool HasRewardedAd(const std::string& adUnitId);

    bool IsInitialized() const { return _format.isInitialized; }
    /// Consecutive failed loads of the format, across its units.
    int RetryAttempt() const { return _format.RetryAttempt(); }

private:
    void HandleEvent(const MediationAdEvent& event);
    void Detach();

    CRVFullscreenAdsFormat _format;
    MediationSdk::SubscriptionId _subscription = 0;
    bool _subscribed = false;
};

}  // namespace Corvane
