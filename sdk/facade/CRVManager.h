// The services SDK's facade: the one entry point through which the hub and the game data reach the SDK.
// It initialises the SDK, passes advertisement calls to the advertisement coordinator and analytics calls
// to the tracking fan-out, and starts sign-ins. It checks its own initialisation flags first and refuses,
// with a warning, every call made before the part it needs has been initialised; refused events are lost,
// nothing is queued. Everything the SDK reports back goes through `sdkDelegate`.
//
//   Corvane::CRVManager::SharedInstance()->InitSDK();
//   Corvane::CRVManager::SharedInstance()->ShowRewardedAd("rewarded-unit");
//
// Initialisation starts advertisements through the mediation SDK and then, whatever their outcome, the
// tracking fan-out with the consent the mediation SDK reported; the re-initialisations bring up whichever
// part is still down.
//
// Meant for the main thread. The coordinator calls the initialisation completions on the main thread; one
// that arrives on another thread is handed to it. A completion that arrives after ResetInstance does
// nothing. A throwing callback of the holder is logged and skipped; the facade's own steps still run.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Boxed.h"
#include "platform/engine/Math.h"
#include "sdk/ads/CRVAdInfo.h"
#include "sdk/ads/CRVAdsManager.h"
#include "sdk/facade/CRVDelegate.h"
#include "sdk/tracking/CRVTrackingManager.h"
#include "sdk/tracking/CRVTrackingTypes.h"

namespace Corvane {

/// The parameters of an analytics event: named values (text, integer, floating-point or boolean), in the
/// order they were added.
using CRVEventParams = BoxedParams;

/// Google sign-in: success, user id, access token, error message.
using CRVGoogleLoginCallback =
    std::function<void(bool, const std::optional<std::string>&, const std::optional<std::string>&,
                       const std::optional<std::string>&)>;
/// Facebook sign-in: success, access token, error message.
using CRVFacebookLoginCallback =
    std::function<void(bool, const std::optional<std::string>&, const std::optional<std::string>&)>;
/// Apple sign-in: success, identity token, full name, e-mail, is-real-user, authorised scopes, state,
/// error message.
using CRVAppleLoginCallback =
    std::function<void(bool, const std::optional<std::string>&, const std::optional<std::string>&,
                       const std::optional<std::string>&, bool, const std::optional<std::string>&,
                       const std::optional<std::string>&, const std::optional<std::string>&)>;

class CRVManager : public std::enable_shared_from_this<CRVManager> {
public:
    /// Creates the callback holder, clears the flags and takes the coordinator's shared instance (which
    /// creates the format managers), then the tracking fan-out's. Use SharedInstance; the constructor is
    /// public for the holder.
    CRVManager();
    CRVManager(const CRVManager&) = delete;
    CRVManager& operator=(const CRVManager&) = delete;

    /// The facade, made on first use; a handle taken before a reset stays valid (an old, dropped facade).
    static std::shared_ptr<CRVManager> SharedInstance();
    /// Drops the coordinator (with its format managers), the tracking fan-out (stopping its trackers) and
    /// then the facade; the next SharedInstance
    /// starts idle with a new, empty callback holder. The host object stays. A completion still pending
    /// for the dropped facade does nothing when it arrives.
    static void ResetInstance();

    /// The callback holder: read by whoever reports, at the moment it reports.
    CRVDelegate sdkDelegate;

    // ---- Initialisation ---------------------------------------------------------------------------------

    /// Initialises the SDK: makes sure the host object exists, initialises advertisements and then starts
    /// tracking with the reported consent; reports through onSDKInitializationEvent, onAdsInitializedEvent
    /// and onTrackingInitializedEvent. A call while one runs only warns.
    void InitSDK();
    /// Initialises advertisements again after a failed start (reports at once when they are up); starts
    /// tracking too when it is not started yet.
    void ReinitializeAds();
    /// Starts tracking with the last reported consent when it is not started yet; reports either way.
    void ReinitializeTracking();

    /// Advertisements and tracking are both initialised and no initialisation is running.
    bool IsSDKInitialized() const { return _isInitialized && !_isInitializing; }
    /// An initialisation is running.
    bool IsSDKInitializing() const { return _isInitializing; }
    /// The mediation SDK reported a successful start.
    bool IsAdsInitialized() const { return _isInitAds; }
    /// Tracking has been started (whether or not a back-end came up: the fan-out refuses calls itself).
    bool IsTrackingInitialized() const { return _isInitTracking; }
    /// The user consent the mediation SDK last reported (false before any report).
    bool LastConsent() const { return _lastConsent; }

    // ---- Tracking: refused with its warning until tracking has been started, then passed unchanged to the
    // tracking fan-out (CRVTrackingManager), which makes its own checks.

    void SaveUserId(const std::string& userId);
    void SaveUserProperty(int currentLevel, const std::string& currentMode);
    void TrackEvent(const std::string& eventName, const CRVEventParams& eventParams);
    void TrackEvent(const std::string& eventName, const CRVEventParams& eventParams, CRVTracker tracker);
    void TrackAdImpression(const std::string& adUnitId, const CRVEventParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue);
    void TrackAdImpression(const std::string& adUnitId, const CRVEventParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue, CRVTracker tracker);
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVEventParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue);
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVEventParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue, CRVTracker tracker);
    void DefaultTrackLevelStart(int level, int playIndex, int loseIndex, const std::string& playMode);
    void DefaultTrackLevelEnd(int level, const std::string& playMode, int playIndex, int loseIndex,
                              const std::string& difficulty, int playDuration, CRVResultEnum result);
    void DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                  int resourceAmount, const std::string& placement);
    void DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                   int resourceAmount, const std::string& reasonSpend,
                                   const std::string& placement);
    void DefaultTrackTutAction(const std::string& actionName, int actionIndex);
    void DefaultTrackLoadingFinish(const std::string& placement, bool isLoad, int64_t loadTime);
    void DefaultTrackAdImpression(const CRVAdInfo& adInfo, int level, const std::string& location);
    void DefaultTrackAdRevenueSdk(const CRVAdInfo& adInfo, int level, const std::string& location);

    // ---- Advertisements: refused with a warning until the mediation SDK has started; every operation but
    // the two creates also refuses an empty unit id with the error "AdUnitId trống, không thể hiển thị!".

    /// Creates a banner; a position outside 0..8 becomes BottomCenter.
    void CreateBanner(const std::string& adUnitId, Color backgroundColor, CRVBannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    /// Creates a medium rectangle; a position outside 0..8 becomes Centered.
    void CreateMRec(const std::string& adUnitId, Color backgroundColor, CRVMRecPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void DestroyMRec(const std::string& adUnitId);
    void LoadInterstitial(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);
    /// Whether the interstitial unit has an advertisement ready (false when refused).
    bool HasInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId);
    /// Whether the rewarded unit has an advertisement ready (false when refused).
    bool HasRewardedAd(const std::string& adUnitId);
    /// Opens the mediation SDK's debugger screen.
    void ShowDebugScreen();

    /// A banner position as the coordinator takes it: 0..8 pass, anything else is BottomCenter.
    static CRVBannerPosition ToBannerPosition(CRVBannerPosition position);
    /// An MREC position as the coordinator takes it: 0..8 pass, anything else is Centered.
    static CRVMRecPosition ToMRecPosition(CRVMRecPosition position);

    // ---- Sign-in: each needs the whole SDK initialised; before that it warns and calls back with failure,
    // empty texts, false flags and the error "SDK chưa khởi tạo". A missing callback is allowed.

    void StartLoginGoogle(CRVGoogleLoginCallback onCompleted);
    void StartLoginFacebook(CRVFacebookLoginCallback onCompleted);
    void StartLoginApple(CRVAppleLoginCallback onCompleted);

private:
    /// What a completion of the coordinator does once it is on the main thread.
    using Completion = void (CRVManager::*)(bool, bool, const std::optional<std::string>&);

    /// Starts the coordinator's initialisation; `then` runs for this facade only while it is the live one.
    void InitAdsThen(Completion then);
    /// Runs `then` on the facade on the main thread (posting it there when called elsewhere); nothing when
    /// the facade is gone, has been reset away or has no initialisation running.
    static void Deliver(const std::weak_ptr<CRVManager>& weak, Completion then, bool success, bool consent,
                        const std::optional<std::string>& error);
    void OnInitSDKCompleted(bool success, bool consent, const std::optional<std::string>& error);
    void OnReinitializeAdsCompleted(bool success, bool consent, const std::optional<std::string>& error);
    /// Reports the initialisation to the holder's three initialisation callbacks (each when assigned).
    void ReportSDK(bool success, bool consent, const std::optional<std::string>& error);
    void ReportAds(bool success, const std::optional<std::string>& error);
    void ReportTracking(bool success, const std::optional<std::string>& error);
    /// Initialises the tracking fan-out with the consent and starts it; sets `_isInitTracking`.
    void StartTracking(bool consent);
    /// Reports to onTrackingInitializedEvent what the fan-out says of itself.
    void ReportTrackingState();
    /// Tracking started and the fan-out has a back-end to send to.
    bool TrackingUp() const;

    /// True, after writing `warning`, when tracking has not been started.
    bool TrackingRefused(const char* warning) const;
    /// True, after writing `warning`, when advertisements are not initialised; also true, after writing
    /// the empty-unit error, when a unit id is given and it is empty.
    bool AdsRefused(const char* warning, const std::string* adUnitId) const;

    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _isInitAds = false;
    bool _isInitTracking = false;
    bool _lastConsent = false;
    bool _isDropped = false;  ///< reset away: completions that still arrive do nothing
    std::shared_ptr<CRVAdsManager> _adsManager;
    std::shared_ptr<CRVTrackingManager> _trackingManager;
};

}  // namespace Corvane
