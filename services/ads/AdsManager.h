// The base of the advertisement adapters: one component subclass per mediation, sitting on the services
// hub's object and listed in the hub's adapter list. The hub hands each request to the adapter its
// settings table picks. The base keeps what every adapter shares: the per-kind request state (callbacks,
// placements, extra tracking), the interstitial capping clock that every full-screen readiness test
// passes, the reload back-off of the interstitial, rewarded and banner units, the MREC reload schedule,
// the rewarded completion timing and the backfill walk over the settings table. Its virtual operations
// answer as an adapter with nothing to show does (not ready, nothing shown).
//
//   // a subclass forwards its mediation SDK's events to the handlers, on the main thread:
//   void OnInterstitialHidden() { InterAdCloseEvent(AnalyticID::KeyAds::none); }
//
// A stored callback answers once: the event that answers it takes it, so a late or repeated event answers
// nothing. The caller's callback may throw; the throw is logged and the adapter goes on.
//
// A real full-screen advertisement pauses the app itself (the clock stands still until it ends), so its
// close takes back no time-scale request: the only 0 requests are those of whoever added them (a
// simulated view, a popup that blocks the game), and they stay.
// Main thread only.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/enums/AnalyticID.h"
#include "core/enums/BannerPosition.h"
#include "core/enums/MediationType.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/vendor/MediationSdk.h"
#include "services/hub/AdsRequest.h"

namespace Loomkit::APIs::Scripts {
struct LoomkitSettings;
}

namespace Loomkit::APIs::Scripts::Ads {

class AdsManager : public MonoBehaviour {
    ORCHARD_TYPE(AdsManager, "Loomkit.APIs.Scripts.Ads.AdsManager")

public:
    /// How loud an adapter's own log line is: `Debug` is an info line, the others warnings.
    enum class LogType { Debug = 0, Warning = 1, Error = 2 };

    /// The seconds the capping rule asks for when the remote cap is ignored.
    static constexpr float kIgnoredCappingSeconds = 10.0f;
    /// The real seconds between a rewarded advertisement's close and its caller's answer.
    static constexpr float kRewardCompletionSeconds = 0.5f;
    /// The MREC reload delays in seconds, one per failure in a row (the last repeats).
    static constexpr std::array<int, 5> _listTimeReloadMrec{2, 4, 8, 16, 32};
    /// The back-off's largest power of two.
    static constexpr int kMaxBackoffExponent = 5;

    ~AdsManager() override;

    // ---- Virtual operations, in slot order ----------------------------------------------------------

    /// The mediation this adapter serves.
    virtual Scripts::MediationType MediationType() const = 0;
    /// Whether this adapter shows a banner now.
    virtual bool IsShowingBanner() const { return isShowingBanner; }
    /// Starts the adapter (the hub calls it once, shortly after start). The base does nothing.
    virtual void Init() {}
    /// Shows the banner at `position` for a placement; the base only remembers whether it is a normal
    /// (true) or collapsible banner.
    virtual void ShowAdsBanner(Scripts::BannerPosition position, AnalyticID::LocationTracking bannerPlaceID,
                               AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking,
                               bool normalBanner);
    /// Hides the banner. The base does nothing.
    virtual void HideAdsBanner() {}
    /// Shows a rewarded advertisement and answers `callback` once with whether the reward was earned.
    /// The base has nothing to show and does nothing.
    virtual void ShowAdsReward(AdsCallback callback, AnalyticID::LocationTracking location,
                               AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// Shows the MREC at an anchor of the mediation SDK. The base logs "ShowMrec".
    virtual void ShowMrec(MediationAdPosition anchor);
    /// Shows the MREC above a viewport height (0 bottom, 1 top). The base logs "ShowMrec".
    virtual void ShowMrec(float viewportYBottom);
    /// Hides the MREC. The base logs "HideMrec".
    virtual void HideMrec();
    /// Loads the MREC at an anchor. The base logs "LoadMrec" and forgets the pending reload.
    virtual void LoadMrec(MediationAdPosition anchor);
    /// The MREC was closed: logs, then loads it again at the bottom centre.
    virtual void MrecAdCloseEvent();
    /// The MREC failed to load: logs, then the reload schedule (unscaled time).
    virtual void MrecAdLoadFailEvent();
    /// The MREC failed to show: logs, then the reload schedule (scaled time).
    virtual void MrecAdShowFailEvent();
    /// The MREC was clicked: logs.
    virtual void MrecAdClickEvent();
    /// The MREC loaded: logs; its failures in a row go back to 0.
    virtual void MrecAdLoadedEvent();
    /// Loads the banner. The base does nothing.
    virtual void LoadBannerAd() {}
    /// Whether a rewarded advertisement is ready. The base: false.
    virtual bool IsRewardAdReady(AnalyticID::KeyAds key);
    /// Loads a rewarded advertisement. The base does nothing.
    virtual void LoadRewardAd(AnalyticID::KeyAds key);
    /// Shows an interstitial and answers `callback` once with whether it was shown. The base has nothing
    /// to show and does nothing.
    virtual void ShowAdsInterstitial(AdsCallback callback, AnalyticID::LocationTracking interPlaceID,
                                     AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// Whether an interstitial is ready to show now. The base: false.
    virtual bool IsInterAdReady(AnalyticID::KeyAds key, bool ignoreCappingTime);
    /// The capping rule: the first evaluation on an adapter passes; later ones pass once enough scaled
    /// game time has gone by since the last capping reset (10 s with `ignoreCappingTime`, else the remote
    /// "inter_capping_time" in whole seconds, 0 when it does not parse). Every evaluation counts, whoever
    /// makes it.
    virtual bool CanShowFull(bool ignoreCappingTime);
    /// Loads an interstitial. The base does nothing.
    virtual void LoadInterstitial(AnalyticID::KeyAds key);
    /// Whether the rewarded unit needs a reload. The base: false.
    virtual bool NeedReloadReward(AnalyticID::KeyAds key);
    /// Whether the interstitial unit needs a reload. The base: false.
    virtual bool NeedReloadInter(AnalyticID::KeyAds key);

    // ---- Handlers of the mediation SDK's events (the subclass calls them on the main thread) --------

    void BannerAdImpressionEvent();
    void BannerAdLoadedEvent();
    void BannerAdClickEvent();
    void BannerAdCloseEvent();
    void BannerAdLoadFailEvent();
    void BannerAdShowFailEvent();

    void InterAdImpressionEvent();
    /// Answers the stored interstitial callback with true (once).
    void InterAdCloseEvent(AnalyticID::KeyAds key);
    void InterAdLoadedEvent();
    void InterAdLoadFailEvent(AnalyticID::KeyAds key);
    /// Answers the stored interstitial callback with false (once): nothing was shown.
    void InterAdShowFailEvent(AnalyticID::KeyAds key);
    void InterAdClickEvent();

    void RewardAdImpressionEvent();
    void RewardAdRewardedEvent();
    /// Starts the rewarded completion wait: 0.5 s of real time later the stored callback hears whether
    /// the reward was earned (once).
    void RewardAdCloseEvent(AnalyticID::KeyAds key);
    void RewardAdClickedEvent();
    /// Answers the stored rewarded callback with false (once).
    void RewardAdShowFailedEvent();
    void RewardAdLoadFailedEvent();
    void RewardAdLoadedEvent();

    // ---- Other operations ------------------------------------------------------------------------------

    /// Puts the capping clock at the current scaled game time.
    static void ResetTimeShowInterstitial();
    /// Scaled game time of the last capping reset.
    static float LastTimeShowInterstitial() { return _lastTimeShowInterstitial; }

    /// Whether a backfill row after this adapter's row of `adsType` has a ready advertisement (probe only).
    bool CanCallFallback(AnalyticID::AdsType adsType, AdsCallback callback, AnalyticID::LocationTracking location,
                         AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// The same, and shows the advertisement there when one is ready.
    bool CallFallback(AnalyticID::AdsType adsType, AdsCallback callback, AnalyticID::LocationTracking location,
                      AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking);
    /// The backfill walk: the rows after this adapter's first row of `adsType`, each probed at most once,
    /// until one is ready (shown there when `call`). False when backfill is off, the row is missing, the
    /// table ends, or a row's mediation has no adapter.
    bool CanCallFallback(AnalyticID::AdsType adsType, bool call, AdsCallback callback,
                         AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                         const AnalyticsParameters& addingTracking);
    /// The probe with no callback, placement `none` and no tracking when the hub tests its backfill;
    /// else false.
    bool TestBackfill(AnalyticID::AdsType adsType, AnalyticID::KeyAds key);
    /// An adapter's log line: `Debug` as info, `Warning` and `Error` as warnings.
    static void AdsLog(std::string_view text, LogType type = LogType::Debug);

    /// Whether the hub has asked this adapter for a banner.
    bool CanShowBanner() const { return _canShowBanner; }
    /// Set by the hub when a banner is requested.
    void SetCanShowBanner(bool value) { _canShowBanner = value; }

    /// Sets the game's audio volume through the listener (0 while a full-screen advertisement plays).
    static void SetAudioVolume(float volume);

    /// The hub's advertisement settings (code defaults without a hub).
    static Scripts::LoomkitSettings LoomkitSettings();

    /// The delay in scaled seconds of the next back-off reload after `attempt` failures in a row.
    static float BackoffDelay(int attempt);
    /// The consecutive failures of each kind (tests and the debug panel read them).
    int RetryAttemptInter() const { return retryAttemptInter; }
    int RetryAttemptReward() const { return retryAttemptReward; }
    int RetryAttemptBanner() const { return retryAttemptBanner; }
    int RetryAttemptMrec() const { return retryAttemptMrec; }
    /// Whether an MREC reload is pending.
    bool IsMrecReloadPending() const { return _routineReloadMrec.IsRunning(); }
    /// Whether the reward was earned during the current rewarded advertisement.
    bool HaveRewarded() const { return mHaveRewarded; }
    /// The last banner position.
    Scripts::BannerPosition BannerPositionNow() const { return mBannerPosition; }

protected:
    /// Answers a taken callback, logging a throw from it.
    static void Answer(AdsCallback callback, bool result, std::string_view what);
    /// Takes the stored interstitial callback (empty when none is stored).
    AdsCallback TakeInterCallback();
    /// Takes the stored rewarded callback (empty when none is stored).
    AdsCallback TakeRewardCallback();

    /// Scaled game time of the last capping reset, shared by every adapter.
    static inline float _lastTimeShowInterstitial = 0;

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    int retryAttemptBanner = 0;
    int retryAttemptMrec = 0;

    AnalyticID::LocationTracking mInterPlaceID = AnalyticID::LocationTracking::none;
    AnalyticsParameters interDictTracking;
    AdsCallback mInterstitialAdCallback;

    AnalyticID::LocationTracking mRewardPlaceID = AnalyticID::LocationTracking::none;
    AnalyticsParameters rewardDictTracking;
    AdsCallback mRewardedAdCallback;
    bool mHaveRewarded = false;

    Scripts::BannerPosition mBannerPosition = Scripts::BannerPosition::Bottom;
    AnalyticID::LocationTracking mBannerPlaceID = AnalyticID::LocationTracking::none;
    AnalyticsParameters bannerDictTracking;
    bool bannerLoaded = false;

    bool _canShowBanner = false;
    bool isShowingBanner = false;
    bool bannerIsNormal = false;
    bool adsInitializationCompleted = false;
    /// The pending MREC reload, or none.
    RoutineHandle _routineReloadMrec;
    /// The capping rule's first pass has been used on this adapter.
    bool startAds = false;

private:
    enum class ReloadKind { Interstitial, Rewarded, Banner };
    /// Schedules the kind's load after its back-off delay and counts the failure.
    void BackoffReload(ReloadKind kind, AnalyticID::KeyAds key);
    /// Counts an MREC failure and schedules a reload unless one is pending.
    void ScheduleMrecReload(bool unscaled);
    Routine ReloadAfter(float scaledSeconds, ReloadKind kind, AnalyticID::KeyAds key);
    Routine MrecReloadAfter(float seconds, bool unscaled);
    Routine RewardCompletion();
};

}  // namespace Loomkit::APIs::Scripts::Ads
