// The medium-rectangle (MREC) format: places a unit at one of nine positions, logs the colour it is given (a
// medium rectangle has no background of its own), shows, hides and destroys it through the mediation SDK, and
// reports every event of the format to its callback of the holder. It never retries or reloads.
//
//   auto mrec = CRVAdsFormatMRecManager::SharedInstance();
//   mrec->CreateMRec("mrec-unit", Color::black(), CRVMRecPosition::Centered);
//
// Operations are called on the main thread; the mediation SDK's events are handed to it before they touch
// anything, and a reset drops what is still on its way.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdViewFormat.h"
#include "sdk/ads/CRVAdsManager.h"

namespace Corvane {

class CRVAdsFormatMRecManager : public std::enable_shared_from_this<CRVAdsFormatMRecManager> {
public:
    /// Subscribes to the format's events and is ready at once.
    CRVAdsFormatMRecManager();
    /// Detaches from the mediation SDK's events.
    ~CRVAdsFormatMRecManager();
    CRVAdsFormatMRecManager(const CRVAdsFormatMRecManager&) = delete;
    CRVAdsFormatMRecManager& operator=(const CRVAdsFormatMRecManager&) = delete;

    /// The manager, made on first use.
    static std::shared_ptr<CRVAdsFormatMRecManager> SharedInstance();
    /// Detaches the current manager and drops it; the next SharedInstance makes a fresh one.
    static void ResetInstance();

    /// Places the unit; a position outside the nine is replaced by Centered with a warning.
    void CreateMRec(const std::string& adUnitId, Color backgroundColor, CRVMRecPosition position);
    void ShowMRec(const std::string& adUnitId);
    void HideMRec(const std::string& adUnitId);
    void DestroyMRec(const std::string& adUnitId);

    bool IsInitialized() const { return _format.isInitialized; }

private:
    void HandleEvent(const MediationAdEvent& event);
    void Detach();

    CRVAdViewFormat _format;
    MediationSdk::SubscriptionId _subscription = 0;
    bool _subscribed = false;
};

}  // namespace Corvane
