// What every analytics back-end of the SDK offers, and what the fan-out that sends to all of them offers
// too: set-up with the user's advertising consent, start/pause/stop, the user id and properties, events
// with boxed parameters, and advertisement impressions and revenue records.
//
// All operations run on the main thread.
#pragma once

#include <string>

#include "platform/engine/Boxed.h"
#include "sdk/tracking/CRVTrackingTypes.h"

namespace Corvane {

/// An event's parameters: boxed values under text keys, in insertion order. An empty map stands for a
/// missing one.
using CRVTrackingParams = BoxedParams;

class CRVTrackingProtocol {
public:
    virtual ~CRVTrackingProtocol() = default;

    /// Sets up the back-end; `isConsent` is the user's advertising-consent answer as the mediation SDK
    /// reported it.
    virtual void Init(bool isConsent) = 0;
    virtual void StartTrack() = 0;
    virtual void PauseTrack() = 0;
    virtual void StopTrack() = 0;
    virtual void SaveUserId(const std::string& userId) = 0;
    virtual void SaveUserProperty(int currentLevel, const std::string& currentMode) = 0;
    virtual void TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams) = 0;
    /// An advertisement impression: `monetization` names the network that filled it, `revenue` is its
    /// revenue in `currency`.
    virtual void TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue) = 0;
    /// The same arguments, reported as an advertisement-revenue record.
    virtual void TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                   const std::string& monetization, CRVMediationNetwork mediation,
                                   const std::string& currency, double revenue) = 0;
};

}  // namespace Corvane
