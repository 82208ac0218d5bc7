// The services hub: the one door through which the game asks for advertisements and learns whether the
// services are ready. It starts the services SDK and the advertisement adapters (components of the hub's
// object, chosen by the settings through ApplyMediation), holds the start-up flags that gate every
// advertisement (consent step done, game data loaded, remote configuration read), answers the gates, and
// routes interstitial, rewarded, banner and MREC requests to the adapter its settings table picks. In the
// editor (--editor) and under the debug switch that turns all advertisements off it shows simulated views
// instead. It owns a full-screen loading overlay on its canvas (the object's first child), which is also
// where the simulated views and the services' popups go.
//
//   API::Instance()->ShowReward([](bool earned) { if (earned) GrantBooster(); },
//                               AnalyticID::LocationTracking::ads_more_booster, AnalyticID::KeyAds::none,
//                               {});
//
// Every interstitial and rewarded request is answered exactly once, on the main thread: false at once
// when a gate is closed, no adapter serves it, nothing is ready or a simulated view is already open.
// Until the remote configuration has been read every gate but rewarded stays closed. The hub reads the
// game's round manager through RoundManagerHooks. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
#include "services/remote_config/RemoteRecords.h"

class GameObject;
class Text;
class Transform;

namespace Loomkit::APIs::Scripts {

namespace Ads {
class AdsManager;
}

class MenuHackServicesBridge;

/// Who may switch every advertisement off (the hub's debug switch): only the debug panel (through its
/// hook, MenuHackServicesBridge), and tests through RemoveAdsFullSwitchForTests (defined by the tests alone).
class RemoveAdsFullSwitch {
    RemoveAdsFullSwitch() = default;
    friend class MenuHackServicesBridge;
    friend struct RemoveAdsFullSwitchForTests;
};

/// A push message's token as the push-messaging SDK hands it over.
struct TokenReceivedEventArgs {
    std::string Token;
};
/// A push message as the push-messaging SDK hands it over.
struct MessageReceivedEventArgs {
    std::string From;
    std::string MessageId;
    std::vector<std::pair<std::string, std::string>> Data;
};

class API : public SingletonBehaviour<API> {
    ORCHARD_TYPE(API, "Loomkit.APIs.Scripts.API")

public:
    /// Game seconds after creation at which the adapters are started.
    static constexpr float kInitAdsDelay = 0.1f;
    /// Game seconds after start at which the consent step counts as done (ConsentStepStandIn).
    static constexpr float kConsentDelay = 2.0f;
    /// The overlay's caption whenever it goes off.
    static constexpr const char* kLoadingCaption = "LOADING...";
    /// The toast of a rewarded advertisement watched with success.
    static constexpr const char* kRewardToast = "Success Reward";
    /// The name of the hub's canvas (its object's first child).
    static constexpr const char* kCanvasName = "APICanvas";

    /// Milliseconds of rewarded advertisements watched with success; the round manager reads it and sets
    /// it to 0 when a game starts.
    int64_t AdDuration = 0;
    /// When the current rewarded advertisement was started (local time): set on every show path.
    DateTime StartTimeShowAds;
    /// Countdown seconds of the simulated app-open, interstitial and rewarded views.
    int fakeAppOpenWaitingTime = 1;
    int fakeInterWaitingTime = 1;
    int fakeRewardWaitingTime = 1;

    /// Relay of the push-messaging SDK's token and message events (raised on the main thread).
    std::vector<std::function<void(const TokenReceivedEventArgs&)>> EventOnTokenReceived;
    std::vector<std::function<void(const MessageReceivedEventArgs&)>> EventOnMessageReceived;

    // ---- Virtual operations, in slot order ----
    /// Advertisements are removed: bought (the game data's RemoveAds), by the debug switch, or by the
    /// platform.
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
    /// Native advertisements may show: configuration loaded, advertisements not removed.
    virtual bool CanShowNative() const;
    /// MRECs may show: configuration loaded, advertisements not removed.
    virtual bool CanShowMrec() const;
    /// The advertisement settings (owned by the hub): those of its settings object.
    virtual LoomkitSettings& LoomkitSetting() { return APIPlayerSetting().LoomkitSetting(); }
    /// The game data has loaded (start-up).
    virtual bool APIStarted() const { return _apiStarted; }
    /// The hub's settings object, loaded from the resource "APIPlayerSetting" when it is still missing.
    virtual Scripts::APIPlayerSetting& APIPlayerSetting();
    /// Loads the resource "APIPlayerSetting" into the hub's settings object.
    virtual void InitSettings();
    /// The player has not rated the game yet.
    virtual bool IsCanShowRate() const;

    // ---- Field accessors ----
    bool IsFirstOpenTime() const { return _isFirstOpenTime; }
    bool AdsConfigLoaded() const { return _adsConfigLoaded; }
    bool ShowToast() const { return _showToast; }
    void SetShowToast(bool value) { _showToast = value; }
    bool IsDoneUmp() const { return _isDoneUmp; }
    bool IsDebug() const { return _isForceDebug; }
    bool IsNotNetwork() const { return _isNotNetwork; }
    bool IsRemoveAdsFull() const { return _isRemoveAdsFull; }
    /// The debug switch that turns every advertisement off: interstitial, banner and MREC gates close and
    /// rewarded requests are answered by the simulated rewarded view. Only the debug panel (and tests)
    /// hold the key.
    void SetIsRemoveAdsFull(bool value, RemoveAdsFullSwitch) { _isRemoveAdsFull = value; }
    bool IsTestBackfill() const { return _isTestBackfill; }
    void SetIsTestBackfill(bool value) { _isTestBackfill = value; }
    /// The advertisement adapters, in the order they are started (owned by their object).
    std::vector<Ref<Ads::AdsManager>>& ListAdsManager() { return _listAdsManager; }
    /// The remote "ApiInfor" record, read once the gates could open.
    const LoomkitSample::Scripts::FirebaseServices::ApiInfor& APIInfo() const { return apiInfo; }
    const std::string& FirebaseMessagingToken() const { return _firebaseMessagingToken; }
    /// Whether the user has given consent, as the services SDK reported it at its start (false until
    /// then). The consent step itself shows no screen (ConsentStepStandIn).
    bool HasUserConsent() const { return _userConsent; }
    /// Whether the adapters have been started.
    bool FinishSetData() const { return _finishSetData; }

    // ---- Queries ----
    /// Any adapter shows its banner.
    bool IsBannerShowing() const;
    /// Whether the game runs with its editor paths (--editor).
    static bool IsEditor();
    /// True in this build (the phone's paths).
    static bool IsAndroid() { return true; }
    /// False in this build.
    static bool IsIOS() { return false; }
    /// The platform reports no network reachability.
    static bool HasTurnOffInternet();
    /// Asks the store for a review: no effect in this build.
    void RequestReview() {}
    /// `UseGDPR` of the remote "ApiInfor".
    bool CanShowGDPR() const;
    /// Whether the app `bundleID` is installed, through the platform's installed-apps bridge (logged).
    bool IsAppInstalled(const std::string& bundleID) const;
    /// The store link of the remote "UpdateConfig".
    static std::string StoreLinkGame();
    /// The remote "UpdateConfig" lists a version newer than the app's own (compared as numbers; an empty
    /// list: false).
    static bool NewVersionAvailable();

    // ---- Requests ----
    /// Asks for an interstitial. `onClosed` is called once with whether one was shown; then the overlay
    /// goes off and a shown interstitial is tracked. `mediation` None takes the adapter from the table.
    void ShowFull(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                  const AnalyticsParameters& addingTracking, MediationType mediation);
    /// Asks for a rewarded advertisement (no gate). `onClosed` is called once, with true only when the
    /// reward was earned; the overlay goes off after it.
    void ShowReward(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                    const AnalyticsParameters& addingTracking);
    /// Whether a rewarded advertisement is ready: false offline, true in the editor, else the rewarded
    /// adapter's (or the first adapter of `mediation`'s) readiness.
    bool IsRewardLoaded(AnalyticID::KeyAds key, MediationType mediation);
    /// Asks for a banner at `position`, normal or collapsible (see the banner rules in the header text).
    void ShowBanner(AnalyticID::KeyAds key, BannerPosition position, AnalyticID::LocationTracking location,
                    const AnalyticsParameters& addingTracking, bool normalBanner, MediationType mediation);
    /// Hides the banner (the simulated one in the editor).
    void HideBanner(MediationType mediation);
    /// The first adapter shows its MREC at the bottom centre, when the MREC gate is open.
    void ShowMrec();
    /// The first adapter shows its MREC above `viewportYBottom` (0..1 from the bottom), gate open.
    void ShowMrec(float viewportYBottom);
    /// The first adapter hides its MREC.
    void HideMrec();
    /// Shows the simulated view of `adsType`; `onClosed` hears true when it is closed. A full-screen view
    /// already open answers the new request false at once.
    void ShowAdsFake(AnalyticID::AdsType adsType, AdsCallback onClosed);

    // ---- The loading overlay ----
    /// Shows or hides the overlay with caption `info`.
    void ActiveLoading(bool active, const std::string& info = kLoadingCaption);
    void SetLoadingInfoText(const std::string& info);
    /// Hides the overlay after `seconds` of game time (a hide already waiting is replaced).
    void DisableLoadingWithTime(float seconds);
    /// Only calls `onClosed`.
    void ShowLoading(const std::function<void()>& onClosed);
    /// Whether the overlay is shown.
    bool IsLoadingActive() const;
    /// The overlay's caption.
    std::string LoadingInfoText() const;

    // ---- The hub's canvas ----
    /// The canvas on top of everything (the object's first child), made when missing.
    Transform* HubCanvas();
    /// Where the services' popups (no network, new version) go: the hub's canvas.
    Transform* PopupParent() { return HubCanvas(); }
    /// The simulated full-screen and banner views, once made.
    GameObject* FullScreenAdsFake() const { return fullScreenAdsFake.get(); }
    GameObject* BannerAdsFake() const { return bannerAdsFake.get(); }
    /// Whether the simulated full-screen view is open.
    bool IsAdsFakeOpen() const;

    // ---- Push relay ----
    // Subscribed to the push-messaging SDK once the remote configuration has been read, unsubscribed when
    // the hub goes. The SDK raises its events on its own thread; they are handed to the main thread before
    // they reach these two. The token is never logged.
    /// Hands the token to the attribution SDK (uninstall measurement), keeps it and raises
    /// EventOnTokenReceived.
    void OnTokenReceived(const TokenReceivedEventArgs& token);
    /// Raises EventOnMessageReceived.
    void OnMessageReceived(const MessageReceivedEventArgs& message);
    /// Whether the push relay is subscribed to the push-messaging SDK.
    bool IsPushRelaySubscribed() const { return _pushTokenSubscription != 0 || _pushMessageSubscription != 0; }

protected:
    /// Registers the hub, loads its settings, starts the start-up waits, the SDK, and the adapters' start.
    void OnAwakeInstance() override;
    /// Frame rate 60; overlay off; the consent step is done 2 s later.
    void Start() override;
    /// Unsubscribes the push relay.
    void OnDestroy() override;

private:
    /// Starts every adapter once, in list order.
    void InitAds();
    Routine InitAdsLater();
    /// The consent step: no consent screen exists in this build, so it counts as done after
    /// kConsentDelay; the consent itself is what the SDK reports (HasUserConsent).
    Routine ConsentStepStandIn();
    /// Waits for the game data; marks a first launch; then the hub has started.
    Routine WaitDataStart();
    /// Waits for consent, data and remote configuration; then the gates can open.
    Routine CheckAdsInit();
    /// Waits for the remote configuration, then InitFirebaseConfig.
    Routine WaitForFirebaseGotData();
    /// Subscribes the push relay (once) and lets the engine's console output follow `_isForceDebug`.
    void InitFirebaseConfig();
    void UnsubscribePushRelay();
    Routine HideLoadingAfter(float seconds);
    /// The rewarded adapter's (or simulated view's) answer: finishes the pending rewarded request.
    void CallbackRewardVideo(bool success);
    /// Answers a rewarded request that never reached an adapter: the caller, then the overlay off.
    void AnswerRewardNow(const AdsCallback& onClosed, bool success);
    /// The adapter serving `mediation`, or the banner adapter when `mediation` is None.
    Ads::AdsManager* BannerAdapter(MediationType mediation);
    /// The first live adapter of the list, or nullptr.
    Ads::AdsManager* FirstAdapter() const;
    /// A callback that reaches this hub's CallbackRewardVideo while the hub lives.
    AdsCallback RewardAnswer();
    /// Makes the overlay on the canvas when missing.
    void EnsureOverlay();

    bool _isFirstOpenTime = false;
    bool _apiStarted = false;
    bool _adsConfigLoaded = false;
    bool _showToast = false;
    bool _isRemoveAdsFull = false;
    bool _isNotNetwork = false;
    bool _isTestBackfill = false;
    bool _isForceDebug = true;
    bool _isDoneUmp = false;
    bool _userConsent = false;
    bool _finishSetData = false;
    Ref<GameObject> canvasObj;
    Ref<GameObject> loadingObj;
    Ref<Text> loadingInfoText;
    Ref<GameObject> fullScreenAdsFake;
    Ref<GameObject> bannerAdsFake;
    std::optional<Scripts::APIPlayerSetting> _apiPlayerSetting;
    std::vector<Ref<Ads::AdsManager>> _listAdsManager;
    /// The pending rewarded request's callback chain; taken (and cleared) by its answer.
    AdsCallback _onRewardSuccess;
    bool _rewardPending = false;
    LoomkitSample::Scripts::FirebaseServices::ApiInfor apiInfo;
    std::string _firebaseMessagingToken;
    int _pushTokenSubscription = 0;
    int _pushMessageSubscription = 0;
    RoutineHandle _hideLoading;
};

}  // namespace Loomkit::APIs::Scripts
