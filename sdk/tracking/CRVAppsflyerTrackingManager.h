// The analytics back-end adapter for the mobile attribution service: a consent record, events with text
// parameters, advertisement-revenue records, the customer user id and additional data. Init starts the
// attribution SDK with the developer key and application id that the fan-out sets before it, unless the SDK
// is already up (then it only attaches); the key is a credential, never logged, not even inside an SDK's
// error message. The consent record's "subject to the regulation" is where the mediation SDK's consent flow
// placed the user; the two consents are the user's answer. Network names are the attribution SDK's own;
// repeated advertisement impressions (same mapped network and unit within a second of real time) are
// dropped. The SDK's request and in-app responses are logged until the tracker is destroyed.
//
// Made only by the fan-out (CRVTrackingManager::Init). Main thread.
#pragma once

#include <memory>
#include <string>

#include "sdk/tracking/CRVTrackingProtocol.h"

namespace Corvane {

class CRVAppsflyerTrackingManager : public CRVTrackingProtocol,
                                    public std::enable_shared_from_this<CRVAppsflyerTrackingManager> {
public:
    CRVAppsflyerTrackingManager();
    ~CRVAppsflyerTrackingManager() override;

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

    /// The attribution SDK's developer key and application id (the configuration's "appsflyer_configs"),
    /// set by the fan-out before Init.
    std::string devKey;
    std::string appId;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Corvane
