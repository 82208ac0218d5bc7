// The app-open format: one unit, started by the coordinator once the mediation SDK is up. It shows an
// advertisement when the host allows one, loading first when none is ready; while the app is starting (the
// host's start flag) the first one loaded is shown at once. At most one is shown in 24 hours of the
// process's real time. Failed loads are retried after 2, 4, 8, 16 and 32 seconds; a closed advertisement,
// or one that failed to show, is loaded again. Its events go to the holder's callbacks only when assigned.
//
//   CRVAdsFormatAppOpenManager::SharedInstance()->StartAppOpen("app-open-unit");
//   CRVAdsFormatAppOpenManager::SharedInstance()->ShowAdIfReady();   // the game's resume handler
//
// Operations are called on the main thread; the mediation SDK's events are handed to it before they touch
// anything, and a reset drops what is still on its way.
#pragma once

#include <memory>
#include <string>

#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdsLoadRetry.h"

namespace Corvane {

class CRVAdsFormatAppOpenManager : public std::enable_shared_from_this<CRVAdsFormatAppOpenManager> {
public:
    static constexpr int MAX_RETRY_ATTEMPTS = CRVAdsLoadRetry::MAX_RETRY_ATTEMPTS;
    static constexpr int MAX_RETRY_DELAY_SECONDS = CRVAdsLoadRetry::MAX_RETRY_DELAY_SECONDS;
    /// The shortest real time between two app-open advertisements, in seconds.
    static constexpr double kMinimumGapSeconds = 86400;

    /// Subscribes to the format's events; it stays uninitialised until StartAppOpen.
    CRVAdsFormatAppOpenManager();
    /// Detaches from the mediation SDK's events.
    ~CRVAdsFormatAppOpenManager();
    CRVAdsFormatAppOpenManager(const CRVAdsFormatAppOpenManager&) = delete;
    CRVAdsFormatAppOpenManager& operator=(const CRVAdsFormatAppOpenManager&) = delete;

    /// The manager, made on first use.
    static std::shared_ptr<CRVAdsFormatAppOpenManager> SharedInstance();
    /// Detaches the current manager and drops it; the next SharedInstance makes a fresh one.
    static void ResetInstance();

    /// Takes the unit and becomes initialised; while the host's start flag is set it tries to show at once.
    void StartAppOpen(const std::string& adUnitId);
    /// Shows the unit when the host allows it, it is ready and none was shown in the last 24 hours; loads
    /// it when it is not ready.
    void ShowAdIfReady();
    /// The app paused or resumed: nothing to do (the game's resume handler calls ShowAdIfReady itself).
    void OnApplicationPause(bool paused);

    /// The one app-open unit (empty until started).
    const std::string& appOpenAdUnitId() const { return _appOpenAdUnitId; }
    bool IsInitialized() const { return _isInitialized; }
    /// Consecutive failed loads.
    int RetryAttempt() const { return _retry.RetryAttempt(); }

private:
    void LoadAd(const std::string& adUnitId, bool isRetry);
    void HandleEvent(const MediationAdEvent& event);
    void OnLoadFailed(const MediationAdEvent& event);
    void Detach();

    bool _isInitialized = false;
    bool _detached = false;
    std::string _appOpenAdUnitId;
    double _lastAdShownTime = 0;  ///< real time of the last show; 0: never
    CRVAdsLoadRetry _retry{"[AppOpen] - "};
    MediationSdk::SubscriptionId _subscription = 0;
    bool _subscribed = false;
};

}  // namespace Corvane
