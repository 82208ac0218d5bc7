#include "sdk/ads/CRVAdViewFormat.h"

#include "platform/engine/Log.h"
#include "sdk/ads/CRVAdInfo.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

using namespace CRVAdsReporting;

bool CRVAdViewFormat::Admit(const std::string& adUnitId, const char* verb,
                            const char* uninitialisedLine) const {
    if (!isInitialized) {
        CRVLogger::LogWarning(uninitialisedLine
                                  ? std::string(uninitialisedLine)
                                  : std::string(_traits.tag) + "Chưa khởi tạo, không thể " + verb + "!");
        return false;
    }
    if (adUnitId.empty()) {
        CRVLogger::LogError(std::string(_traits.tag) + "AdUnitId trống, không thể " + verb + "!");
        return false;
    }
    return true;
}

void CRVAdViewFormat::Create(const std::string& adUnitId, const Color& backgroundColor, int position) {
    std::string uninitialised = std::string(_traits.tag) + "Chưa khởi tạo!";
    if (!Admit(adUnitId, "tạo", uninitialised.c_str())) return;
    if (position < 0 || position > 8) {
        CRVLogger::LogWarning(std::string(_traits.tag) + "Vị trí không hợp lệ: " + std::to_string(position) +
                              ", dùng " + _traits.positionName(_traits.defaultPosition));
        position = _traits.defaultPosition;
    }
    _traits.create(adUnitId, MediationAdPosition(position));
    if (_traits.setBackgroundColor)
        _traits.setBackgroundColor(adUnitId, backgroundColor.r, backgroundColor.g, backgroundColor.b,
                                   backgroundColor.a);
    CRVLogger::Log(FormatText(_traits.createdLine,
                              {adUnitId, _traits.positionName(position), ColorText(backgroundColor)}));
}

void CRVAdViewFormat::Show(const std::string& adUnitId) {
    if (!Admit(adUnitId, "hiển thị", nullptr)) return;
    _traits.show(adUnitId);
    CRVLogger::Log(std::string(_traits.tag) + "Đang hiển thị: " + adUnitId);
}

void CRVAdViewFormat::Hide(const std::string& adUnitId) {
    if (!Admit(adUnitId, "ẩn", nullptr)) return;
    _traits.hide(adUnitId);
    CRVLogger::Log(std::string(_traits.tag) + "Đã ẩn: " + adUnitId);
}

void CRVAdViewFormat::Destroy(const std::string& adUnitId) {
    if (!Admit(adUnitId, "hủy", nullptr)) return;
    _traits.destroy(adUnitId);
    CRVLogger::Log(std::string(_traits.tag) + "Đã hủy: " + adUnitId);
}

void CRVAdViewFormat::HandleEvent(const MediationAdEvent& event) {
    if (!isInitialized) return;  // detached: what was on its way is dropped
    const std::string& unit = event.adUnitId;
    const std::string tag = _traits.tag;
    switch (event.kind) {
        case MediationAdEventKind::Loaded:
            Report(tag + "Load thành công: " + unit, Field(_traits.loaded), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::LoadFailed: {
            CRVErrorInfo error = CRVErrorInfo::FromObject(event.error);
            std::string name = "Load thất bại";
            if (_traits.loadFailedNamesError) name += " - Lỗi: " + error.Message();
            Report(tag + name + ": " + unit, Field(_traits.loadFailed), unit, error);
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
        case MediationAdEventKind::Expanded:
            Report(tag + "Đã mở rộng: " + unit, Field(_traits.expanded), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::Collapsed:
            Report(tag + "Đã thu gọn: " + unit, Field(_traits.collapsed), unit,
                   CRVAdInfo::FromObject(event.adInfo));
            return;
        case MediationAdEventKind::Displayed:
        case MediationAdEventKind::Hidden:
        case MediationAdEventKind::DisplayFailed:
        case MediationAdEventKind::ReceivedReward:
            break;
    }
    CRVLogger::LogWarning(tag + "Bỏ qua sự kiện không thuộc định dạng này: " + EventKindName(event.kind) +
                          " - " + unit);
}

}  // namespace Corvane
