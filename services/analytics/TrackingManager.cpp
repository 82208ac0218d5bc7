#include "services/analytics/TrackingManager.h"

#include "sdk/facade/CRVManager.h"
#include "services/remote_config/FirebaseInstance.h"

namespace Loomkit::APIs::Analytics::Analytics {

using Loomkit::FirebaseService::FirebaseInstance;

std::string TrackingManager::RemoveSpaces(std::string_view eventName) {
    std::string name;
    name.reserve(eventName.size());
    for (char c : eventName)
        if (c != ' ') name += c;
    return name;
}

void TrackingManager::TrackFirebaseEvent(const std::string& eventName,
                                         const AnalyticsParameters& parameters) {
    Corvane::CRVManager::SharedInstance()->TrackEvent(RemoveSpaces(eventName), parameters);
}

void TrackingManager::TrackFirebaseEvent(const std::string& eventName) {
    TrackFirebaseEvent(eventName, AnalyticsParameters{});
}

void TrackingManager::SetUserProperty(const std::string&, const std::string&) {
    // A user property needs the analytics app instance, which exists only once the analytics SDK's
    // dependency check has succeeded; until then the property is skipped silently.
    if (!FirebaseInstance::HasInstance()) return;
}

void TrackingManager::ShowAdsEvent(AnalyticID::AdsType kind) {
    adsType = kind;
    StartRoutine(ResetAdsTypeLater());
}

void TrackingManager::CloseAdsEvent() {
    StartRoutine(ResetAdsTypeLater());
}

Routine TrackingManager::ResetAdsTypeLater() {
    co_await WaitRealSeconds(kAdsTypeResetSeconds);
    adsType = AnalyticID::AdsType::none;
}

}  // namespace Loomkit::APIs::Analytics::Analytics
