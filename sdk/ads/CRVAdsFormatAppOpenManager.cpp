/*
 * Keeps one app-open unit going round a cycle driven by the mediation SDK's events: a show request
 * loads when nothing is ready, a load that succeeds is shown at once while the host's start flag
 * is set, and a closed or failed display leads to the next load. StartAppOpen has to come first,
 * since ShowAdIfReady refuses without it. HandleEvent calls the holder's callback before any
 * follow-up and then tests _detached again, because a callback may reset the manager. Failed loads
 * go through _retry, which supplies the delay and later runs LoadAd.
 */
#include "sdk/ads/CRVAdsFormatAppOpenManager.h"

#include "platform/engine/Time.h"
#include "sdk/ads/CRVAdInfo.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/ads/CRVAppOpenHostHooks.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

using namespace CRVAdsReporting;

namespace {

constexpr const char* kTag = "[AppOpen] - ";

/// Calls an app-open callback only when assigned, with the records built for it; a missing one is not
/// reported.
template <class Callback, class MakeArgs>
void CallIfAssigned(Callback CRVDelegate::*field, const std::string& what, MakeArgs&& call) {
    Callback callback = Field(field);
    if (!callback) return;
    // The records are built inside call, so an exception from building them is caught along with
    // one from the callback itself. Catching here lets the caller's follow-up, such as the reload
    // after Hidden, still run.
    try {
        call(callback);
    } catch (...) {
        LogCallbackFailure(what, std::current_exception());
    }
}

}  // namespace

CRVAdsFormatAppOpenManager::CRVAdsFormatAppOpenManager() {
    // No shared_ptr owns the object during construction, so weak_from_this would be empty here and
    // a raw this is handed over; Detach ends the subscription.
    _subscription = MediationSdk::Subscribe(MediationAdFormat::AppOpen,
                                            OnMainThread(this, &CRVAdsFormatAppOpenManager::HandleEvent));
    _subscribed = true;
}

CRVAdsFormatAppOpenManager::~CRVAdsFormatAppOpenManager() {
    Detach();
}

std::shared_ptr<CRVAdsFormatAppOpenManager> CRVAdsFormatAppOpenManager::SharedInstance() {
    return CRVSingleton<CRVAdsFormatAppOpenManager>::sharedInstance();
}

void CRVAdsFormatAppOpenManager::ResetInstance() {
    // Without the test, SharedInstance would make a manager just to detach it. The explicit Detach
    // matters because a caller may still hold a shared_ptr to the old manager, which would
    // otherwise stay subscribed.
    if (CRVSingleton<CRVAdsFormatAppOpenManager>::IsInitialized()) SharedInstance()->Detach();
    CRVSingleton<CRVAdsFormatAppOpenManager>::ResetInstance();
}

void CRVAdsFormatAppOpenManager::Detach() {
    // After a reset the destructor comes through here again; _subscribed keeps the subscription
    // from being removed twice.
    if (_subscribed) MediationSdk::Unsubscribe(_subscription);
    _subscribed = false;
    // Nothing sets this back to false, so a reset manager cannot be started again.
    _detached = true;
    _isInitialized = false;
    _retry.Cancel();
}

void CRVAdsFormatAppOpenManager::StartAppOpen(const std::string& adUnitId) {
    // The first unit stays: a second start, even with another unit, changes nothing. Detach clears
    // this flag, so a reset manager passes this test and is stopped by the _detached one below.
    if (_isInitialized) {
        CRVLogger::LogWarning("[AppOpen] - Đã khởi tạo trước đó!");
        return;
    }
    if (adUnitId.empty()) {
        CRVLogger::LogError("[AppOpen] - AdUnitId trống, không thể khởi tạo!");
        return;
    }
    if (_detached) {
        // A manager that was reset hears no events any more: it must not start.
        CRVLogger::LogWarning("[AppOpen] - Đã reset, không thể khởi tạo!");
        return;
    }
    _appOpenAdUnitId = adUnitId;
    _isInitialized = true;
    CRVLogger::Log("[AppOpen] - Khởi tạo với AppLovin SDK thành công");
    // With the flag clear no load starts here; the first one waits for a call to ShowAdIfReady.
    if (CRVAppOpenHostHooks::IsStartFlagSet()) ShowAdIfReady();
}

void CRVAdsFormatAppOpenManager::ShowAdIfReady() {
    if (!_isInitialized) {
        CRVLogger::LogWarning("[AppOpen] - Chưa khởi tạo, không thể hiển thị quảng cáo!");
        return;
    }
    // A refusal by the host comes before the readiness test, so it starts no load either.
    if (!CRVAppOpenHostHooks::CanShowAppOpen()) return;
    const std::string unit = _appOpenAdUnitId;
    if (!MediationSdk::IsAppOpenAdReady(unit)) {
        CRVLogger::Log("[AppOpen] - Chưa sẵn sàng: " + unit + ", đang load...");
        LoadAd(unit, false);
        return;
    }
    double now = Time::realtimeSinceStartupAsDouble();
    // After a show at 100 s, a call at 86000 s is refused (85900 < 86400) and one at 86500 s goes
    // through (86400 is not less).
    if (_lastAdShownTime != 0 && now - _lastAdShownTime < kMinimumGapSeconds) {
        CRVLogger::LogWarning("[AppOpen] - Vừa xem xong, đợi thêm 24 giờ trước khi hiển thị lại!");
        return;
    }
    _lastAdShownTime = now;
    // Cleared before the show, so the advertisement reloaded after this one closes is not shown at
    // once by the Loaded branch.
    CRVAppOpenHostHooks::ClearStartFlag();
    MediationSdk::ShowAppOpenAd(unit, "", "");
    CRVLogger::Log("[AppOpen] - Đang hiển thị: " + unit);
}

void CRVAdsFormatAppOpenManager::OnApplicationPause(bool) {}

void CRVAdsFormatAppOpenManager::LoadAd(const std::string& adUnitId, bool isRetry) {
    if (adUnitId.empty()) {
        CRVLogger::LogError("[AppOpen] - AdUnitId trống, không thể load!");
        return;
    }
    if (!isRetry && _retry.IsWaiting()) {
        // A failed load is waiting for its retry: a second chain would use up the attempts of the first.
        CRVLogger::LogWarning("[AppOpen] - Đang chờ thử lại, bỏ qua load: " + adUnitId);
        return;
    }
    MediationSdk::LoadAppOpenAd(adUnitId);
    CRVLogger::Log("[AppOpen] - Đang load: " + adUnitId);
}

void CRVAdsFormatAppOpenManager::OnLoadFailed(const MediationAdEvent& event) {
    const std::string unit = event.adUnitId;
    std::string what = std::string(kTag) + "Load thất bại: " + unit;
    // Counts the failure and gives the wait: 2 s after the first, 4 s after the second. It is
    // empty once the attempts are used up, and the count then starts again from 0.
    std::optional<double> delay = _retry.Fail(unit, CRVErrorInfo::FromObject(event.error).Message());
    // The callback hears the failure before the retry is scheduled; whatever it does, the retry is.
    CallIfAssigned(&CRVDelegate::onAppOpenAdLoadFailedEvent, what,
                   [&](const CRVAdLoadFailedCallback& callback) {
                       callback(unit, CRVErrorInfo::FromObject(event.error));
                   });
    if (!delay || _detached) return;
    // The lambda runs long after this call, so it holds its own copy of unit; the weak pointer
    // keeps it from touching a manager that is gone, and a Cancel in between makes it do nothing.
    _retry.Schedule(*delay, weak_from_this(), [this, unit] { LoadAd(unit, true); });
}

void CRVAdsFormatAppOpenManager::HandleEvent(const MediationAdEvent& event) {
    if (_detached) return;  // what was on its way is dropped
    const std::string unit = event.adUnitId;
    // Serves the five kinds whose callback takes a unit and its advertisement record; the two
    // failure kinds also pass an error and call CallIfAssigned themselves.
    auto withAd = [&](CRVAdInfoCallback CRVDelegate::*field, const std::string& what) {
        CallIfAssigned(field, what, [&](const CRVAdInfoCallback& callback) {
            callback(unit, CRVAdInfo::FromObject(event.adInfo));
        });
    };
    switch (event.kind) {
        case MediationAdEventKind::Loaded: {
            _retry.Succeeded();
            std::string line = std::string(kTag) + "Load thành công: " + unit;
            CRVLogger::Log(line);
            withAd(&CRVDelegate::onAppOpenAdLoadedEvent, line);
            if (!_detached && CRVAppOpenHostHooks::IsStartFlagSet()) ShowAdIfReady();
            return;
        }
        case MediationAdEventKind::LoadFailed:
            OnLoadFailed(event);
            return;
        case MediationAdEventKind::Displayed: {
            std::string line = std::string(kTag) + "Hiển thị thành công: " + unit;
            CRVLogger::Log(line);
            withAd(&CRVDelegate::onAppOpenAdDisplayedEvent, line);
            return;
        }
        case MediationAdEventKind::Hidden: {
            std::string line = std::string(kTag) + "Đóng quảng cáo: " + unit;
            CRVLogger::Log(line);
            withAd(&CRVDelegate::onAppOpenAdHiddenEvent, line);
            // Passed as an ordinary load, so it is skipped while a failed load waits for its
            // retry.
            if (!_detached) LoadAd(unit, false);
            return;
        }
        case MediationAdEventKind::Clicked: {
            std::string line = std::string(kTag) + "Click quảng cáo: " + unit;
            CRVLogger::Log(line);
            withAd(&CRVDelegate::onAppOpenAdClickedEvent, line);
            return;
        }
        case MediationAdEventKind::RevenuePaid: {
            std::string line = std::string(kTag) + "Đã nhận doanh thu: " + unit;
            CRVLogger::Log(line);
            withAd(&CRVDelegate::onAppOpenAdRevenuePaidEvent, line);
            return;
        }
        case MediationAdEventKind::DisplayFailed: {
            std::string line = std::string(kTag) + "Hiển thị thất bại: " + unit +
                               " - Lỗi: " + CRVErrorInfo::FromObject(event.error).Message();
            CRVLogger::LogWarning(line);
            CallIfAssigned(&CRVDelegate::onAppOpenAdFailedToDisplayEvent, line,
                           [&](const CRVAdDisplayFailedCallback& callback) {
                               callback(unit, CRVErrorInfo::FromObject(event.error),
                                        CRVAdInfo::FromObject(event.adInfo));
                           });
            if (!_detached) LoadAd(unit, false);
            return;
        }
        case MediationAdEventKind::Expanded:
        case MediationAdEventKind::Collapsed:
        case MediationAdEventKind::ReceivedReward:
            break;
    }
    CRVLogger::LogWarning(std::string(kTag) + "Bỏ qua sự kiện không thuộc định dạng này: " +
                          EventKindName(event.kind) + " - " + unit);
}

}  // namespace Corvane
