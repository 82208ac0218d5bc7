/*
 * Turns one asynchronous start of the mediation SDK into a flag that gates the advertisement
 * calls. InitAds subscribes the handler, starts the SDK and parks the completion in
 * _pendingCompletions; OnSdkInitialized later sets _isInitialized, starts the app-open format if
 * configured and answers whoever waits. The banner, MREC, interstitial and rewarded calls read
 * that flag through Ready before they reach their manager. Detach is final: _detached is never
 * cleared, so a coordinator that has been reset cannot complete a new start.
 */
#include "sdk/ads/CRVAdsManager.h"

#include <exception>
#include <stdexcept>

#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/ads/CRVAdsFormatBannerManager.h"
#include "sdk/ads/CRVAdsFormatInterstitialManager.h"
#include "sdk/ads/CRVAdsFormatMRecManager.h"
#include "sdk/ads/CRVAdsFormatRewardedManager.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

namespace {

// Serves both position enums, so the table must keep the order of their values: 7 gives
// "BottomCenter". The range check matters because a number cast to either enum need not be one of
// its names; 9 or -1 gives "Unknown" instead of a read outside the table.
const char* PositionName(int position) {
    static constexpr const char* kNames[] = {"TopLeft",    "TopCenter",    "TopRight",
                                             "Centered",   "CenterLeft",   "CenterRight",
                                             "BottomLeft", "BottomCenter", "BottomRight"};
    if (position < 0 || position > 8) return "Unknown";
    return kNames[position];
}

/// The key as the log may show it: nothing of it, not even its length.
constexpr const char* kRedactedKey = "***";

/// Calls a completion of InitAds; one that throws is logged and skipped.
void Complete(const OnPrivacyCompleted& onCompleted, bool isSuccess, bool isConsent,
              const std::optional<std::string>& error) {
    // An empty std::function throws std::bad_function_call when called, which CallSafely would log
    // as a failed callback; leaving first keeps an omitted completion silent.
    if (!onCompleted) return;
    CRVAdsReporting::CallSafely("[AdsManager] - Hoàn tất khởi tạo", onCompleted, isSuccess, isConsent, error);
}

}  // namespace

const char* ToString(CRVBannerPosition position) {
    return PositionName(int(position));
}

const char* ToString(CRVMRecPosition position) {
    return PositionName(int(position));
}

// The handles are taken here and not replaced later, so the coordinator uses the same five
// managers for its whole life and keeps them alive even after their own ResetInstance. That is why
// ResetInstance below drops the coordinator as well.
CRVAdsManager::CRVAdsManager()
    : _appOpenManager(CRVAdsFormatAppOpenManager::SharedInstance()),
      _bannerManager(CRVAdsFormatBannerManager::SharedInstance()),
      _mrecManager(CRVAdsFormatMRecManager::SharedInstance()),
      _interstitialManager(CRVAdsFormatInterstitialManager::SharedInstance()),
      _rewardedAdsManager(CRVAdsFormatRewardedManager::SharedInstance()) {}

// The subscribed handler holds a raw pointer to this object, so the subscription has to end before
// the object does.
CRVAdsManager::~CRVAdsManager() {
    Detach();
}

std::shared_ptr<CRVAdsManager> CRVAdsManager::SharedInstance() {
    return CRVSingleton<CRVAdsManager>::sharedInstance();
}

void CRVAdsManager::ResetInstance() {
    CRVAdsFormatAppOpenManager::ResetInstance();
    CRVAdsFormatBannerManager::ResetInstance();
    CRVAdsFormatMRecManager::ResetInstance();
    CRVAdsFormatInterstitialManager::ResetInstance();
    CRVAdsFormatRewardedManager::ResetInstance();
    // Asking IsInitialized first avoids making a coordinator just to detach it. Detach is called
    // outright, since another holder of the shared handle can keep the object alive and so put off
    // its destructor.
    if (CRVSingleton<CRVAdsManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsManager>::ResetInstance();
}

// Runs from ResetInstance and again from the destructor; _subscribed lets only the first run
// unsubscribe. Completions still waiting are dropped without being called.
void CRVAdsManager::Detach() {
    if (_subscribed) MediationSdk::Unsubscribe(_initializedSubscription);
    _subscribed = false;
    _detached = true;
    _pendingCompletions.clear();
}

// Answers before returning when the SDK is already initialised, the key is empty or something
// throws; otherwise the answer comes later, from OnSdkInitialized. A second call made before the
// SDK has reported passes the first check, calls InitializeSdk again and adds its own completion
// to the queue.
void CRVAdsManager::InitAds(OnPrivacyCompleted onCompleted) {
    if (_isInitialized) {
        CRVLogger::LogWarning("[AdsManager] - Đã khởi tạo trước đó: Không thực hiện lại!");
        Complete(onCompleted, true, MediationSdk::HasUserConsent(), std::nullopt);
        return;
    }
    try {
        const CRVPlatformConfigObject& platform = CRVConfigObject::GetPlatformConfigObject();
        // An empty key is refused before anything is subscribed, so a later call with a key
        // configured starts from the same state.
        if (platform.applovin_configs.sdk_key.empty()) {
            CRVLogger::LogError(
                "[AdsManager] - SDK key không hợp lệ: AppLovin SDK key trống, không thể khởi tạo Ads!");
            Complete(onCompleted, false, false, std::string("Invalid SDK key: AppLovin SDK key is empty"));
            return;
        }
        CRVLogger::Log(std::string("[AdsManager] - Khởi tạo: AppLovin SDK với key: ") + kRedactedKey);
        // Thrown rather than returned, so that the handler below logs it and answers the
        // completion with this text. Without the check a detached coordinator would subscribe
        // again, and OnSdkInitialized would then ignore the event and leave the completion
        // waiting.
        if (_detached) throw std::runtime_error("the advertisement coordinator has been reset");
        if (!_subscribed) {
            // Once per coordinator: a second InitAds must not make the handler run twice.
            _initializedSubscription = MediationSdk::SubscribeInitialized(
                CRVAdsReporting::OnMainThread(this, &CRVAdsManager::OnSdkInitialized));
            _subscribed = true;
        }
        if (CRVAdsReporting::kDebugBuild) {
            MediationSdk::SetCreativeDebuggerEnabled(true);
            MediationSdk::SetVerboseLogging(true);
        }
        MediationSdk::InitializeSdk();
        // Moved only after InitializeSdk has returned: had it thrown, the handlers below would
        // still need onCompleted to report the failure.
        _pendingCompletions.push_back(std::move(onCompleted));
    } catch (const std::exception& e) {
        _isInitialized = false;
        CRVLogger::LogError(std::string("[AdsManager] - Khởi tạo thất bại: ") + e.what());
        Complete(onCompleted, false, false, std::string(e.what()));
    } catch (...) {
        _isInitialized = false;
        CRVLogger::LogError("[AdsManager] - Khởi tạo thất bại: unknown exception");
        Complete(onCompleted, false, false, std::string("unknown exception"));
    }
}

void CRVAdsManager::OnSdkInitialized(const MediationSdkConfiguration&) {
    // An event posted to the main thread before Detach can still arrive after it while someone
    // holds the coordinator; it must not start the app-open format then.
    if (_detached) return;
    // A repeated event skips this block, so the app-open format is started once, yet it still
    // answers the completions queued since.
    if (!_isInitialized) {
        _isInitialized = true;
        CRVLogger::Log("[AdsManager] - Khởi tạo thành công: AppLovin SDK");
        const CRVApplovinConfigObject& applovin = CRVConfigObject::GetPlatformConfigObject().applovin_configs;
        if (applovin.app_open_enable && !applovin.app_open_ad_unit_id.empty()) {
            _appOpenManager->StartAppOpen(applovin.app_open_ad_unit_id);
            CRVLogger::Log("[AdsManager] - Khởi tạo App Open: Với AdUnitId: " + applovin.app_open_ad_unit_id);
        }
    }
    // The queue is emptied before the first call because a completion may come back into this
    // object: ResetInstance, for one, would clear _pendingCompletions under the loop. With two
    // waiting, both are called in the order they were queued, and a throw from the first is logged
    // without stopping the second.
    std::vector<OnPrivacyCompleted> waiting;
    waiting.swap(_pendingCompletions);
    for (const OnPrivacyCompleted& onCompleted : waiting)
        Complete(onCompleted, true, MediationSdk::HasUserConsent(), std::nullopt);
}

void CRVAdsManager::ShowDebugScreen() {
    if (!_isInitialized) {
        CRVLogger::LogWarning("[AdsManager] - Chưa khởi tạo: Không thể hiển thị Debugger!");
        return;
    }
    MediationSdk::ShowMediationDebugger();
    CRVLogger::Log("[AdsManager] - Hiển thị: Mediation Debugger");
}

void CRVAdsManager::OnApplicationPause(bool) {}

namespace {

/// The pass-through guard: refuses with the warning while the mediation SDK is not initialised.
bool Ready(bool isInitialized, const char* warning) {
    // A refusal only logs. Nothing is queued, so a call made before initialisation is lost and the
    // caller has to repeat it.
    if (!isInitialized) CRVLogger::LogWarning(warning);
    return isInitialized;
}

}  // namespace

void CRVAdsManager::CreateBanner(const std::string& adUnitId, Color backgroundColor,
                                 CRVBannerPosition position) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể tạo banner!"))
        _bannerManager->CreateBanner(adUnitId, backgroundColor, position);
}

void CRVAdsManager::ShowBanner(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hiển thị banner!"))
        _bannerManager->ShowBanner(adUnitId);
}

void CRVAdsManager::HideBanner(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể ẩn banner!"))
        _bannerManager->HideBanner(adUnitId);
}

void CRVAdsManager::DestroyBanner(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hủy banner!"))
        _bannerManager->DestroyBanner(adUnitId);
}

void CRVAdsManager::CreateMRec(const std::string& adUnitId, Color backgroundColor, CRVMRecPosition position) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể tạo MREC!"))
        _mrecManager->CreateMRec(adUnitId, backgroundColor, position);
}

void CRVAdsManager::ShowMRec(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hiển thị MREC!"))
        _mrecManager->ShowMRec(adUnitId);
}

void CRVAdsManager::HideMRec(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể ẩn MREC!"))
        _mrecManager->HideMRec(adUnitId);
}

void CRVAdsManager::DestroyMRec(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hủy MREC!"))
        _mrecManager->DestroyMRec(adUnitId);
}

void CRVAdsManager::LoadInterstitial(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể load interstitial!"))
        _interstitialManager->LoadInterstitial(adUnitId);
}

void CRVAdsManager::ShowInterstitial(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hiển thị interstitial!"))
        _interstitialManager->ShowInterstitial(adUnitId);
}

// False may come from the interstitial manager or from the gate; the gate adds a warning on each
// call, which a caller that polls before initialisation will see repeated in the log.
bool CRVAdsManager::HasInterstitial(const std::string& adUnitId) {
    if (!Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể kiểm tra interstitial!"))
        return false;
    return _interstitialManager->HasInterstitial(adUnitId);
}

void CRVAdsManager::LoadRewardedAd(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể load rewarded ad!"))
        _rewardedAdsManager->LoadRewardedAd(adUnitId);
}

void CRVAdsManager::ShowRewardedAd(const std::string& adUnitId) {
    if (Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể hiển thị rewarded ad!"))
        _rewardedAdsManager->ShowRewardedAd(adUnitId);
}

// As with HasInterstitial, the answer before initialisation is false without asking the format's
// manager.
bool CRVAdsManager::HasRewardedAd(const std::string& adUnitId) {
    if (!Ready(_isInitialized, "[AdsManager] - Chưa khởi tạo: Không thể kiểm tra rewarded ad!")) return false;
    return _rewardedAdsManager->HasRewardedAd(adUnitId);
}

}  // namespace Corvane
