// Where the game sends its analytics events and user properties. Events go to the services SDK's
// tracking (`CRVManager::TrackEvent`), which fans them out to every configured back-end and refuses them,
// with its warning, until its tracking has started; user properties go straight to the analytics SDK
// and are skipped silently while no analytics app instance exists.
//
// Once started the hub takes the attribution key and application id from the SDK configuration and, 0.9 s
// of game time later, starts its own two back-ends: the analytics SDK (`firebaseAnalytics`, listed in
// `Analytics`) and the attribution SDK (`afAnalytics`, listed in `LimitedAnalytics`). When the player
// comes back to the app (anywhere but the splash scene) it counts the return and sends "game_back". It
// follows the screen the player is on (`CurrentScreen`: the top open menu of the canvas, "home" or
// "gameplay"). The level, economy and screen hooks have empty bodies: the round manager and the
// advertisement adapters call them, and nothing is sent.
//
//   TrackingManager::Instance()->TrackFirebaseEvent("level_start", {{"level_start", 3}, {"play_mode",
//   mode}});
//   TrackingManager::Instance()->SetUserProperty("current_level", "3");
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums/AnalyticID.h"
#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/vendor/Attribution.h"
#include "services/analytics/AFAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/IAnalytic.h"
#include "services/hub/AdsRequest.h"

namespace Loomkit::APIs::Analytics::Analytics {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::APIs::Scripts::AnalyticsParameters;

class TrackingManager : public SingletonBehaviour<TrackingManager> {
    ORCHARD_TYPE(TrackingManager, "Loomkit.APIs.Analytics.Analytics.TrackingManager")

public:
    /// Real seconds after a full-screen advertisement is shown or closed at which its kind goes back to
    /// `none`.
    static constexpr float kAdsTypeResetSeconds = 2.0f;
    /// Game seconds after the start at which the hub's own back-ends are started.
    static constexpr float kInitTrackingDelay = 0.9f;
    /// The splash scene, where coming back to the app is not counted.
    static constexpr const char* kSplashScene = "SPL";
    /// The error logged when the attribution key is empty (the start goes on).
    static constexpr const char* kEmptyAttributionKey = "AF Key is empty ! Can't Publish this version ";

    /// `eventName` with every space removed, as every event name is sent.
    static std::string RemoveSpaces(std::string_view eventName);
    /// The screen text of a menu's name: "HomeMenuBase" -> "home", "GameplayMenuBase" -> "gameplay" (the
    /// name in lower case without its "MenuBase").
    static std::string ScreenName(std::string_view menuName);

    /// The attribution key and application id, taken from the SDK configuration when the hub starts.
    std::string afDevKey;
    std::string afAppID;
    /// The analytics back-ends started by InitTracking (the analytics SDK).
    std::vector<std::shared_ptr<IAnalytic>> Analytics;
    /// The attribution back-end.
    std::vector<std::shared_ptr<IAnalytic>> LimitedAnalytics;
    std::shared_ptr<FirebaseAnalytics> firebaseAnalytics;
    std::shared_ptr<AFAnalytics> afAnalytics;

    /// Whether InitTracking has run.
    bool IsInited() const { return _isInited; }
    /// How many returns to the app were counted for "game_back".
    int FocusCount() const { return focusCount; }

    /// Starts the hub's back-ends: the analytics SDK, then the attribution SDK with `afDevKey` and
    /// `afAppID` (an empty key logs one error and the start goes on). Runs by itself once, 0.9 s after
    /// the start.
    void InitTracking();

    /// Sends an event with its parameters to the services SDK, the name with every space removed.
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    /// The same with no parameters.
    void TrackFirebaseEvent(const std::string& eventName);
    /// Sets an analytics user property on the analytics SDK and logs it; skipped silently while no
    /// analytics app instance exists.
    void SetUserProperty(const std::string& key, const std::string& value);
    /// Sends an event through the attribution back-end (name without spaces); nothing before it exists.
    void TrackAfEvent(const std::string& eventName);
    void TrackAfEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    /// Records an advertisement's revenue (in US dollars) with the attribution SDK.
    void TrackAfRevenue(const std::string& monetizationNetwork, AttributionMediationNetwork mediationNetwork,
                        double eventRevenue, const std::map<std::string, std::string>& additionalParameters);
    /// Adds the attribution SDK's scene component to the hub's object when it is missing.
    void ADDTracking();

    /// The screen the player is on; default "loading". Its lower-case value is the location of the
    /// advertisement revenue records and the "screen_name" of "game_back".
    const std::string& CurrentScreen() const { return currentScreen; }
    void SetCurrentScreen(std::string screen) { currentScreen = std::move(screen); }
    /// The full-screen advertisement kind last shown or closed; back to `none` 2 s of real time later.
    AnalyticID::AdsType AdsTypeNow() const { return adsType; }
    /// A full-screen advertisement of `kind` is shown: remembers the kind and starts the 2 s reset.
    void ShowAdsEvent(AnalyticID::AdsType kind);
    /// A full-screen advertisement has closed: starts the 2 s reset.
    void CloseAdsEvent();

    // ---- Hooks that send nothing ----
    void TrackEvent(const std::string& /*eventName*/) {}
    void TrackEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}
    /// The mediation adapter reports its interstitial readiness here.
    void TrackLimitedEvent(const std::string& /*eventName*/) {}
    void TrackLimitedEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}
    void TrackAjustEvent(const std::string& /*eventName*/) {}
    void TrackAjustEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}
    void TrackSingularEvent(const std::string& /*eventName*/) {}
    void TrackSingularEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}
    void TrackAds(AnalyticID::AdsType /*kind*/, AnalyticID::MonetizationState /*state*/,
                  AnalyticID::LocationTracking /*location*/, const AnalyticsParameters& /*extra*/) {}
    void TrackLevelFirstPlay(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackLevelFirstVictory(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackLevelFirstLose(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackLevelFirstSkip(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackLevelFirstReplay(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackGamePlay(AnalyticID::GamePlayEvent /*event*/, int /*level*/, AnalyticID::GameModeName /*mode*/,
                       const AnalyticsParameters& /*extra*/) {}
    void TrackLevelStartCostCenter(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    void TrackLevelEndCostCenter(int /*level*/, AnalyticID::GameModeName /*mode*/, bool /*success*/) {}
    void TrackGameEconomy(const std::string& /*currency*/, int /*value*/, AnalyticID::GameEconomyState /*state*/,
                          AnalyticID::LocationTracking /*location*/, const AnalyticsParameters& /*extra*/) {}
    void TrackGameSkin(const std::string& /*type*/, const std::string& /*id*/,
                       AnalyticID::GameItemState /*state*/, AnalyticID::LocationTracking /*location*/,
                       const AnalyticsParameters& /*extra*/) {}
    void TrackGameSkill(const std::string& /*type*/, AnalyticID::GameItemState /*state*/,
                        AnalyticID::LocationTracking /*location*/, const AnalyticsParameters& /*extra*/) {}
    void TrackUserBehavior(AnalyticID::UseBehaviourState /*state*/, AnalyticID::LocationTracking /*location*/,
                           const AnalyticsParameters& /*extra*/) {}
    void TrackGameScreen(AnalyticID::ScreenID /*screen*/, const std::string& /*action*/, bool /*isPopup*/) {}
    void TrackButtonGameScreen(AnalyticID::ScreenID /*screen*/, AnalyticID::ButtonID /*button*/) {}

protected:
    /// Takes the attribution key and application id; InitTracking 0.9 s of game time later.
    void Start() override;
    /// Follows the top open menu of the canvas into CurrentScreen.
    void Update() override;
    /// Coming back to the app (but on the splash scene) counts and sends "game_back".
    void OnApplicationFocus(bool hasFocus) override;

private:
    Routine InitTrackingLater();
    /// Waits the reset's real seconds, then the kind is `none`.
    Routine ResetAdsTypeLater();
    void SendGameBack();

    std::string currentScreen = "loading";
    AnalyticID::AdsType adsType = AnalyticID::AdsType::none;
    bool _isInited = false;
    int focusCount = 0;
};

}  // namespace Loomkit::APIs::Analytics::Analytics
