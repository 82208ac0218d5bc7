// The one callback holder through which the SDK reports back to the application. Every field holds at most
// one callback and starts empty; a setter named like the field replaces it. Whoever reports reads the holder
// through CRVManager::SharedInstance()->sdkDelegate at the moment it reports, so a callback assigned later
// takes effect from the next event on.
//
//   CRVManager::SharedInstance()->sdkDelegate.OnRewardedAdReceivedRewardEvent(
//       [](const std::string& unit, const CRVReward& reward, const CRVAdInfo& ad) { ... });
//
// Callbacks are called on the main thread; one that throws is logged and skipped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "sdk/ads/CRVAdInfo.h"
#include "sdk/platform/CRVPushRecords.h"

namespace Corvane {

/// success, consent, error message (none on success).
using CRVSdkInitializationCallback = std::function<void(bool, bool, const std::optional<std::string>&)>;
/// success, error message (none on success).
using CRVPartInitializedCallback = std::function<void(bool, const std::optional<std::string>&)>;
/// unit id, advertisement.
using CRVAdInfoCallback = std::function<void(const std::string&, const CRVAdInfo&)>;
/// unit id, error.
using CRVAdLoadFailedCallback = std::function<void(const std::string&, const CRVErrorInfo&)>;
/// unit id, error, advertisement.
using CRVAdDisplayFailedCallback = std::function<void(const std::string&, const CRVErrorInfo&, const CRVAdInfo&)>;
/// unit id, reward, advertisement.
using CRVAdRewardCallback = std::function<void(const std::string&, const CRVReward&, const CRVAdInfo&)>;
/// a new push token (never log it).
using CRVTokenReceivedCallback = std::function<void(const CRVTokenReceivedEventArgs&)>;
/// a received push message.
using CRVMessageReceivedCallback = std::function<void(const CRVMessageReceivedEventArgs&)>;

// Holds the callbacks and nothing else: no lock, no queue and no replay of events that came before
// an assignment. The facade's Report skips an empty field and calls a copy of a filled one, so a
// callback may replace or clear its own field while it runs.
class CRVDelegate {
public:
    // Can fire many times in one run: at the end of InitSDK and of ReinitializeAds, and again when
    // either is called with its part already up. ReinitializeTracking fires it too, with false and
    // no error text when the advertisements are down, so a handler must accept a failure without a
    // message.
    CRVSdkInitializationCallback onSDKInitializationEvent;
    // Fires straight after the SDK event, with the same success flag and error, when InitSDK or
    // ReinitializeAds ends. An InitSDK call on an SDK that is already up repeats the SDK event but
    // not this one.
    CRVPartInitializedCallback onAdsInitializedEvent;
    // Success here means the tracking fan-out says it is initialised, not merely that its start
    // was called. With no back-end it gets false and a fixed text.
    CRVPartInitializedCallback onTrackingInitializedEvent;
    // The app-open family has the full-screen set of seven events: loaded, load failed, displayed,
    // clicked, revenue paid, hidden and failed to display.
    CRVAdInfoCallback onAppOpenAdLoadedEvent;
    // A failed load has no advertisement to describe, so the callback gets the unit id and the
    // error but no CRVAdInfo.
    CRVAdLoadFailedCallback onAppOpenAdLoadFailedEvent;
    CRVAdInfoCallback onAppOpenAdDisplayedEvent;
    CRVAdInfoCallback onAppOpenAdClickedEvent;
    CRVAdInfoCallback onAppOpenAdRevenuePaidEvent;
    CRVAdInfoCallback onAppOpenAdHiddenEvent;
    // Unlike a failed load, a failed display concerns a known advertisement, so the callback gets
    // both the error and the CRVAdInfo.
    CRVAdDisplayFailedCallback onAppOpenAdFailedToDisplayEvent;
    // Banners have no displayed, hidden or failed-to-display fields; they have expanded and
    // collapsed ones instead. Code that waits for a hidden event must not be reused for them.
    CRVAdInfoCallback onBannerAdLoadedEvent;
    CRVAdLoadFailedCallback onBannerAdLoadFailedEvent;
    CRVAdInfoCallback onBannerAdClickedEvent;
    CRVAdInfoCallback onBannerAdRevenuePaidEvent;
    CRVAdInfoCallback onBannerAdExpandedEvent;
    CRVAdInfoCallback onBannerAdCollapsedEvent;
    // Same six events and signatures as the banner family. The types are identical, so assigning a
    // banner handler to an MREC field compiles without complaint.
    CRVAdInfoCallback onMRecAdLoadedEvent;
    CRVAdLoadFailedCallback onMRecAdLoadFailedEvent;
    CRVAdInfoCallback onMRecAdClickedEvent;
    CRVAdInfoCallback onMRecAdRevenuePaidEvent;
    CRVAdInfoCallback onMRecAdExpandedEvent;
    CRVAdInfoCallback onMRecAdCollapsedEvent;
    // Same seven events and signatures as the app-open family.
    CRVAdInfoCallback onInterstitialAdLoadedEvent;
    CRVAdLoadFailedCallback onInterstitialAdLoadFailedEvent;
    CRVAdInfoCallback onInterstitialAdDisplayedEvent;
    CRVAdInfoCallback onInterstitialAdClickedEvent;
    CRVAdInfoCallback onInterstitialAdRevenuePaidEvent;
    CRVAdInfoCallback onInterstitialAdHiddenEvent;
    CRVAdDisplayFailedCallback onInterstitialAdFailedToDisplayEvent;
    // The seven full-screen events again, plus the reward event at the end of the family.
    CRVAdInfoCallback onRewardedAdLoadedEvent;
    CRVAdLoadFailedCallback onRewardedAdLoadFailedEvent;
    CRVAdInfoCallback onRewardedAdDisplayedEvent;
    CRVAdInfoCallback onRewardedAdClickedEvent;
    CRVAdInfoCallback onRewardedAdRevenuePaidEvent;
    // Carries only the unit id and the advertisement, so a handler cannot tell from this event
    // alone whether a reward was given.
    CRVAdInfoCallback onRewardedAdHiddenEvent;
    CRVAdDisplayFailedCallback onRewardedAdFailedToDisplayEvent;
    // The one callback that receives a CRVReward; whatever grants the reward to the player has to
    // hang on this field.
    CRVAdRewardCallback onRewardedAdReceivedRewardEvent;
    // The two push callbacks take a single event record and no unit id, as they belong to no
    // advertisement.
    CRVTokenReceivedCallback onFCMTokenReceivedEvent;
    CRVMessageReceivedCallback onFCMMessageReceivedEvent;

    // Each setter differs from its field only in the case of the first letter: OnX(...) assigns,
    // onX is the stored function. The argument is taken by value and moved in, so a temporary
    // lambda is not copied. Passing nullptr or an empty function clears the field, and the event
    // is then skipped.
    void OnSDKInitializationEvent(CRVSdkInitializationCallback action) { onSDKInitializationEvent = std::move(action); }
    // Assign this before InitSDK. A handler set after the SDK is up hears nothing from another
    // InitSDK call, while ReinitializeAds repeats the result for it.
    void OnAdsInitializedEvent(CRVPartInitializedCallback action) { onAdsInitializedEvent = std::move(action); }
    // A handler set late can get the current state from ReinitializeTracking, which reports it
    // again when tracking has already been started.
    void OnTrackingInitializedEvent(CRVPartInitializedCallback action) { onTrackingInitializedEvent = std::move(action); }
    void OnAppOpenAdLoadedEvent(CRVAdInfoCallback action) { onAppOpenAdLoadedEvent = std::move(action); }
    void OnAppOpenAdLoadFailedEvent(CRVAdLoadFailedCallback action) { onAppOpenAdLoadFailedEvent = std::move(action); }
    void OnAppOpenAdDisplayedEvent(CRVAdInfoCallback action) { onAppOpenAdDisplayedEvent = std::move(action); }
    void OnAppOpenAdClickedEvent(CRVAdInfoCallback action) { onAppOpenAdClickedEvent = std::move(action); }
    void OnAppOpenAdRevenuePaidEvent(CRVAdInfoCallback action) { onAppOpenAdRevenuePaidEvent = std::move(action); }
    void OnAppOpenAdHiddenEvent(CRVAdInfoCallback action) { onAppOpenAdHiddenEvent = std::move(action); }
    void OnAppOpenAdFailedToDisplayEvent(CRVAdDisplayFailedCallback action) { onAppOpenAdFailedToDisplayEvent = std::move(action); }
    void OnBannerAdLoadedEvent(CRVAdInfoCallback action) { onBannerAdLoadedEvent = std::move(action); }
    void OnBannerAdLoadFailedEvent(CRVAdLoadFailedCallback action) { onBannerAdLoadFailedEvent = std::move(action); }
    void OnBannerAdClickedEvent(CRVAdInfoCallback action) { onBannerAdClickedEvent = std::move(action); }
    void OnBannerAdRevenuePaidEvent(CRVAdInfoCallback action) { onBannerAdRevenuePaidEvent = std::move(action); }
    void OnBannerAdExpandedEvent(CRVAdInfoCallback action) { onBannerAdExpandedEvent = std::move(action); }
    void OnBannerAdCollapsedEvent(CRVAdInfoCallback action) { onBannerAdCollapsedEvent = std::move(action); }
    void OnMRecAdLoadedEvent(CRVAdInfoCallback action) { onMRecAdLoadedEvent = std::move(action); }
    void OnMRecAdLoadFailedEvent(CRVAdLoadFailedCallback action) { onMRecAdLoadFailedEvent = std::move(action); }
    void OnMRecAdClickedEvent(CRVAdInfoCallback action) { onMRecAdClickedEvent = std::move(action); }
    void OnMRecAdRevenuePaidEvent(CRVAdInfoCallback action) { onMRecAdRevenuePaidEvent = std::move(action); }
    void OnMRecAdExpandedEvent(CRVAdInfoCallback action) { onMRecAdExpandedEvent = std::move(action); }
    void OnMRecAdCollapsedEvent(CRVAdInfoCallback action) { onMRecAdCollapsedEvent = std::move(action); }
    void OnInterstitialAdLoadedEvent(CRVAdInfoCallback action) { onInterstitialAdLoadedEvent = std::move(action); }
    void OnInterstitialAdLoadFailedEvent(CRVAdLoadFailedCallback action) { onInterstitialAdLoadFailedEvent = std::move(action); }
    void OnInterstitialAdDisplayedEvent(CRVAdInfoCallback action) { onInterstitialAdDisplayedEvent = std::move(action); }
    void OnInterstitialAdClickedEvent(CRVAdInfoCallback action) { onInterstitialAdClickedEvent = std::move(action); }
    void OnInterstitialAdRevenuePaidEvent(CRVAdInfoCallback action) { onInterstitialAdRevenuePaidEvent = std::move(action); }
    void OnInterstitialAdHiddenEvent(CRVAdInfoCallback action) { onInterstitialAdHiddenEvent = std::move(action); }
    void OnInterstitialAdFailedToDisplayEvent(CRVAdDisplayFailedCallback action) { onInterstitialAdFailedToDisplayEvent = std::move(action); }
    void OnRewardedAdLoadedEvent(CRVAdInfoCallback action) { onRewardedAdLoadedEvent = std::move(action); }
    void OnRewardedAdLoadFailedEvent(CRVAdLoadFailedCallback action) { onRewardedAdLoadFailedEvent = std::move(action); }
    void OnRewardedAdDisplayedEvent(CRVAdInfoCallback action) { onRewardedAdDisplayedEvent = std::move(action); }
    void OnRewardedAdClickedEvent(CRVAdInfoCallback action) { onRewardedAdClickedEvent = std::move(action); }
    void OnRewardedAdRevenuePaidEvent(CRVAdInfoCallback action) { onRewardedAdRevenuePaidEvent = std::move(action); }
    void OnRewardedAdHiddenEvent(CRVAdInfoCallback action) { onRewardedAdHiddenEvent = std::move(action); }
    void OnRewardedAdFailedToDisplayEvent(CRVAdDisplayFailedCallback action) { onRewardedAdFailedToDisplayEvent = std::move(action); }
    // Replaces the earlier reward handler rather than adding a second one, so two parts of an
    // application that both need the reward must share one callback.
    void OnRewardedAdReceivedRewardEvent(CRVAdRewardCallback action) { onRewardedAdReceivedRewardEvent = std::move(action); }
    void OnFCMTokenReceivedEvent(CRVTokenReceivedCallback action) { onFCMTokenReceivedEvent = std::move(action); }
    void OnFCMMessageReceivedEvent(CRVMessageReceivedCallback action) { onFCMMessageReceivedEvent = std::move(action); }
};

}  // namespace Corvane
