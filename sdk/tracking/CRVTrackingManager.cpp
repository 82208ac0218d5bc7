/*
 * Spreads each tracking call over the back-end trackers that the configuration selects. Init
 * builds the trackers and must succeed first; until then calls are refused with a warning. A call
 * is validated here, then runs on all trackers or on one named tracker, and both ways end in
 * RunGuarded, which keeps one tracker's exception from reaching the others or the caller. The
 * standard events only build a parameter map and go through the same public calls. The shared
 * state is the tracker list and the initialised flag.
 */
#include "sdk/tracking/CRVTrackingManager.h"

#include <exception>
#include <string>
#include <utility>

#include "sdk/config/CRVConfigObject.h"
#include "sdk/facade/CRVLogger.h"
#include "sdk/facade/CRVSingleton.h"
#include "sdk/tracking/CRVAppsflyerTrackingManager.h"
#include "sdk/tracking/CRVFacebookTrackingManager.h"
#include "sdk/tracking/CRVFirebaseTrackingManager.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "[TrackingManager] - ";
constexpr const char* kUnknown = "unknown";
constexpr const char* kUsd = "USD";
/// What an exception that is not a std::exception is called in the error lines.
constexpr const char* kUnknownError = "Lỗi không xác định";

/// The test seam's factory (main thread only, like the rest of the fan-out).
CRVTrackingManager::TrackerFactory& Factory() {
    // Built on first use, so it does not depend on the order in which static objects of other
    // files are set up.
    static CRVTrackingManager::TrackerFactory factory;
    return factory;
}

/// The tracker of one kind: the test factory's when it makes one, else the real back-end adapter.
std::shared_ptr<CRVTrackingProtocol> MakeTracker(CRVTracker kind) {
    // An empty std::function tests false, so without a factory the real adapters are made. A
    // factory may also return null for some kinds, which lets a test replace one tracker and keep
    // the others real.
    if (const CRVTrackingManager::TrackerFactory& factory = Factory()) {
        if (std::shared_ptr<CRVTrackingProtocol> made = factory(kind)) return made;
    }
    switch (kind) {
        case CRVTracker::Firebase: return std::make_shared<CRVFirebaseTrackingManager>();
        case CRVTracker::Appsflyer: return std::make_shared<CRVAppsflyerTrackingManager>();
        case CRVTracker::Facebook: return std::make_shared<CRVFacebookTrackingManager>();
    }
    // Reached only for a value without a case above. Init uses the result without a null check, so
    // a kind added there needs its case here first.
    return nullptr;
}

/// A text of an advertisement record, or "unknown" when the record has none (an empty text is none:
/// the record keeps no null).
std::string OrUnknown(const std::string& text) {
    return text.empty() ? std::string(kUnknown) : text;
}

// Takes the text rather than the exception, so that a thrown object without a message can be
// reported through the same line.
void LogThrown(const char* methodName, const std::string& message) {
    CRVLogger::LogError(std::string(kTag) + "Lỗi thực thi: Lỗi khi thực thi " + methodName +
                        " trên tracker: " + message);
}

}  // namespace

// ---- Lifetime ---------------------------------------------------------------------------------------------

std::shared_ptr<CRVTrackingManager> CRVTrackingManager::SharedInstance() {
    return CRVSingleton<CRVTrackingManager>::sharedInstance();
}

void CRVTrackingManager::ResetInstance() {
    // StopTrack goes out before the singleton is reset, while its trackers can still be reached,
    // and only if an instance exists. If that instance was never initialised, StopTrack merely
    // warns.
    if (CRVSingleton<CRVTrackingManager>::IsInitialized())
        CRVSingleton<CRVTrackingManager>::sharedInstance()->StopTrack();
    CRVSingleton<CRVTrackingManager>::ResetInstance();
    // The factory outlives the instance, so it is cleared separately. A test has to set its
    // factory after the reset and before the next Init.
    Factory() = nullptr;
}

void CRVTrackingManager::SetTrackerFactoryForTests(TrackerFactory factory) {
    // Takes effect at the next Init; trackers already in the list are not exchanged.
    Factory() = std::move(factory);
}

// ---- Initialisation ---------------------------------------------------------------------------------------

void CRVTrackingManager::Init(bool isConsent) {
    // Only a successful Init sets the flag, so after a failed one the call may simply be repeated.
    if (_isInitialized) {
        CRVLogger::LogWarning(std::string(kTag) + "Đã khởi tạo trước đó: Không thực hiện lại!");
        return;
    }
    // Only an Init that failed leaves trackers behind; this one makes them all again from the configuration.
    _trackersDict.clear();
    // The block covers reading the configuration, making the trackers and their Init calls, so no
    // failure in these steps reaches the caller.
    try {
        const CRVPlatformConfigObject& config = CRVConfigObject::GetPlatformConfigObject();

        std::shared_ptr<CRVTrackingProtocol> analytics = MakeTracker(CRVTracker::Firebase);
        // Init comes before Store for two reasons: a tracker whose Init throws never enters the
        // list, and Store takes the pointer over, leaving the local one empty. An adapter that
        // catches its own failure, as AttachToBootstrap does, is still stored and refuses calls
        // itself.
        analytics->Init(isConsent);
        Store(CRVTracker::Firebase, std::move(analytics));
        CRVLogger::Log(std::string(kTag) + "Thêm tracker: Đã thêm tracker Firebase");

        // An empty developer key means that this tracker is not wanted. It is then absent from the
        // list, and calls aimed at it end in a warning.
        if (!config.appsflyer_configs.dev_key.empty()) {
            std::shared_ptr<CRVTrackingProtocol> attribution = MakeTracker(CRVTracker::Appsflyer);
            // A tracker from the test factory need not be of the real type and has no such fields;
            // the cast then gives null and the step is skipped. The fields are filled in before
            // Init runs.
            if (auto real = std::dynamic_pointer_cast<CRVAppsflyerTrackingManager>(attribution)) {
                real->devKey = config.appsflyer_configs.dev_key;
                real->appId = config.appsflyer_configs.app_id;
            }
            attribution->Init(isConsent);
            Store(CRVTracker::Appsflyer, std::move(attribution));
            CRVLogger::Log(std::string(kTag) + "Thêm tracker: Đã thêm tracker Appsflyer");
        }

        // The app id only decides whether the tracker is made; it is not passed on from here.
        if (!config.facebook_configs.app_id.empty()) {
            std::shared_ptr<CRVTrackingProtocol> social = MakeTracker(CRVTracker::Facebook);
            social->Init(isConsent);
            Store(CRVTracker::Facebook, std::move(social));
            CRVLogger::Log(std::string(kTag) + "Thêm tracker: Đã thêm tracker Facebook");
        }

        // Initialised means that a tracker was stored, not that each one is ready. An adapter may
        // still be waiting for its bootstrap and turns calls away on its own until then.
        _isInitialized = !_trackersDict.empty();
        if (_isInitialized)
            CRVLogger::Log(std::string(kTag) + "Khởi tạo thành công: Với " + std::to_string(_trackersDict.size()) +
                           " tracker");
        else
            CRVLogger::LogWarning(std::string(kTag) + "Không có tracker: Vui lòng kiểm tra cấu hình SDK!");
    } catch (const std::exception& e) {
        // Trackers stored before the throw stay in the list, yet the flag keeps calls away from
        // them. If the second tracker's Init throws, for example, the first is still found by
        // Tracker(), but TrackEvent is refused until a later Init succeeds.
        _isInitialized = false;
        CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: " + e.what());
    } catch (...) {
        // Anything thrown that is not a std::exception has no what(), hence the fixed text.
        _isInitialized = false;
        CRVLogger::LogError(std::string(kTag) + "Khởi tạo thất bại: " + kUnknownError);
    }
}

void CRVTrackingManager::Store(CRVTracker kind, std::shared_ptr<CRVTrackingProtocol> tracker) {
    // A linear search over a handful of entries keeps one entry per kind and the order of
    // insertion. Replacing in place leaves the position unchanged, and with it the order of a
    // broadcast.
    for (auto& entry : _trackersDict) {
        if (entry.first == kind) {
            entry.second = std::move(tracker);
            return;
        }
    }
    _trackersDict.emplace_back(kind, std::move(tracker));
}

std::vector<CRVTracker> CRVTrackingManager::Trackers() const {
    std::vector<CRVTracker> kinds;
    kinds.reserve(_trackersDict.size());
    // Gives the kinds in the order in which a broadcast reaches them.
    for (const auto& entry : _trackersDict) kinds.push_back(entry.first);
    return kinds;
}

std::shared_ptr<CRVTrackingProtocol> CRVTrackingManager::Tracker(CRVTracker tracker) const {
    // Does not look at the initialised flag, so it can also return a tracker left over from an
    // Init that failed. Null means that no tracker of this kind was stored.
    for (const auto& entry : _trackersDict)
        if (entry.first == tracker) return entry.second;
    return nullptr;
}

// ---- Checks and the two ways of reaching trackers ---------------------------------------------------------

bool CRVTrackingManager::CheckInitialized(const char* methodName) const {
    // The method name appears only in the warning; callers pass the public name so that the log
    // shows which call came too early.
    if (_isInitialized) return true;
    CRVLogger::LogWarning(std::string(kTag) + "Chưa khởi tạo: Không thể gọi " + methodName + "!");
    return false;
}

bool CRVTrackingManager::ValidateInput(const std::string& input, const char* methodName) const {
    // Checking the flag here spares callers a separate test. Before Init the warning therefore
    // speaks of the missing initialisation, even if the text is empty as well.
    if (!CheckInitialized(methodName)) return false;
    if (!input.empty()) return true;
    CRVLogger::LogWarning(std::string(kTag) + "Input không hợp lệ: Input cho " + methodName +
                          " không được để trống hoặc null!");
    return false;
}

bool CRVTrackingManager::ValidateEvent(const std::string& eventName) const {
    // The name is fixed because both TrackEvent overloads, broadcast and targeted, share this
    // check.
    if (!CheckInitialized("TrackEvent")) return false;
    if (!eventName.empty()) return true;
    CRVLogger::LogWarning(std::string(kTag) +
                          "Event name không hợp lệ: Tên sự kiện không được để trống hoặc null!");
    return false;
}

bool CRVTrackingManager::ValidateAdCall(const std::string& adUnitId, const std::string& monetization,
                                        const std::string& currency, const char* methodName) const {
    // Stops at the first empty text, so a call with several empty arguments gives one warning.
    return ValidateInput(adUnitId, methodName) && ValidateInput(monetization, methodName) &&
           ValidateInput(currency, methodName);
}

/// Runs one call on one tracker; what it throws is logged with the operation's name and goes no further.
static void RunGuarded(CRVTrackingProtocol& tracker, const std::function<void(CRVTrackingProtocol&)>& action,
                       const char* methodName) {
    // Each tracker gets its own try block. One block around the whole broadcast loop would let the
    // first failure skip the trackers after it.
    try {
        action(tracker);
    } catch (const std::exception& e) {
        LogThrown(methodName, e.what());
    } catch (...) {
        LogThrown(methodName, kUnknownError);
    }
}

void CRVTrackingManager::ExecuteOnAllTrackers(const Action& action, const char* methodName) {
    // For StartTrack, PauseTrack and StopTrack this is the only check; calls with texts have
    // already passed it during validation.
    if (!CheckInitialized(methodName)) return;
    // A copy: the list stays as it was for the whole broadcast, whatever a tracker does meanwhile.
    const auto trackers = _trackersDict;
    // The copied entries share ownership, so a tracker stays alive until the loop ends even if the
    // list is cleared during one of the calls.
    for (const auto& entry : trackers) RunGuarded(*entry.second, action, methodName);
}

void CRVTrackingManager::ExecuteOnTracker(CRVTracker tracker, const Action& action, const char* methodName,
                                          const std::string& eventName) {
    // The initialised flag is not tested here, so callers must validate first, as the targeted
    // overloads do. Holding a shared_ptr keeps the tracker alive during the call.
    const std::shared_ptr<CRVTrackingProtocol> target = Tracker(tracker);
    if (!target) {
        // `eventName` serves this warning only; the action already carries what is sent.
        CRVLogger::LogWarning(std::string(kTag) + "Tracker không tồn tại: Tracker " + ToString(tracker) +
                              " không tồn tại để track event: " + eventName);
        return;
    }
    // Guarded like a broadcast: a tracker's failure neither reaches the caller nor stops the next call.
    RunGuarded(*target, action, methodName);
}

// ---- The protocol -----------------------------------------------------------------------------------------

void CRVTrackingManager::StartTrack() {
    ExecuteOnAllTrackers([](CRVTrackingProtocol& t) { t.StartTrack(); }, "StartTrack");
}

void CRVTrackingManager::PauseTrack() {
    ExecuteOnAllTrackers([](CRVTrackingProtocol& t) { t.PauseTrack(); }, "PauseTrack");
}

void CRVTrackingManager::StopTrack() {
    ExecuteOnAllTrackers([](CRVTrackingProtocol& t) { t.StopTrack(); }, "StopTrack");
}

void CRVTrackingManager::SaveUserId(const std::string& userId) {
    // Validated once here, so an empty id gives a single warning instead of one from each tracker.
    if (!ValidateInput(userId, "SaveUserId")) return;
    // Capturing by reference is enough because the action runs to its end before
    // ExecuteOnAllTrackers returns. A broadcast that was queued for later would need copies.
    ExecuteOnAllTrackers([&userId](CRVTrackingProtocol& t) { t.SaveUserId(userId); }, "SaveUserId");
}

void CRVTrackingManager::SaveUserProperty(int currentLevel, const std::string& currentMode) {
    // Only the mode is checked; the level goes on as given, zero and negative values included.
    if (!ValidateInput(currentMode, "SaveUserProperty")) return;
    ExecuteOnAllTrackers(
        [currentLevel, &currentMode](CRVTrackingProtocol& t) { t.SaveUserProperty(currentLevel, currentMode); },
        "SaveUserProperty");
}

void CRVTrackingManager::TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams) {
    if (!ValidateEvent(eventName)) return;
    ExecuteOnAllTrackers([&](CRVTrackingProtocol& t) { t.TrackEvent(eventName, eventParams); }, "TrackEvent");
}

void CRVTrackingManager::TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                           const std::string& monetization, CRVMediationNetwork mediation,
                                           const std::string& currency, double revenue) {
    // The ad unit and the network must not be empty: together with the operation they form the key
    // by which repeats are recognised.
    if (!ValidateAdCall(adUnitId, monetization, currency, "TrackAdImpression")) return;
    ExecuteOnAllTrackers(
        [&](CRVTrackingProtocol& t) {
            // Repeats are not filtered at this level. The Firebase adapter, for one, does so with
            // its own filter, so what it drops does not affect the other trackers.
            t.TrackAdImpression(adUnitId, eventParams, monetization, mediation, currency, revenue);
        },
        "TrackAdImpression");
}

void CRVTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                           const std::string& monetization, CRVMediationNetwork mediation,
                                           const std::string& currency, double revenue) {
    // The revenue is not examined, so a record with zero or a negative amount is passed on too.
    if (!ValidateAdCall(adUnitId, monetization, currency, "TrackAdRevenueSdk")) return;
    ExecuteOnAllTrackers(
        [&](CRVTrackingProtocol& t) {
            t.TrackAdRevenueSdk(adUnitId, eventParams, monetization, mediation, currency, revenue);
        },
        "TrackAdRevenueSdk");
}

// ---- Targeted -----------------------------------------------------------------------------------------------

void CRVTrackingManager::TrackEvent(const std::string& eventName, const CRVTrackingParams& eventParams,
                                    CRVTracker tracker) {
    // Runs before the tracker is looked up, so an empty name is reported as such even when the
    // tracker does not exist.
    if (!ValidateEvent(eventName)) return;
    ExecuteOnTracker(
        tracker, [&](CRVTrackingProtocol& t) { t.TrackEvent(eventName, eventParams); }, "TrackEvent", eventName);
}

void CRVTrackingManager::TrackAdImpression(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                           const std::string& monetization, CRVMediationNetwork mediation,
                                           const std::string& currency, double revenue, CRVTracker tracker) {
    if (!ValidateAdCall(adUnitId, monetization, currency, "TrackAdImpression")) return;
    // An advertisement record has no event name, so the operation name is given twice: once for
    // the error line and once for the missing-tracker warning.
    ExecuteOnTracker(
        tracker,
        [&](CRVTrackingProtocol& t) {
            t.TrackAdImpression(adUnitId, eventParams, monetization, mediation, currency, revenue);
        },
        "TrackAdImpression", "TrackAdImpression");
}

void CRVTrackingManager::TrackAdRevenueSdk(const std::string& adUnitId, const CRVTrackingParams& eventParams,
                                           const std::string& monetization, CRVMediationNetwork mediation,
                                           const std::string& currency, double revenue, CRVTracker tracker) {
    if (!ValidateAdCall(adUnitId, monetization, currency, "TrackAdRevenueSdk")) return;
    // As with the broadcast form, an exception from the tracker is logged and not passed on, so
    // the caller cannot tell from the call whether the record went out.
    ExecuteOnTracker(
        tracker,
        [&](CRVTrackingProtocol& t) {
            t.TrackAdRevenueSdk(adUnitId, eventParams, monetization, mediation, currency, revenue);
        },
        "TrackAdRevenueSdk", "TrackAdRevenueSdk");
}

// ---- Standard events ----------------------------------------------------------------------------------------

void CRVTrackingManager::DefaultTrackLevelStart(int level, int playIndex, int loseIndex,
                                                const std::string& playMode) {
    // TrackEvent would check the initialisation as well, but testing here makes the warning name
    // this method instead of the general one.
    if (!ValidateInput(playMode, "DefaultTrackLevelStart")) return;
    // Without a tracker argument this picks the broadcast overload. The numbers are boxed as
    // numbers, so the Firebase adapter sends them as integer parameters and the mode as text.
    TrackEvent("level_start",
               {{"level", level}, {"play_index", playIndex}, {"lose_index", loseIndex}, {"play_mode", playMode}});
}

void CRVTrackingManager::DefaultTrackLevelEnd(int level, const std::string& playMode, int playIndex,
                                              int loseIndex, const std::string& difficulty, int playDuration,
                                              CRVResultEnum result) {
    // Both texts are required. The || stops at the first one that fails, so a single warning is
    // logged and no partial event is sent.
    if (!ValidateInput(playMode, "DefaultTrackLevelEnd") || !ValidateInput(difficulty, "DefaultTrackLevelEnd"))
        return;
    TrackEvent("level_end", {{"level", level},
                             {"play_mode", playMode},
                             {"play_index", playIndex},
                             {"lose_index", loseIndex},
                             {"difficulty", difficulty},
                             {"play_duration", playDuration},
                             {"result", ResultToString(result)}});
}

void CRVTrackingManager::DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                                  int resourceAmount, const std::string& placement) {
    // One variable for all three checks, so that their warnings agree on the method name.
    const char* name = "DefaultTrackEarnResource";
    if (!ValidateInput(resourceType, name) || !ValidateInput(resourceName, name) || !ValidateInput(placement, name))
        return;
    TrackEvent("earn_resource", {{"resource_type", resourceType},
                                 {"resource_name", resourceName},
                                 {"resource_amount", resourceAmount},
                                 {"placement", placement}});
}

void CRVTrackingManager::DefaultTrackSpendResource(const std::string& resourceType,
                                                   const std::string& resourceName, int resourceAmount,
                                                   const std::string& reasonSpend, const std::string& placement) {
    const char* name = "DefaultTrackSpendResource";
    // Four texts must be present, among them the reason, which the earning event does not have.
    // The amount is sent with the sign it came with; earning and spending are told apart by the
    // event name alone.
    if (!ValidateInput(resourceType, name) || !ValidateInput(resourceName, name) ||
        !ValidateInput(reasonSpend, name) || !ValidateInput(placement, name))
        return;
    TrackEvent("spend_resource", {{"resource_type", resourceType},
                                  {"resource_name", resourceName},
                                  {"resource_amount", resourceAmount},
                                  {"reason_spend", reasonSpend},
                                  {"placement", placement}});
}

void CRVTrackingManager::DefaultTrackTutAction(const std::string& actionName, int actionIndex) {
    // The action index is not checked, so the numbering of the steps is left to the caller.
    if (!ValidateInput(actionName, "DefaultTrackTutAction")) return;
    TrackEvent("tut_action", {{"action_name", actionName}, {"action_index", actionIndex}});
}

void CRVTrackingManager::DefaultTrackLoadingFinish(const std::string& placement, bool isLoad, int64_t loadTime) {
    if (!ValidateInput(placement, "DefaultTrackLoadingFinish")) return;
    // The value types matter downstream: the 64-bit time stays an integer in the Firebase adapter,
    // while the boolean goes out as text. The time is not converted, so its unit is the caller's.
    TrackEvent("loading_finish", {{"placement", placement}, {"is_load", isLoad}, {"load_time", loadTime}});
}

void CRVTrackingManager::DefaultTrackAdImpression(const CRVAdInfo* adInfo, int level, const std::string& location) {
    // The flag chooses between an impression and a revenue record, which otherwise carry the same
    // parameters. The name makes the warnings point to the public method that was called.
    DefaultTrackAd(adInfo, level, location, false, "DefaultTrackAdImpression");
}

void CRVTrackingManager::DefaultTrackAdRevenueSdk(const CRVAdInfo* adInfo, int level, const std::string& location) {
    DefaultTrackAd(adInfo, level, location, true, "DefaultTrackAdRevenueSdk");
}

void CRVTrackingManager::DefaultTrackAd(const CRVAdInfo* adInfo, int level, const std::string& location,
                                        bool revenueRecord, const char* methodName) {
    // Asked first so that a call before Init is reported as such and not as a null `adInfo`.
    if (!CheckInitialized(methodName)) return;
    // Must precede the reads below, which dereference the pointer.
    if (!adInfo) {
        CRVLogger::LogWarning(std::string(kTag) + "Input không hợp lệ: adInfo không được null!");
        return;
    }
    if (!ValidateInput(location, methodName)) return;

    // Replacing empty texts keeps the record alive, since ValidateAdCall would refuse an empty
    // unit or network. Such records share a key: two impressions with neither text both give
    // "TrackAdImpression:unknown:unknown", so the Firebase adapter drops the second if it comes
    // within the cooldown.
    const std::string unit = OrUnknown(adInfo->AdUnitIdentifier());
    const std::string network = OrUnknown(adInfo->NetworkName());
    const std::string format = OrUnknown(adInfo->AdFormat());
    const double revenue = adInfo->Revenue();

    // Revenue and currency are in the map although they are also passed as arguments, because the
    // Firebase adapter sends only the map and merely logs the arguments. The two must hold the
    // same values.
    CRVTrackingParams common{{"ad_platform", "AppLovin"}, {"ad_source", network}, {"ad_unit_name", unit},
                             {"ad_format", format},       {"value", revenue},     {"currency", kUsd},
                             {"level", level},            {"location", location}};
    // Calls the targeted public methods, so each send is validated again and guarded on its own; a
    // failure in one tracker does not hold back the next send.
    auto send = [&](const CRVTrackingParams& params, CRVTracker tracker) {
        if (revenueRecord)
            TrackAdRevenueSdk(unit, params, network, CRVMediationNetwork::ApplovinMax, kUsd, revenue, tracker);
        else
            TrackAdImpression(unit, params, network, CRVMediationNetwork::ApplovinMax, kUsd, revenue, tracker);
    };
    // Three targeted sends instead of a broadcast, because the last tracker gets a larger map. A
    // tracker that is not configured costs one warning per record: with Firebase alone, each
    // advertisement logs two.
    send(common, CRVTracker::Firebase);
    send(common, CRVTracker::Facebook);

    // The extra entries go into a copy, so the map the other two trackers receive stays free of
    // them.
    CRVTrackingParams attribution = common;
    SetBoxed(attribution, "placement", OrUnknown(adInfo->Placement()));
    // Repeats the values of "ad_format" and "ad_unit_name" under further names; the original
    // entries stay in the map.
    SetBoxed(attribution, "ad_type", format);
    SetBoxed(attribution, "ad_unit", unit);
    send(attribution, CRVTracker::Appsflyer);
}

// These texts are the values of "result" in the level_end event, so changing one changes the data
// that is reported.
std::string CRVTrackingManager::ResultToString(CRVResultEnum result) {
    switch (result) {
        case CRVResultEnum::Win: return "win";
        case CRVResultEnum::Lose: return "lose";
        case CRVResultEnum::Quit: return "quit";
        case CRVResultEnum::Exit: return "exit";
        case CRVResultEnum::Skip: return "skip";
        case CRVResultEnum::Restart: return "restart";
    }
    // Covers a number cast to the enumeration that matches no case, so the event still carries a
    // non-empty result.
    return "unknown";
}

}  // namespace Corvane
