// The advertisement coordinator: initialises the mediation SDK once, behind a gate on the configured
// mediation key, reports the outcome and the user's consent to the facade, starts the app-open format when
// the configuration asks for it, and passes every advertisement call of the facade to the manager of its
// format once initialisation has succeeded.
//
//   CRVAdsManager::SharedInstance()->InitAds([](bool ok, bool consent, const std::optional<std::string>& e) {});
//
// Called on the main thread; the completion is called on the main thread too.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct MediationSdkConfiguration;

namespace Corvane {

class CRVAdsFormatAppOpenManager;
class CRVAdsFormatBannerManager;
class CRVAdsFormatMRecManager;
class CRVAdsFormatInterstitialManager;
class CRVAdsFormatRewardedManager;

/// The nine places of a banner; they map by value onto the mediation SDK's positions.
enum class CRVBannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// The nine places of a medium rectangle, the same as a banner's.
enum class CRVMRecPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// The name of a position ("TopLeft" ... "BottomRight").
const char* ToString(CRVBannerPosition position);
const char* ToString(CRVMRecPosition position);

/// isSuccess, isConsent, the error's message (none on success).
using OnPrivacyCompleted = std::function<void(bool, bool, const std::optional<std::string>&)>;

class CRVAdsManager : public std::enable_shared_from_this<CRVAdsManager> {
public:
    /// Takes the five format managers' shared instances (which subscribe to the mediation SDK at once).
    CRVAdsManager();
    ~CRVAdsManager();
    CRVAdsManager(const CRVAdsManager&) = delete;
    CRVAdsManager& operator=(const CRVAdsManager&) = delete;

    /// The coordinator, made on first use.
    static std::shared_ptr<CRVAdsManager> SharedInstance();
    /// Resets the app-open, banner, MREC, interstitial and rewarded managers, in this order, then the
    /// coordinator itself.
    static void ResetInstance();

    /// Initialises the mediation SDK; `onCompleted` (may be empty) hears the outcome on the main thread.
    void InitAds(OnPrivacyCompleted onCompleted);
    /// Opens the mediation SDK's debugger screen once initialised.
    void ShowDebugScreen();
    /// The app paused or resumed: nothing to do.
    void OnApplicationPause(bool paused);

    void CreateBanner(const std::string& adUnitId, Color backgroundColor, CRVBannerPosition position);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    void DestroyBanner(const std::string& adUnitId);
    void CreateMRec(const std::string& adUnitId, Color backgroundColor, CRVMRecPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void DestroyMRec(const std::string& adUnitId);
    void LoadInterstitial(const std::string& adUnitId);
    void ShowInterstitial(const std::string& adUnitId);
    bool HasInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);
    void ShowRewardedAd(const std::string& adUnitId);
    bool HasRewardedAd(const std::string& adUnitId);

    /// The mediation SDK has reported itself initialised.
    bool IsInitialized() const { return _isInitialized; }

private:
    /// The mediation SDK has initialised (main thread): start the app-open format when configured and
    /// complete every InitAds that waits.
    void OnSdkInitialized(const MediationSdkConfiguration& configuration);
    /// Detaches the initialised handler (reset and destruction).
    void Detach();

    bool _isInitialized = false;
    std::shared_ptr<CRVAdsFormatAppOpenManager> _appOpenManager;
    std::shared_ptr<CRVAdsFormatBannerManager> _bannerManager;
    std::shared_ptr<CRVAdsFormatMRecManager> _mrecManager;
    std::shared_ptr<CRVAdsFormatInterstitialManager> _interstitialManager;
    std::shared_ptr<CRVAdsFormatRewardedManager> _rewardedAdsManager;
    int _initializedSubscription = 0;  ///< the mediation SDK's initialised event, subscribed once
    bool _subscribed = false;
    bool _detached = false;
    std::vector<OnPrivacyCompleted> _pendingCompletions;  ///< InitAds calls waiting for the mediation SDK
};

}  // namespace Corvane
