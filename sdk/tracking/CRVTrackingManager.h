// The analytics fan-out: the one object the facade talks to for analytics. Its Init decides, from the SDK
// configuration, which back-ends ("trackers") exist: always the analytics service, the attribution service
// when "appsflyer_configs" has a developer key, the social app events when "facebook_configs" has an
// application id. Every protocol call then goes to each tracker in that order (Firebase, Appsflyer,
// Facebook), each isolated from what the others throw. Targeted variants address one tracker, and a set of
// standard events (level start and end, resources earned and spent, tutorial steps, loading finished,
// advertisement impression and revenue) is built here with fixed names and keys.
//
//   auto tracking = Corvane::CRVTrackingManager::SharedInstance();
//   tracking->Init(consent);
//   tracking->StartTrack();
//   tracking->DefaultTrackLevelStart(3, 1, 0, "classic");
//
// Nothing throws to the caller: a refused call (not initialised, an empty text) logs its warning, a tracker
// that throws is logged with the operation's name and the others still receive the call. Nothing is
// queued. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/CRVAdInfo.h"
#include "sdk/tracking/CRVTrackingProtocol.h"

namespace Corvane {

class CRVTrackingManager : public CRVTrackingProtocol {
public:
    /// Makes the tracker of one kind; Init sets the attribution tracker's key and id on what it returns when
    /// that is the real attribution tracker. A factory that returns null leaves the real tracker in place.
    using TrackerFactory = std::function<std::shared_ptr<CRVTrackingProtocol>(CRVTracker tracker)>;

    /// Uninitialised, no trackers. Use SharedInstance; the constructor is public for the holder.
    CRVTrackingManager() = default;
    CRVTrackingManager(const CRVTrackingManager&) = delete;
    CRVTrackingManager& operator=(const CRVTrackingManager&) = delete;

    /// The fan-out, made on first use.
    static std::shared_ptr<CRVTrackingManager> SharedInstance();
    /// Stops the trackers of the shared instance (a broadcast), then drops it; the next SharedInstance is
    /// a fresh, uninitialised fan-out. Also forgets a factory set for tests.
    static void ResetInstance();

    /// Test seam: trackers made by `factory` instead of the real back-end adapters (which ones exist is
    /// still decided by the configuration). Cleared by ResetInstance.
    static void SetTrackerFactoryForTests(TrackerFactory factory);

    // ---- The protocol: broadcasts to every tracker --------------------------------------------------------

    /// Makes the trackers the configuration asks for and initialises each with the consent. A second call
    /// on an initialised fan-out only warns.
    void Init(bool isConsent) override;
    void StartTrack() override;
    void PauseTrack() override;
    void StopTrack() override;
    void SaveUserId(const std::string& userId) override;
    void SaveUserProperty(int currentLevel, const std::string& currentMode) override;
    void TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams) override;
    void TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override;
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue) override;

    // ---- Targeted: the same checks, then one tracker (a warning when it does not exist) ----------------

    void TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams, CRVTracker tracker);
    void TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue, CRVTracker tracker);
    void TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                           const std::string& monetization, CRVMediationNetwork mediation,
                           const std::string& currency, double revenue, CRVTracker tracker);

    // ---- Standard events, sent through the broadcast TrackEvent ------------------------------------------

    /// "level_start": level, play_index, lose_index, play_mode.
    void DefaultTrackLevelStart(int level, int playIndex, int loseIndex, const std::string& playMode);
    /// "level_end": level, play_mode, play_index, lose_index, difficulty, play_duration, result.
    void DefaultTrackLevelEnd(int level, const std::string& playMode, int playIndex, int loseIndex,
                              const std::string& difficulty, int playDuration, CRVResultEnum result);
    /// "earn_resource": resource_type, resource_name, resource_amount, placement.
    void DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                  int resourceAmount, const std::string& placement);
    /// "spend_resource": resource_type, resource_name, resource_amount, reason_spend, placement.
    void DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                   int resourceAmount, const std::string& reasonSpend,
                                   const std::string& placement);
    /// "tut_action": action_name, action_index.
    void DefaultTrackTutAction(const std::string& actionName, int actionIndex);
    /// "loading_finish": placement, is_load, load_time.
    void DefaultTrackLoadingFinish(const std::string& placement, bool isLoad, int64_t loadTime);
    /// An advertisement impression from the mediation SDK's record, to the analytics and social trackers
    /// with one map and to the attribution tracker with that map plus placement, ad_type and ad_unit.
    /// A null record is refused with a warning; empty texts of the record count as "unknown".
    void DefaultTrackAdImpression(const CRVAdInfo* adInfo, int level, const std::string& location);
    /// The same, as advertisement-revenue records.
    void DefaultTrackAdRevenueSdk(const CRVAdInfo* adInfo, int level, const std::string& location);

    /// The level-end event's result text: "win", "lose", "quit", "exit", "skip", "restart"; "unknown" for
    /// any other value.
    static std::string ResultToString(CRVResultEnum result);

    // ---- State ------------------------------------------------------------------------------------------

    /// Init ended with at least one tracker.
    bool IsInitialized() const { return _isInitialized; }
    /// The trackers present, in broadcast order.
    std::vector<CRVTracker> Trackers() const;
    /// The tracker of that kind, or null.
    std::shared_ptr<CRVTrackingProtocol> Tracker(CRVTracker tracker) const;

private:
    using Action = std::function<void(CRVTrackingProtocol&)>;

    /// Runs `action` on every tracker in order, each inside its own guard; nothing when not initialised.
    void ExecuteOnAllTrackers(const Action& action, const char* methodName);
    /// Runs `action` on the one tracker inside the same guard; `eventName` names the call in the
    /// absent-tracker warning.
    void ExecuteOnTracker(CRVTracker tracker, const Action& action, const char* methodName,
                          const std::string& eventName);
    /// The initialised check: false, after the warning naming `methodName`, when not initialised.
    bool CheckInitialized(const char* methodName) const;
    /// The initialised check, then a non-empty text; false after the first warning.
    bool ValidateInput(const std::string& input, const char* methodName) const;
    /// The initialised check as "TrackEvent", then a non-empty event name.
    bool ValidateEvent(const std::string& eventName) const;
    /// The three texts of an impression or revenue record, in order.
    bool ValidateAdCall(const std::string& adUnitId, const std::string& monetization,
                        const std::string& currency, const char* methodName) const;
    /// The two standard advertisement events; `revenueRecord` picks the targeted operation.
    void DefaultTrackAd(const CRVAdInfo* adInfo, int level, const std::string& location, bool revenueRecord,
                        const char* methodName);
    /// Stores (replacing) a tracker, keeping the broadcast order.
    void Store(CRVTracker kind, std::shared_ptr<CRVTrackingProtocol> tracker);

    /// The trackers in insertion order (always Firebase, Appsflyer, Facebook as far as present).
    std::vector<std::pair<CRVTracker, std::shared_ptr<CRVTrackingProtocol>>> _trackersDict;
    bool _isInitialized = false;
};

}  // namespace Corvane
