// What the interstitial and rewarded managers have in common: the guarded load, show and readiness test of
// a unit, the back-off of failed loads, the reload after an advertisement closed or failed to show, and the
// report of every event to its callback of the holder. Each manager keeps one of these, described by the
// format's texts, the mediation SDK's operations and the holder's fields.
//
//   CRVFullscreenAdsFormat _format{kTraits};   // the interstitial's texts, operations and fields
//   void CRVAdsFormatInterstitialManager::LoadInterstitial(const std::string& unit) {
//       _format.Load(unit, weak_from_this());
//   }
//
// Main thread only; the manager hands the mediation SDK's events over before calling HandleEvent.
#pragma once

#include <memory>
#include <string>

#include "platform/vendor/MediationSdk.h"
#include "sdk/ads/CRVAdsLoadRetry.h"
#include "sdk/facade/CRVDelegate.h"

namespace Corvane {

/// One full-screen format as its manager sees it.
struct CRVFullscreenFormatTraits {
    const char* tag;  ///< "[Interstitial] - "
    void (*load)(const std::string&);
    bool (*isReady)(const std::string&);
    void (*show)(const std::string&, const std::string&, const std::string&);
    CRVAdInfoCallback CRVDelegate::*loaded;
    CRVAdLoadFailedCallback CRVDelegate::*loadFailed;
    CRVAdInfoCallback CRVDelegate::*displayed;
    CRVAdInfoCallback CRVDelegate::*clicked;
    CRVAdInfoCallback CRVDelegate::*revenuePaid;
    CRVAdInfoCallback CRVDelegate::*hidden;
    CRVAdDisplayFailedCallback CRVDelegate::*displayFailed;
    CRVAdRewardCallback CRVDelegate::*receivedReward;  ///< null for a format without rewards
};

class CRVFullscreenAdsFormat {
public:
    explicit CRVFullscreenAdsFormat(const CRVFullscreenFormatTraits& traits)
        : _traits(traits), _retry(traits.tag) {}

    /// Set once the manager has subscribed; cleared when it is detached.
    bool isInitialized = false;

    /// Asks the mediation SDK to load the unit (skipped while a retry of the format waits). `owner` is the
    /// manager, held weakly by a retry.
    void Load(const std::string& adUnitId, const std::weak_ptr<const void>& owner);
    /// Shows the unit when it is ready, else loads it.
    void Show(const std::string& adUnitId, const std::weak_ptr<const void>& owner);
    /// Whether the unit is ready.
    bool Has(const std::string& adUnitId);
    /// Reports one of the format's events (main thread).
    void HandleEvent(const MediationAdEvent& event, const std::weak_ptr<const void>& owner);
    /// The manager is going away: refuse everything and let no waiting retry load.
    void Detach();

    int RetryAttempt() const { return _retry.RetryAttempt(); }

private:
    /// The guards of an operation; `verb` names it in the refusal lines.
    bool Admit(const std::string& adUnitId, const char* verb) const;
    /// The load itself, after the guards.
    void StartLoad(const std::string& adUnitId, const std::weak_ptr<const void>& owner, bool isRetry);
    void OnLoadFailed(const MediationAdEvent& event, const std::weak_ptr<const void>& owner);

    const CRVFullscreenFormatTraits& _traits;
    CRVAdsLoadRetry _retry;
};

}  // namespace Corvane
