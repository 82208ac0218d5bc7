// The analytics back-end adapter for the analytics service: events with typed parameters, the user id and
// user properties. It attaches to the app-services bootstrap (CRVFirebaseManager) and becomes ready when that
// is up: at once, or whenever the bootstrap's start ends well later (even one started only after this
// tracker's Init). Repeated advertisement impressions (same network and unit within a second of real time)
// are dropped.
//
// Parameters: integers (32 and 64 bit) as integer parameters, floats widened to double, texts, booleans
// ("True"/"False") and enumerations (by name) as texts, a missing value as the empty text. An event name
// longer than 40 UTF-16 code units is cut (never inside a character) with one warning.
//
// Made only by the fan-out (CRVTrackingManager::Init). Main thread; the bootstrap's listener may come
// from any thread and does nothing once the tracker is gone.
#pragma once

#include <memory>
#include <string>

#include "sdk/tracking/CRVTrackingProtocol.h"

namespace Corvane {

class CRVFirebaseTrackingManager : public CRVTrackingProtocol,
                                   public std::enable_shared_from_this<CRVFirebaseTrackingManager> {
public:
    CRVFirebaseTrackingManager();
    ~CRVFirebaseTrackingManager() override;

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
