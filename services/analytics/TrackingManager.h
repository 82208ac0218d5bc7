// Where the game sends its analytics events and user properties. Events go to the services SDK's
// tracking (`CRVManager::TrackEvent`), which fans them out to every configured back-end and refuses them,
// with its warning, until its tracking has started; user properties go to the analytics back-end and are
// skipped silently while no analytics app instance exists. The level and screen hooks have empty bodies:
// the round manager and the advertisement adapters call them, and nothing is sent.
//
//   TrackingManager::Instance()->TrackFirebaseEvent("level_start", {{"level_start", 0}, {"play_mode",
//   mode}});
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "core/enums/AnalyticID.h"
#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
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

    /// `eventName` with every space removed, as every event name is sent.
    static std::string RemoveSpaces(std::string_view eventName);

    /// Sends an event with its parameters to the services SDK, the name with every space removed.
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    /// The same with no parameters.
    void TrackFirebaseEvent(const std::string& eventName);
    /// Sets an analytics user property on the analytics back-end; skipped silently while no analytics app
    /// instance exists (which, until the analytics SDK arrives, is always).
    void SetUserProperty(const std::string& key, const std::string& value);

    /// Sends nothing (the name would be sent with its spaces removed).
    void TrackEvent(const std::string& /*eventName*/) {}
    /// Sends nothing.
    void TrackEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}
    /// Empty hook (the mediation adapter reports its interstitial readiness here).
    void TrackLimitedEvent(const std::string& /*eventName*/) {}
    /// Empty hook.
    void TrackLimitedEvent(const std::string& /*eventName*/, const AnalyticsParameters& /*parameters*/) {}

    /// The screen the player is on; default "loading". Its lower-case value is the location of the
    /// advertisement revenue records.
    const std::string& CurrentScreen() const { return currentScreen; }
    void SetCurrentScreen(std::string screen) { currentScreen = std::move(screen); }
    /// The full-screen advertisement kind last shown or closed; back to `none` 2 s of real time later.
    AnalyticID::AdsType AdsTypeNow() const { return adsType; }
    /// A full-screen advertisement of `kind` is shown: remembers the kind and starts the 2 s reset.
    void ShowAdsEvent(AnalyticID::AdsType kind);
    /// A full-screen advertisement has closed: starts the 2 s reset.
    void CloseAdsEvent();
    /// Empty hook: an advertisement of `kind` reached `state` at `location`.
    void TrackAds(AnalyticID::AdsType /*kind*/, AnalyticID::MonetizationState /*state*/,
                  AnalyticID::LocationTracking /*location*/, const AnalyticsParameters& /*extra*/) {}

    /// Empty hook: the first start of a level.
    void TrackLevelFirstPlay(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: the first win of a level.
    void TrackLevelFirstVictory(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: the first loss of a level.
    void TrackLevelFirstLose(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: the first skip of a level.
    void TrackLevelFirstSkip(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: the first replay of a level.
    void TrackLevelFirstReplay(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: a later start of a level.
    void TrackLevelStartCostCenter(int /*level*/, AnalyticID::GameModeName /*mode*/) {}
    /// Empty hook: the end of a level, won (`success`) or not.
    void TrackLevelEndCostCenter(int /*level*/, AnalyticID::GameModeName /*mode*/, bool /*success*/) {}

private:
    /// Waits the reset's real seconds, then the kind is `none`.
    Routine ResetAdsTypeLater();

    std::string currentScreen = "loading";
    AnalyticID::AdsType adsType = AnalyticID::AdsType::none;
};

}  // namespace Loomkit::APIs::Analytics::Analytics
