// The services SDK's facade: the one entry point through which the hub and the game data reach the SDK.
// It checks its own initialisation flags and refuses, with a warning, every call made before the part it
// needs has been initialised; refused events are lost, nothing is queued.
//
//   Corvane::CRVManager::SharedInstance()->TrackEvent("level_start", {{"level_start", 0}});
//
// This build holds the facade's state and its refusals. Initialisation, the advertisement coordinator and
// the tracking fan-out arrive with the rest of the SDK; until then the flags stay clear, so every
// tracking call is refused and no advertisement is ever ready. Meant for the main thread.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/facade/CRVDelegate.h"

namespace Corvane {

/// The parameters of an analytics event: named values (text, integer, floating-point or boolean), in the
/// order they were added.
using CRVEventParams = std::vector<std::pair<std::string, std::any>>;

class CRVManager {
public:
    /// A facade with every flag clear (use SharedInstance; the constructor is public for the holder).
    CRVManager() = default;
    CRVManager(const CRVManager&) = delete;
    CRVManager& operator=(const CRVManager&) = delete;

    /// The facade, made on first use; the shared handle stays valid after a reset.
    static std::shared_ptr<CRVManager> SharedInstance();
    /// Drops the facade; the next SharedInstance starts idle.
    static void ResetInstance();

    /// The callback holder: read by whoever reports, at the moment it reports.
    CRVDelegate sdkDelegate;

    /// Advertisements and tracking are both initialised and no initialisation is running.
    bool IsSDKInitialized() const { return _isInitialized && !_isInitializing; }
    /// An initialisation is running.
    bool IsSDKInitializing() const { return _isInitializing; }
    /// The mediation SDK reported a successful start.
    bool IsAdsInitialized() const { return _isInitAds; }
    /// Tracking has been started.
    bool IsTrackingInitialized() const { return _isInitTracking; }

    /// Sends an analytics event to every configured back-end; before tracking is started it writes
    /// "Tracking chưa được khởi tạo, không thể track event!" and the event is lost.
    void TrackEvent(const std::string& eventName, const CRVEventParams& eventParams);

    /// Whether the interstitial unit has an advertisement ready; before advertisements are initialised it
    /// writes "Ads chưa được khởi tạo, không thể kiểm tra interstitial!" and answers false; an empty unit
    /// id writes the error "AdUnitId trống, không thể hiển thị!" and answers false.
    bool HasInterstitial(const std::string& adUnitId);

private:
    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _isInitAds = false;
    bool _isInitTracking = false;
};

}  // namespace Corvane
