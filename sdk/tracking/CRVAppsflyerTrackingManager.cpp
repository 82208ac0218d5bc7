#include "sdk/tracking/CRVAppsflyerTrackingManager.h"

namespace Corvane {

struct CRVAppsflyerTrackingManager::Impl {
    bool initialized = false;
};

CRVAppsflyerTrackingManager::CRVAppsflyerTrackingManager() : _impl(std::make_unique<Impl>()) {}
CRVAppsflyerTrackingManager::~CRVAppsflyerTrackingManager() = default;

void CRVAppsflyerTrackingManager::Init(bool) {}
void CRVAppsflyerTrackingManager::StartTrack() {}
void CRVAppsflyerTrackingManager::PauseTrack() {}
void CRVAppsflyerTrackingManager::StopTrack() {}
void CRVAppsflyerTrackingManager::SaveUserId(const std::string&) {}
void CRVAppsflyerTrackingManager::SaveUserProperty(int, const std::string&) {}
void CRVAppsflyerTrackingManager::TrackEvent(const std::string&, const CRVTrackingParams&) {}
void CRVAppsflyerTrackingManager::TrackAdImpression(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
void CRVAppsflyerTrackingManager::TrackAdRevenueSdk(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
bool CRVAppsflyerTrackingManager::IsInitialized() const { return _impl->initialized; }

}  // namespace Corvane
