// The services hub: the one door through which the game asks for advertisements and learns whether the
// services are ready. It holds the start-up flags that gate every advertisement (consent step done, game
// data loaded, remote configuration read), answers the gates, and routes interstitial, rewarded and banner
// requests to the adapter its settings table picks (the adapters are components of the hub's object).
//
//   API::Instance()->ShowReward([](bool earned) { if (earned) GrantBooster(); },
//                               AnalyticID::LocationTracking::ads_more_booster, AnalyticID::KeyAds::none,
//                               {});
//
// With no adapter for a kind, an interstitial or rewarded request calls back false once, and a banner
// request does nothing. Until the remote configuration has been read every gate but rewarded stays closed.
// The hub reads the game's round manager through RoundManagerHooks. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/enums/BannerPosition.h"
#include "core/enums/MediationType.h"
#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "services/hub/AdsRequest.h"
#include "services/hub/LoomkitSettings.h"

namespace Loomkit::APIs::Scripts {

namespace Ads {
class AdsManager;
}

class API : public SingletonBehaviour<API> {
    ORCHARD_TYPE(API, "Loomkit.APIs.Scripts.API")

public:
    /// Game seconds after creation at which the adapters are started.
    static constexpr float kInitAdsDelay = 0.1f;
    /// Game seconds after start at which the consent step counts as done (no consent screen is shown).
    static constexpr float kConsentDelay = 2.0f;

    /// Milliseconds of rewarded advertisements watched with success; the round manager reads it and sets
    /// it to 0 when a game starts.
    int64_t AdDuration = 0;
    /// When the current rewarded advertisement was started (local time); set by the adapter that shows it.
    DateTime StartTimeShowAds;

    /// Advertisements are removed: bought (the game data's RemoveAds) or by the platform.
    virtual bool IsRemoveAds() const;
    /// Stores whether advertisements are removed into the game data (saved at once).
    virtual void SetIsRemoveAds(bool value);
    /// The game data's first-open flag.
    virtual bool FirstOpen() const;
    /// Sets the game data's first-open flag (saved at once).
    virtual void SetFirstOpen(bool value);
    /// Interstitials may show: configuration loaded, advertisements not removed, level gate open.
    virtual bool CanShowInter() const;
    /// Banners may show: configuration loaded, advertisements not removed, level gate open.
    virtual bool CanShowBanner() const;
    /// The advertisement settings (owned by the hub): those of its settings object.
    virtual LoomkitSettings& LoomkitSetting() { return APIPlayerSetting().LoomkitSetting(); }
    /// The game data has loaded (start-up).
    virtual bool APIStarted() const { return _apiStarted; }
    /// The hub's settings object, loaded from the resource "APIPlayerSetting" when it is still missing.
    virtual Scripts::APIPlayerSetting& APIPlayerSetting();
    /// Loads the resource "APIPlayerSetting" into the hub's settings object.
    virtual void InitSettings();

    /// This run is the first launch ever of the app.
    bool IsFirstOpenTime() const { return _isFirstOpenTime; }
    /// Consent step, game data and remote configuration are all present: the gates can open.
    bool AdsConfigLoaded() const { return _adsConfigLoaded; }
    /// The consent step is done.
    bool IsDoneUmp() const { return _isDoneUmp; }
    /// The advertisement adapters, in the order they are started (owned by their object).
    std::vector<Ref<Ads::AdsManager>>& ListAdsManager() { return _listAdsManager; }

    /// Asks for an interstitial. `onClosed` is called once with whether one was shown: false at once when
    /// a gate is closed or no adapter has one ready. `mediation` None takes the adapter from the table.
    void ShowFull(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                  const AnalyticsParameters& addingTracking, MediationType mediation);
    /// Asks for a rewarded advertisement (no gate). `onClosed` is called once, with true only when the
    /// reward was earned; with no adapter, false at once.
    void ShowReward(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                    const AnalyticsParameters& addingTracking);
    /// Asks for a banner at `position`, normal or collapsible. The banner adapter (or the first adapter of
    /// `mediation`) is marked as wanted and, when the banner gate is open, shows it; no adapter: nothing.
    void ShowBanner(AnalyticID::KeyAds key, BannerPosition position, AnalyticID::LocationTracking location,
                    const AnalyticsParameters& addingTracking, bool normalBanner, MediationType mediation);
    /// Hides the banner of the banner adapter (or of the first adapter of `mediation`); no adapter: nothing.
    void HideBanner(MediationType mediation);

protected:
    /// Starts the start-up waits and schedules the adapters' start.
    void OnAwakeInstance() override;
    /// Frame rate 60; the consent step is done 2 s later.
    void Start() override;

private:
    /// Starts every adapter once, in list order.
    void InitAds();
    Routine InitAdsLater();
    Routine ConsentLater();
    /// Waits for the game data; marks a first launch; then the hub has started.
    Routine WaitDataStart();
    /// Waits for consent, data and remote configuration; then the gates can open.
    Routine CheckAdsInit();
    /// The rewarded adapter's answer: finishes the pending rewarded request.
    void CallbackRewardVideo(bool success);
    /// The adapter serving `mediation`, or the banner adapter when `mediation` is None.
    Ads::AdsManager* BannerAdapter(MediationType mediation);

    bool _isFirstOpenTime = false;
    bool _apiStarted = false;
    bool _adsConfigLoaded = false;
    bool _isDoneUmp = false;
    bool _finishSetData = false;
    std::optional<Scripts::APIPlayerSetting> _apiPlayerSetting;
    std::vector<Ref<Ads::AdsManager>> _listAdsManager;
    /// The pending rewarded request's callback; consumed by its answer.
    AdsCallback _onRewardSuccess;
    bool _rewardPending = false;
};

}  // namespace Loomkit::APIs::Scripts
