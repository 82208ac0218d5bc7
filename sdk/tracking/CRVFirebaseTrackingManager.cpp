#include "sdk/tracking/CRVFirebaseTrackingManager.h"

namespace Corvane {

struct CRVFirebaseTrackingManager::Impl {
    bool initialized = false;
};

CRVFirebaseTrackingManager::CRVFirebaseTrackingManager() : _impl(std::make_unique<Impl>()) {}
CRVFirebaseTrackingManager::~CRVFirebaseTrackingManager() = default;

void CRVFirebaseTrackingManager::Init(bool) {}
void CRVFirebaseTrackingManager::StartTrack() {}
void CRVFirebaseTrackingManager::PauseTrack() {}
void CRVFirebaseTrackingManager::StopTrack() {}
void CRVFirebaseTrackingManager::SaveUserId(const std::string&) {}
void CRVFirebaseTrackingManager::SaveUserProperty(int, const std::string&) {}
void CRVFirebaseTrackingManager::TrackEvent(const std::string&, const CRVTrackingParams&) {}
void CRVFirebaseTrackingManager::TrackAdImpression(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
void CRVFirebaseTrackingManager::TrackAdRevenueSdk(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
bool CRVFirebaseTrackingManager::IsInitialized() const { return _impl->initialized; }

}  // namespace Corvane
