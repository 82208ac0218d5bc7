#include "sdk/facade/CRVManager.h"

#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"

namespace Corvane {

std::shared_ptr<CRVManager> CRVManager::SharedInstance() {
    return CRVSingleton<CRVManager>::sharedInstance();
}

void CRVManager::ResetInstance() {
    CRVSingleton<CRVManager>::ResetInstance();
}

void CRVManager::TrackEvent(const std::string&, const CRVEventParams&) {
    if (!_isInitTracking) {
        CRVLogger::LogWarning("Tracking chưa được khởi tạo, không thể track event!");
        return;
    }
    // Tracking is started only by the SDK's initialisation, which hands the event to the fan-out.
}

bool CRVManager::HasInterstitial(const std::string& adUnitId) {
    if (!_isInitAds) {
        CRVLogger::LogWarning("Ads chưa được khởi tạo, không thể kiểm tra interstitial!");
        return false;
    }
    if (adUnitId.empty()) {
        CRVLogger::LogError("AdUnitId trống, không thể hiển thị!");
        return false;
    }
    // Advertisements are started only by the SDK's initialisation, which brings the coordinator that
    // answers for the unit; without it nothing is loaded.
    return false;
}

}  // namespace Corvane
