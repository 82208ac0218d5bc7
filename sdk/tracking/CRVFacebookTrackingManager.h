// The analytics back-end adapter for the social platform's app events, with an optional value to sum
// (the boxed parameters go as they are). It attaches to the social bootstrap (CRVFacebookManager) and
// becomes ready when that is up: at once, or whenever the bootstrap's start ends well later (even one
// started only after this tracker's Init). The user id and properties are only logged. Repeated
// advertisement impressions (same network and unit within a second of real time) are dropped.
//
// Made only by the fan-out (CRVTrackingManager::Init). Main thread; the bootstrap's listener may come
// from any thread and does nothing once the tracker is gone.
#pragma once

#include <memory>
#include <string>

#include "sdk/tracking/CRVTrackingProtocol.h"

namespace Corvane {

class CRVFacebookTrackingManager : public CRVTrackingProtocol,
                                   public std::enable_shared_from_this<CRVFacebookTrackingManager> {
public:
    CRVFacebookTrackingManager();
    ~CRVFacebookTrackingManager() override;

    void Init(bool isConsent) override;
    void StartTrack() override;
    void PauseTrack() override;
    void StopTrack() override;
    void SaveUserId(const std::string& userId) override;
    void SaveUserProperty(int currentLevel, const std::string& currentMode) override;
    void TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams) override;
    void TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override;
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override;

    /// Whether the tracker accepts calls.
    bool IsInitialized() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Corvane
