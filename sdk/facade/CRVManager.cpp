/*
 * Implements the SDK's facade: it starts the parts, keeps the state flags and gates the calls that
 * need them. InitSDK and ReinitializeAds raise _isInitializing, ask the coordinator to start and
 * return; the result comes back through Deliver to one of two completion methods, which set the
 * flags and then report through sdkDelegate. Tracking calls need tracking to have been started,
 * advertisement calls need the advertisements up, and sign-ins need the whole SDK. Calls that pass
 * their gate go on to the coordinator, the tracking fan-out or a platform manager.
 */
#include "sdk/facade/CRVManager.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/MainThread.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVGlobalServices.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/platform/CRVAppleManager.h"
#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/platform/CRVFirebaseManager.h"
#include "sdk/platform/CRVGoogleManager.h"

namespace Corvane {

namespace {

// Logged for an empty unit id by every operation that gives its id to AdsRefused, so hiding,
// loading and availability checks write it too, not just showing.
constexpr const char* kEmptyUnit = "AdUnitId trống, không thể hiển thị!";
// Used in log lines only; the application's callbacks get the error as it came, even when it is
// missing.
constexpr const char* kNoErrorText = "Không có thông tin lỗi";
constexpr const char* kNotInitialized = "SDK chưa khởi tạo";
/// Why tracking is reported down: the fan-out came out of its start without a back-end to send to.
constexpr const char* kNoTracker = "Không có tracker hoạt động";

/// The error's message for a log line, or the text that says there is none.
std::string ErrorText(const std::optional<std::string>& error) {
    // A missing error and an empty one read the same in the log.
    return error && !error->empty() ? *error : std::string(kNoErrorText);
}

const char* ConsentText(bool consent) {
    return consent ? "True" : "False";
}

/// Calls a callback (named `what` in the error line should it throw) when it is assigned. A copy is
/// called, so a callback that replaces itself does not pull the one running from under its own feet; what
/// it throws is logged and skipped.
template <class Callback, class... Args>
void Report(const char* what, const Callback& callback, const Args&... args) {
    if (!callback) return;
    const Callback call = callback;
    CRVAdsReporting::CallSafely(what, call, args...);
}

}  // namespace

// Both parts are taken once, here. A facade handle kept across ResetInstance therefore still
// points at the pair it was made with.
CRVManager::CRVManager()
    : _adsManager(CRVAdsManager::SharedInstance()), _trackingManager(CRVTrackingManager::SharedInstance()) {
    // The holder and the flags are made by their initialisers, before the coordinator is taken.
}

std::shared_ptr<CRVManager> CRVManager::SharedInstance() {
    return CRVSingleton<CRVManager>::sharedInstance();
}

// The order matters: the facade is marked dropped first, its parts are reset next, and its own
// singleton goes last. IsInitialized is asked first so that a facade is marked only when there is
// one.
void CRVManager::ResetInstance() {
    // A completion the coordinator still owes this facade must find it dropped, even while a handle keeps
    // it alive.
    if (CRVSingleton<CRVManager>::IsInitialized())
        CRVSingleton<CRVManager>::sharedInstance()->_isDropped = true;
    // The platform managers first; the app-services one ends its push subscriptions with it.
    CRVFirebaseManager::ResetInstance();
    CRVFacebookManager::ResetInstance();
    CRVGoogleManager::ResetInstance();
    CRVAppleManager::ResetInstance();
    CRVAdsManager::ResetInstance();
    CRVTrackingManager::ResetInstance();
    CRVSingleton<CRVManager>::ResetInstance();
}

// ---- Initialisation ---------------------------------------------------------------------------------------

void CRVManager::InitSDK() {
    // _isInitialized needs both advertisements and tracking. If the advertisements came up but no
    // tracker did, it is false, and another InitSDK runs the whole start again instead of stopping
    // here.
    if (_isInitialized) {
        CRVLogger::Log("Corvane đã được khởi tạo trước đó!");
        ReportSDK(true, _lastConsent, std::nullopt);
        return;
    }
    // The second caller gets no event of its own; the completion of the running start will report
    // to the shared holder.
    if (_isInitializing) {
        CRVLogger::LogWarning("Corvane đang trong quá trình khởi tạo, vui lòng chờ!");
        return;
    }
    // Raised before anything starts, because the completion can run before InitAdsThen returns,
    // and Deliver drops a completion that finds this flag down.
    _isInitializing = true;
    CRVLogger::Log("Bắt đầu khởi tạo Corvane...");
    // Called for its effect, so that the host exists before the parts start. It can answer nullptr
    // while the app quits, which is harmless here as the result is not used.
    CRVGlobalServices::Instance();
    // The platform bootstraps, without completions: they finish on their own, nothing waits for them.
    CRVFirebaseManager::SharedInstance()->Init(nullptr);
    CRVFacebookManager::SharedInstance()->Init(nullptr);
    CRVGoogleManager::SharedInstance()->Init(nullptr);
    CRVAppleManager::SharedInstance()->Init(nullptr);
    // InitSDK ends here with the flag still up; the rest of the start happens in
    // OnInitSDKCompleted.
    InitAdsThen(&CRVManager::OnInitSDKCompleted);
}

// Second half of InitSDK. All flags are settled before the first report, so a callback that calls
// back into the facade meets the final state.
void CRVManager::OnInitSDKCompleted(bool success, bool consent, const std::optional<std::string>& error) {
    _isInitAds = success;
    _lastConsent = consent;
    // Tracking starts whatever the advertisements' outcome: analytics work without advertisements.
    StartTracking(consent);
    if (success)
        CRVLogger::Log(std::string("Privacy completed with consent: ") + ConsentText(consent));
    else
        CRVLogger::LogError("Khởi tạo quảng cáo thất bại: " + ErrorText(error));
    // Example: advertisements up and no tracking back-end gives false, although the SDK event
    // below carries success = true, since that flag is the advertisements' outcome. The missing
    // back-end shows in the tracking event.
    _isInitialized = _isInitAds && TrackingUp();
    // Must come before the reports: a callback that retries with InitSDK or ReinitializeAds would
    // otherwise be turned away as still initialising.
    _isInitializing = false;
    ReportSDK(success, consent, error);
    ReportAds(success, error);
    ReportTrackingState();
    if (_isInitialized)
        CRVLogger::Log("Corvane khởi tạo thành công!");
    else
        CRVLogger::LogWarning("Corvane khởi tạo với lỗi, kiểm tra trạng thái ads và tracking!");
}

void CRVManager::ReinitializeAds() {
    // Looks at the advertisements alone, whatever the state of tracking. When they are up, the
    // coordinator is not touched and both events are repeated as successes with the last known
    // consent.
    if (_isInitAds) {
        CRVLogger::Log("Ads đã được khởi tạo trước đó!");
        ReportSDK(true, _lastConsent, std::nullopt);
        ReportAds(true, std::nullopt);
        return;
    }
    if (_isInitializing) {
        CRVLogger::LogWarning("Corvane đang trong quá trình khởi tạo, không thể khởi tạo lại ads!");
        return;
    }
    _isInitializing = true;
    CRVLogger::Log("Khởi tạo lại ads...");
    // Takes the same path as InitSDK but with another completion, and without starting the
    // platform managers again.
    InitAdsThen(&CRVManager::OnReinitializeAdsCompleted);
}

void CRVManager::OnReinitializeAdsCompleted(bool success, bool consent,
                                            const std::optional<std::string>& error) {
    _isInitAds = success;
    // Overwritten after a failure too. When InitAds throws, the consent arrives as false, and a
    // later ReinitializeTracking starts with that value.
    _lastConsent = consent;
    if (success) {
        CRVLogger::Log(std::string("Khởi tạo lại ads thành công, consent: ") + ConsentText(consent));
        // True only if nothing has started tracking on this facade yet, as when ReinitializeAds is
        // called without an InitSDK before it. A finished InitSDK has set the flag even if its
        // advertisements failed.
        if (!_isInitTracking) {
            StartTracking(consent);
            CRVLogger::Log("Khởi tạo tracking sau khi ads thành công!");
            // Here the tracking event comes before the SDK and advertisement events, the reverse
            // of InitSDK, and _isInitializing is still up. A tracking callback that calls InitSDK
            // at this point gets only the warning.
            ReportTrackingState();
        }
    } else {
        CRVLogger::LogError("Khởi tạo lại ads thất bại: " + ErrorText(error));
    }
    // Example: InitSDK failed on advertisements but tracking came up. A successful retry makes
    // both true, and from then on InitSDK just repeats its success.
    _isInitialized = _isInitAds && TrackingUp();
    _isInitializing = false;
    ReportSDK(success, consent, error);
    ReportAds(success, error);
}

void CRVManager::ReinitializeTracking() {
    // Asked before _isInitializing, so tracking that was started earlier is still reported while
    // the advertisements are being retried. A start that found no back-end counts as started as
    // well: it is reported as down, not tried again.
    if (_isInitTracking) {
        CRVLogger::Log("Tracking đã được khởi tạo trước đó!");
    } else if (_isInitializing) {
        CRVLogger::LogWarning("Corvane đang trong quá trình khởi tạo, không thể khởi tạo lại tracking!");
        return;
    } else {
        _isInitializing = true;
        CRVLogger::Log("Khởi tạo lại tracking...");
        // Runs to its end within this call, so no completion is needed and the flag is lowered a
        // few lines below. The consent is the one from the last advertisement result.
        StartTracking(_lastConsent);
        CRVLogger::Log("Khởi tạo lại tracking thành công!");
        _isInitialized = _isInitAds && TrackingUp();
        _isInitializing = false;
    }
    // The SDK counts as up only with advertisements up too: report that, not a blanket success.
    ReportSDK(_isInitialized, _lastConsent, std::nullopt);
    ReportTrackingState();
}

// Shared by both starts; `then` is the completion method to run at the end. The facade must be
// owned by a shared_ptr, otherwise weak_from_this is empty and Deliver drops the result. Holding
// it weakly keeps a pending completion from prolonging the facade's life.
void CRVManager::InitAdsThen(Completion then) {
    const std::weak_ptr<CRVManager> weak = weak_from_this();
    OnPrivacyCompleted completion = [weak, then](bool success, bool consent,
                                                 const std::optional<std::string>& error) {
        Deliver(weak, then, success, consent, error);
    };
    try {
        // If the coordinator calls the completion and then throws, the handlers below call it a
        // second time. Deliver ignores that repeat, because the first call has already lowered
        // _isInitializing.
        _adsManager->InitAds(completion);
    } catch (const std::exception& e) {
        // The coordinator reports its own failures; one that escapes it still ends this initialisation.
        completion(false, false, std::string(e.what()));
    } catch (...) {
        // Such an exception has no text to pass on, so the application gets a failure without a
        // message and the log line uses kNoErrorText.
        completion(false, false, std::nullopt);
    }
}

// Takes the facade weakly, as it may be gone when the result arrives. Off the main thread it posts
// itself with the arguments captured by value, since the error reference would not outlive this
// call; the second pass then goes through the checks.
void CRVManager::Deliver(const std::weak_ptr<CRVManager>& weak, Completion then, bool success, bool consent,
                         const std::optional<std::string>& error) {
    if (!MainThread::IsMainThread()) {
        // The coordinator hands its completion to the main thread; should one arrive elsewhere, it goes
        // there before it touches the flags.
        MainThread::Post(
            [weak, then, success, consent, error] { Deliver(weak, then, success, consent, error); });
        return;
    }
    // The strong handle lasts until the completion method returns, so a callback that resets the
    // SDK cannot destroy the facade underneath it.
    const std::shared_ptr<CRVManager> self = weak.lock();
    // Two separate cases: the facade no longer exists, or it was reset while someone still holds a
    // handle to it.
    if (!self || self->_isDropped) return;
    // Only one initialisation runs at a time, so a completion that finds none running is a repeat.
    if (!self->_isInitializing) return;
    ((*self).*then)(success, consent, error);
}

// This and the next two are the only places here that read the holder. The text is just the name
// for the error line should the callback throw.
void CRVManager::ReportSDK(bool success, bool consent, const std::optional<std::string>& error) {
    Report("onSDKInitializationEvent", sdkDelegate.onSDKInitializationEvent, success, consent, error);
}

void CRVManager::ReportAds(bool success, const std::optional<std::string>& error) {
    Report("onAdsInitializedEvent", sdkDelegate.onAdsInitializedEvent, success, error);
}

void CRVManager::ReportTracking(bool success, const std::optional<std::string>& error) {
    Report("onTrackingInitializedEvent", sdkDelegate.onTrackingInitializedEvent, success, error);
}

// Hands over the consent before the back-ends are told to start. It reports nothing itself; the
// callers do that once their flags are settled.
void CRVManager::StartTracking(bool consent) {
    _trackingManager->Init(consent);
    _trackingManager->StartTrack();
    // Set even when no back-end came up: calls then reach the fan-out, which refuses them with its own
    // warning, and a later InitSDK tries the fan-out's start again.
    _isInitTracking = true;
}

// Asks the fan-out instead of _isInitTracking, which is true even when no back-end came up.
void CRVManager::ReportTrackingState() {
    if (_trackingManager->IsInitialized())
        ReportTracking(true, std::nullopt);
    else
        ReportTracking(false, std::string(kNoTracker));
}

// Example: started without a back-end gives true and false, so tracking counts as down here, while
// TrackingRefused lets calls through.
bool CRVManager::TrackingUp() const {
    return _isInitTracking && _trackingManager->IsInitialized();
}

// ---- Tracking -------------------------------------------------------------------------------------------
// Refused, and the event lost, until initialisation has started tracking; then passed on unchanged.

bool CRVManager::TrackingRefused(const char* warning) const {
    // True tells the caller to return at once. The test is that tracking was started, not that it
    // works, and nothing is queued for later.
    if (_isInitTracking) return false;
    CRVLogger::LogWarning(warning);
    return true;
}

// The warning names the operation only; the user id is kept out of the log.
void CRVManager::SaveUserId(const std::string& userId) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể save userId!")) return;
    _trackingManager->SaveUserId(userId);
}

void CRVManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể save user property!")) return;
    _trackingManager->SaveUserProperty(currentLevel, currentMode);
}

void CRVManager::TrackEvent(const std::string& eventName, const CRVEventParams& eventParams) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track event!")) return;
    _trackingManager->TrackEvent(eventName, eventParams);
}

// Passes the chosen tracker on as given, without checking its value; the overload above leaves the
// choice to the fan-out.
void CRVManager::TrackEvent(const std::string& eventName, const CRVEventParams& eventParams, CRVTracker tracker) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track event!")) return;
    _trackingManager->TrackEvent(eventName, eventParams, tracker);
}

// Revenue and currency are not checked here, so a zero amount or an empty currency reaches the
// fan-out as it is.
void CRVManager::TrackAdImpression(const std::string& adUnitId, const CRVEventParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad impression!")) return;
    _trackingManager->TrackAdImpression(adUnitId, eventParams, monetization, mediation, currency, revenue);
}

void CRVManager::TrackAdImpression(const std::string& adUnitId, const CRVEventParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue, CRVTracker tracker) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad impression!")) return;
    _trackingManager->TrackAdImpression(adUnitId, eventParams, monetization, mediation, currency, revenue, tracker);
}

// Has the same parameters as TrackAdImpression but reaches a different fan-out method, so calling
// one does not stand in for the other.
void CRVManager::TrackAdRevenueSdk(const std::string& adUnitId, const CRVEventParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad revenue sdk!")) return;
    _trackingManager->TrackAdRevenueSdk(adUnitId, eventParams, monetization, mediation, currency, revenue);
}

void CRVManager::TrackAdRevenueSdk(const std::string& adUnitId, const CRVEventParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue, CRVTracker tracker) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad revenue sdk!")) return;
    _trackingManager->TrackAdRevenueSdk(adUnitId, eventParams, monetization, mediation, currency, revenue, tracker);
}

void CRVManager::DefaultTrackLevelStart(int level, int playIndex, int loseIndex, const std::string& playMode) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track level start!")) return;
    _trackingManager->DefaultTrackLevelStart(level, playIndex, loseIndex, playMode);
}

// The play mode comes second here but last in DefaultTrackLevelStart. The neighbouring integers
// can be swapped without a compile error, so check the order at each call.
void CRVManager::DefaultTrackLevelEnd(int level, const std::string& playMode, int playIndex, int loseIndex,
                                      const std::string& difficulty, int playDuration, CRVResultEnum result) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track level end!")) return;
    _trackingManager->DefaultTrackLevelEnd(level, playMode, playIndex, loseIndex, difficulty, playDuration, result);
}

void CRVManager::DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                          int resourceAmount, const std::string& placement) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track earn resource!")) return;
    _trackingManager->DefaultTrackEarnResource(resourceType, resourceName, resourceAmount, placement);
}

// The reason comes before the placement; both are strings, so the compiler will not catch a swap.
void CRVManager::DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                           int resourceAmount, const std::string& reasonSpend,
                                           const std::string& placement) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track spend resource!")) return;
    _trackingManager->DefaultTrackSpendResource(resourceType, resourceName, resourceAmount, reasonSpend, placement);
}

void CRVManager::DefaultTrackTutAction(const std::string& actionName, int actionIndex) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track tut action!")) return;
    _trackingManager->DefaultTrackTutAction(actionName, actionIndex);
}

void CRVManager::DefaultTrackLoadingFinish(const std::string& placement, bool isLoad, int64_t loadTime) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track loading finish!")) return;
    _trackingManager->DefaultTrackLoadingFinish(placement, isLoad, loadTime);
}

// The fan-out takes a pointer and gets the address of the caller's object; coming from a
// reference, it is not null on this path.
void CRVManager::DefaultTrackAdImpression(const CRVAdInfo& adInfo, int level, const std::string& location) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad impression!")) return;
    _trackingManager->DefaultTrackAdImpression(&adInfo, level, location);
}

void CRVManager::DefaultTrackAdRevenueSdk(const CRVAdInfo& adInfo, int level, const std::string& location) {
    if (TrackingRefused("Tracking chưa được khởi tạo, không thể track ad revenue!")) return;
    _trackingManager->DefaultTrackAdRevenueSdk(&adInfo, level, location);
}

// ---- Advertisements -------------------------------------------------------------------------------------

bool CRVManager::AdsRefused(const char* warning, const std::string* adUnitId) const {
    // Checked before the unit id, so a call made too early logs only the warning, even with an
    // empty id. Example: HasInterstitial("") logs the warning before initialisation and the
    // empty-unit error after it, and answers false both times.
    if (!_isInitAds) {
        CRVLogger::LogWarning(warning);
        return true;
    }
    // A null pointer means the caller wants no id check: the two create calls leave the id to the
    // coordinator, and the debug screen has no unit.
    if (adUnitId && adUnitId->empty()) {
        CRVLogger::LogError(kEmptyUnit);
        return true;
    }
    return false;
}

// An enum can hold a number outside its named values, for example after a cast from saved data. 0
// to 8 pass unchanged, while -1 or 9 becomes BottomCenter. A position added beyond 8 would be
// replaced too until this range grows.
CRVBannerPosition CRVManager::ToBannerPosition(CRVBannerPosition position) {
    const int value = static_cast<int>(position);
    return value >= 0 && value <= 8 ? position : CRVBannerPosition::BottomCenter;
}

// Same range as for banners, but the fallback is the centre of the screen.
CRVMRecPosition CRVManager::ToMRecPosition(CRVMRecPosition position) {
    const int value = static_cast<int>(position);
    return value >= 0 && value <= 8 ? position : CRVMRecPosition::Centered;
}

void CRVManager::CreateBanner(const std::string& adUnitId, Color backgroundColor,
                              CRVBannerPosition position) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể tạo banner!", nullptr)) return;
    _adsManager->CreateBanner(adUnitId, backgroundColor, ToBannerPosition(position));
}

// Needs only the advertisements up, so it works while tracking is down and the SDK as a whole does
// not count as initialised.
void CRVManager::ShowBanner(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hiển thị banner!", &adUnitId)) return;
    _adsManager->ShowBanner(adUnitId);
}

void CRVManager::HideBanner(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể ẩn banner!", &adUnitId)) return;
    _adsManager->HideBanner(adUnitId);
}

void CRVManager::DestroyBanner(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hủy banner!", &adUnitId)) return;
    _adsManager->DestroyBanner(adUnitId);
}

// As with CreateBanner, an out-of-range position is replaced without a log line.
void CRVManager::CreateMRec(const std::string& adUnitId, Color backgroundColor, CRVMRecPosition position) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể tạo MREC!", nullptr)) return;
    _adsManager->CreateMRec(adUnitId, backgroundColor, ToMRecPosition(position));
}

void CRVManager::ShowMRec(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hiển thị MREC!", &adUnitId)) return;
    _adsManager->ShowMRec(adUnitId);
}

void CRVManager::HideMRec(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể ẩn MREC!", &adUnitId)) return;
    _adsManager->HideMRec(adUnitId);
}

void CRVManager::DestroyMRec(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hủy MREC!", &adUnitId)) return;
    _adsManager->DestroyMRec(adUnitId);
}

void CRVManager::LoadInterstitial(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể load interstitial!", &adUnitId)) return;
    _adsManager->LoadInterstitial(adUnitId);
}

void CRVManager::ShowInterstitial(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hiển thị interstitial!", &adUnitId)) return;
    _adsManager->ShowInterstitial(adUnitId);
}

// False can mean refused as well as nothing ready. Each refused call writes a log line, so polling
// this before initialisation fills the log.
bool CRVManager::HasInterstitial(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể kiểm tra interstitial!", &adUnitId)) return false;
    return _adsManager->HasInterstitial(adUnitId);
}

void CRVManager::LoadRewardedAd(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể load rewarded ad!", &adUnitId)) return;
    _adsManager->LoadRewardedAd(adUnitId);
}

void CRVManager::ShowRewardedAd(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hiển thị rewarded ad!", &adUnitId)) return;
    _adsManager->ShowRewardedAd(adUnitId);
}

// Answers false on refusal too, just like HasInterstitial.
bool CRVManager::HasRewardedAd(const std::string& adUnitId) {
    if (AdsRefused("Ads chưa được khởi tạo, không thể kiểm tra rewarded ad!", &adUnitId)) return false;
    return _adsManager->HasRewardedAd(adUnitId);
}

void CRVManager::ShowDebugScreen() {
    if (AdsRefused("Ads chưa được khởi tạo, không thể hiển thị debug screen!", nullptr)) return;
    _adsManager->ShowDebugScreen();
}

// ---- Sign-in --------------------------------------------------------------------------------------------
// A sign-in needs the whole SDK initialised, tracking included; before that it is refused: the warning,
// then the callback with a failure and the error "SDK chưa khởi tạo". Afterwards the platform manager's
// login answers, and its result is passed on unchanged.

void CRVManager::StartLoginGoogle(CRVGoogleLoginCallback onCompleted) {
    // On refusal the callback runs before this method returns, so the caller must be ready for its
    // result at once.
    if (!IsSDKInitialized()) {
        CRVLogger::LogWarning("Corvane chưa được khởi tạo, không thể đăng nhập Google!");
        const std::optional<std::string> none;
        Report("StartLoginGoogle", onCompleted, false, none, none, std::optional<std::string>(kNotInitialized));
        return;
    }
    // The lambda keeps a copy of the callback, because the login may finish after this method has
    // returned. It does not capture the facade, so the facade's dropped mark has no effect on the
    // result.
    CRVGoogleManager::SharedInstance()->Login(
        [onCompleted](bool isSuccess, const std::optional<std::string>& userId,
                      const std::optional<std::string>& idToken, const std::optional<std::string>& error) {
            Report("StartLoginGoogle", onCompleted, isSuccess, userId, idToken, error);
        });
}

void CRVManager::StartLoginFacebook(CRVFacebookLoginCallback onCompleted) {
    if (!IsSDKInitialized()) {
        CRVLogger::LogWarning("Corvane chưa được khởi tạo, không thể đăng nhập Facebook!");
        const std::optional<std::string> none;
        // The Facebook callback has one value between success and error, the access token, where
        // Google's has two.
        Report("StartLoginFacebook", onCompleted, false, none, std::optional<std::string>(kNotInitialized));
        return;
    }
    CRVFacebookManager::SharedInstance()->Login(
        [onCompleted](bool isSuccess, const std::optional<std::string>& accessToken,
                      const std::optional<std::string>& error) {
            // Going through Report allows an empty callback and keeps what it throws from escaping
            // into the platform manager.
            Report("StartLoginFacebook", onCompleted, isSuccess, accessToken, error);
        });
}

void CRVManager::StartLoginApple(CRVAppleLoginCallback onCompleted) {
    if (!IsSDKInitialized()) {
        CRVLogger::LogWarning("Corvane chưa được khởi tạo, không thể đăng nhập Apple!");
        const std::optional<std::string> none;
        // The real-user flag is false only because no sign-in took place; with success = false it
        // says nothing about the user.
        Report("StartLoginApple", onCompleted, false, none, none, none, false, none, none,
               std::optional<std::string>(kNotInitialized));
        return;
    }
    // The token, name and email go straight to the application's callback and are not logged here.
    // Several neighbouring arguments have the same type, so keep their order in step with the
    // callback's signature.
    CRVAppleManager::SharedInstance()->Login(
        [onCompleted](bool isSuccess, const std::optional<std::string>& identityToken,
                      const std::optional<std::string>& fullName, const std::optional<std::string>& email,
                      bool isRealUser, const std::optional<std::string>& scopes,
                      const std::optional<std::string>& state, const std::optional<std::string>& error) {
            Report("StartLoginApple", onCompleted, isSuccess, identityToken, fullName, email, isRealUser, scopes,
                   state, error);
        });
}

}  // namespace Corvane
