#include "sdk/tracking/CRVFacebookTrackingManager.h"

namespace Corvane {

struct CRVFacebookTrackingManager::Impl {
    bool initialized = false;
};

CRVFacebookTrackingManager::CRVFacebookTrackingManager() : _impl(std::make_unique<Impl>()) {}
CRVFacebookTrackingManager::~CRVFacebookTrackingManager() = default;

void CRVFacebookTrackingManager::Init(bool) {}
void CRVFacebookTrackingManager::StartTrack() {}
void CRVFacebookTrackingManager::PauseTrack() {}
void CRVFacebookTrackingManager::StopTrack() {}
void CRVFacebookTrackingManager::SaveUserId(const std::string&) {}
void CRVFacebookTrackingManager::SaveUserProperty(int, const std::string&) {}
void CRVFacebookTrackingManager::TrackEvent(const std::string&, const CRVTrackingParams&) {}
void CRVFacebookTrackingManager::TrackAdImpression(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
void CRVFacebookTrackingManager::TrackAdRevenueSdk(const std::string&, const CRVTrackingParams&, const std::string&,
                                               CRVMediationNetwork, const std::string&, double) {}
bool CRVFacebookTrackingManager::IsInitialized() const { return _impl->initialized; }

}  // namespace Corvane
