#include "sdk/ads/CRVFullscreenAdsFormat.h"

#include "platform/engine/Log.h"
#include "sdk/ads/CRVAdInfo.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

using namespace CRVAdsReporting;

bool CRVFullscreenAdsFormat::Admit(const std::string& adUnitId, const char* verb) const {
    if (!isInitialized) {
        CRVLogger::LogWarning(std::string(_traits.tag) + "Chưa khởi tạo, không thể " + verb + "!");
        return false;
    }
    if (adUnitId.empty()) {
        CRVLogger::LogError(std::string(_traits.tag) + "AdUnitId trống, không thể " + verb + "!");
        return false;
    }
    return true;
}

void CRVFullscreenAdsFormat::Load(const std::string& adUnitId, const std::weak_ptr<const void>& owner) {
    if (!Admit(adUnitId, "load")) return;
    StartLoad(adUnitId, owner, false);
}

void CRVFullscreenAdsFormat::StartLoad(const std::string& adUnitId, const std::weak_ptr<const void>&,
                                       bool isRetry) {
    if (!isRetry && _retry.IsWaiting()) {
        // A failed load is waiting for its retry: a second chain would use up the attempts of the first.
        CRVLogger::LogWarning(std::string(_traits.tag) + "Đang chờ thử lại, bỏ qua load: " + adUnitId);
        return;
    }
    _traits.load(adUnitId);
    CRVLogger::Log(std::string(_traits.tag) + "Đang load: " + adUnitId);
}

void CRVFullscreenAdsFormat::Show(const std::string& adUnitId, const std::weak_ptr<const void>& owner) {
    if (!Admit(adUnitId, "hiển thị")) return;
    if (_traits.isReady(adUnitId)) {
        _traits.show(adUnitId, "", "");
        CRVLogger::Log(std::string(_traits.tag) + "Đang hiển thị: " + adUnitId);
        return;
    }
    CRVLogger::LogWarning(std::string(_traits.tag) + "Chưa sẵn sàng: " + adUnitId + ", đang load lại...");
    StartLoad(adUnitId, owner, false);
}

bool CRVFullscreenAdsFormat::Has(const std::string& adUnitId) {
    if (!Admit(adUnitId, "kiểm tra")) return false;
    bool ready = _traits.isReady(adUnitId);
    CRVLogger::Log(std::string(_traits.tag) +
                   FormatText("Kiểm tra trạng thái: {0} - Sẵn sàng: {1}", {adUnitId, BoolText(ready)}));
    return ready;
}

void CRVFullscreenAdsFormat::OnLoadFailed(const MediationAdEvent& event,
                                          const std::weak_ptr<const void>& owner) {
    const std::string& unit = event.adUnitId;
    CRVErrorInfo error = CRVErrorInfo::FromObject(event.error);
    std::optional<double> delay = _retry.Fail(unit, error.Message());
    if (delay) {
        _retry.Schedule(*delay, owner, [this, unit, owner] {
            if (Admit(unit, "load")) StartLoad(unit, owner, true);
        });
    }
    std::string name = delay ? "Load thất bại" : "Load thất bại (Đã thử lại tối đa)";
    Report(_traits.tag + name + ": " + unit, Field(_traits.loadFailed), unit, error);
}

void CRVFullscreenAdsFormat::HandleEvent(const MediationAdEvent& event,
                                         const std::weak_ptr<const void>& owner) {
    if (!isInitialized) return;  // detached: what was on its way is dropped
    const std::string& unit = event.adUnitId;
    const std::string tag = _traits.tag;
    switch (event.kind) {
        case MediationAdEventKind::Loaded:
            _retry.Succeeded();
            Report(tag + "Load thành công: " + unit, Field(_traits.loaded), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::LoadFailed:
            OnLoadFailed(event, owner);
            return;
        case MediationAdEventKind::Displayed:
            Report(tag + "Hiển thị thành công: " + unit, Field(_traits.displayed), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::DisplayFailed: {
            CRVErrorInfo error = CRVErrorInfo::FromObject(event.error);
            CRVAdInfo ad = CRVAdInfo::FromObject(event.adInfo);
            std::string line = tag + "Hiển thị thất bại: " + unit + " - Lỗi: " + error.Message();
            CRVLogger::LogWarning(line);
            Load(unit, owner);
            Report(line, Field(_traits.displayFailed), unit, error, ad);
            return;
        }
        case MediationAdEventKind::Clicked:
            Report(tag + "Đã click: " + unit, Field(_traits.clicked), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::RevenuePaid:
            Report(tag + "Đã nhận doanh thu: " + unit, Field(_traits.revenuePaid), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::Hidden: {
            CRVAdInfo ad = CRVAdInfo::FromObject(event.adInfo);
            Load(unit, owner);
            Report(tag + "Đã đóng: " + unit, Field(_traits.hidden), unit, ad);
            return;
        }
        case MediationAdEventKind::ReceivedReward:
            if (_traits.receivedReward) {
                CRVReward reward = CRVReward::FromObject(event.reward);
                CRVAdInfo ad = CRVAdInfo::FromObject(event.adInfo);
                Report(tag + FormatText("Đã nhận phần thưởng: {0} - Phần thưởng: {1} {2}",
                                        {unit, std::to_string(reward.Amount()), reward.Label()}),
                       Field(_traits.receivedReward), unit, reward, ad);
                return;
            }
            break;
        case MediationAdEventKind::Expanded:
        case MediationAdEventKind::Collapsed:
            break;
    }
    CRVLogger::LogWarning(tag + "Bỏ qua sự kiện không thuộc định dạng này: " + EventKindName(event.kind) +
                          " - " + unit);
}

void CRVFullscreenAdsFormat::Detach() {
    isInitialized = false;
    _retry.Cancel();
}

}  // namespace Corvane
