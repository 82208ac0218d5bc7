#include "sdk/tracking/CRVFacebookTrackingManager.h"

#include <exception>
#include <optional>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/vendor/Social.h"
#include "sdk/platform/CRVFacebookManager.h"
#include "sdk/tracking/CRVImpressionFilter.h"
#include "sdk/tracking/CRVTrackerSupport.h"

namespace Corvane {

namespace {

constexpr CRVTrackerLog kLog{"[Facebook]"};

}  // namespace

struct CRVFacebookTrackingManager::Impl {
    /// The ready flag, which the bootstrap's listener may set later (from any thread).
    std::shared_ptr<CRVBootstrapLink> link = std::make_shared<CRVBootstrapLink>();
    CRVImpressionFilter impressions;

    bool Ready() const { return link->ready.load(); }
    bool IsDuplicate(const char* operation, const std::string& network, const std::string& adUnitId,
                     std::string& key) {
        key = CRVImpressionFilter::Key(operation, network, adUnitId);
        if (!impressions.IsDuplicateImpression(key, Time::realtimeSinceStartupAsDouble())) return false;
        kLog.Warning("Impression trùng lặp: " + key);
        return true;
    }
};

CRVFacebookTrackingManager::CRVFacebookTrackingManager() : _impl(std::make_unique<Impl>()) {}
CRVFacebookTrackingManager::~CRVFacebookTrackingManager() = default;

void CRVFacebookTrackingManager::Init(bool /*isConsent*/) {
    Impl& d = *_impl;
    if (d.Ready()) {
        kLog.Warning("Đã khởi tạo trước đó: Không thực hiện lại!");
        return;
    }
    try {
        std::shared_ptr<CRVFacebookManager> bootstrap = CRVFacebookManager::SharedInstance();
        if (bootstrap->IsInited()) {
            d.link->ready = true;
            kLog.Info("Đã sẵn sàng");
            return;
        }
        if (bootstrap->IsIniting())
            kLog.Info("Đang chờ khởi tạo...");
        else
            kLog.Error("Khởi tạo thất bại: Có thể là chưa khởi tạo.");
        // Waiting or idle, the tracker becomes ready whenever the bootstrap's start ends well (an idle one
        // may still be started later). The listener holds the tracker's link weakly.
        std::weak_ptr<CRVBootstrapLink> weakLink = d.link;
        bootstrap->OnFacebookInitializationEvent([weakLink](bool isInitialized) {
            std::shared_ptr<CRVBootstrapLink> link = weakLink.lock();
            if (!link) return;
            if (isInitialized) {
                link->ready = true;  // once ready, a tracker stays ready
                kLog.Info("Khởi tạo thành công");
            } else {
                kLog.Info("Khởi tạo thất bại");
            }
        });
    } catch (const std::exception& e) {
        d.link->ready = false;
        kLog.Error(std::string("Khởi tạo thất bại: ") + e.what());
    }
}

void CRVFacebookTrackingManager::StartTrack() {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể bắt đầu tracking!")) return;
    kLog.Info("Bắt đầu tracking");
}

void CRVFacebookTrackingManager::PauseTrack() {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể tạm dừng tracking!")) return;
    kLog.Info("Tạm dừng tracking: Không hỗ trợ trực tiếp");
}

void CRVFacebookTrackingManager::StopTrack() {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể dừng tracking!")) return;
    kLog.Info("Dừng tracking: Không hỗ trợ trực tiếp");
}

void CRVFacebookTrackingManager::SaveUserId(const std::string& userId) {
    // The social back-end takes no user id: only the line.
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể lưu userId!") ||
        !CheckNotEmpty(kLog, userId, "UserId trống: Không thể lưu!"))
        return;
    kLog.Info("Đã lưu userId: " + userId);
}

void CRVFacebookTrackingManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    // Nor user properties.
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể lưu user property!") ||
        !CheckNotEmpty(kLog, currentMode, "CurrentMode trống: Không thể lưu!"))
        return;
    kLog.Info("Đã lưu user property: current_level: " + std::to_string(currentLevel) +
              ", current_mode: " + currentMode);
}

void CRVFacebookTrackingManager::TrackEvent(const std::string& eventName,
                                            const CRVTrackingParams& eventParams) {
    if (!CheckReady(kLog, _impl->Ready(), "Chưa khởi tạo: Không thể track event!") ||
        !CheckNotEmpty(kLog, eventName, "Event name trống: Không thể track!"))
        return;
    Social::LogAppEvent(eventName, std::nullopt, eventParams);
    kLog.Info("Track event: Event name: " + eventName + "\nEvent params: " + BoxedParamsJson(eventParams));
}

void CRVFacebookTrackingManager::TrackAdImpression(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    Impl& d = *_impl;
    std::string key;
    if (!CheckAdArguments(kLog, d.Ready(), adUnitId, monetization, currency) ||
        d.IsDuplicate("TrackAdImpression", monetization, adUnitId, key))
        return;
    Social::LogAppEvent("AdImpression", static_cast<float>(revenue), eventParams);
    kLog.Info(AdRecordLine("Track Ad Impression", eventParams, monetization, ToString(mediation), currency,
                           revenue, key));
}

void CRVFacebookTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId,
                                                   const CRVTrackingParams& eventParams,
                                                   const std::string& monetization,
                                                   CRVMediationNetwork mediation, const std::string& currency,
                                                   double revenue) {
    Impl& d = *_impl;
    std::string key;
    if (!CheckAdArguments(kLog, d.Ready(), adUnitId, monetization, currency) ||
        d.IsDuplicate("TrackAdRevenueSdk", monetization, adUnitId, key))
        return;
    CRVTrackingParams record = eventParams;
    SetBoxed(record, "monetization", monetization);
    SetBoxed(record, "mediation", mediation);
    SetBoxed(record, "currency", currency);
    SetBoxed(record, "revenue", revenue);
    TrackEvent("ad_revenue_sdk", record);
    kLog.Info(AdRecordLine("Track Ad Revenue SDK", record, monetization, ToString(mediation), currency,
                           revenue, key));
}

bool CRVFacebookTrackingManager::IsInitialized() const {
    return _impl->Ready();
}

}  // namespace Corvane
