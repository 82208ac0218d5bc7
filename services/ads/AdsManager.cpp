/*
 * Turns the events of an advertisement unit into shared effects: a tracking report, the game's
 * volume, a later load and one answer to the caller. The handlers only read or take the stored
 * callback and placement, so a subclass has to fill those fields before it shows anything. A
 * failure raises a counter that sets the wait of a routine, and the routine ends in a virtual load
 * that lands in the subclass. Counters and callbacks belong to one adapter, while the interstitial
 * clock is shared by them all. Separately, a walk over the settings table passes a request on to
 * the adapters of later rows.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/utils/Utility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/audio/AudioListener.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "services/hub/APIHandle.h"
#include "services/hub/LoomkitSettings.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::Assistants::Helper::Utility;
using LoomkitSample::APIs::APIHandle;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using AdsType = AnalyticID::AdsType;
using State = AnalyticID::MonetizationState;

namespace {

/// Reports an advertisement state to the tracking hub's (empty) hook, when the hub exists.
void Track(AdsType kind, State state, AnalyticID::LocationTracking location, const AnalyticsParameters& extra) {
    if (TrackingManager* tracking = TrackingManager::Existing()) tracking->TrackAds(kind, state, location, extra);
}

/// Whether the hub tests its backfill rows.
bool HubTestsBackfill() {
    // The validity test comes first and short-circuits, so without a valid hub the answer is false
    // and Instance() is not reached.
    return API::IsInstanceValid() && API::Instance()->IsTestBackfill();
}

void CloseAdsEvent() {
    if (TrackingManager* tracking = TrackingManager::Existing()) tracking->CloseAdsEvent();
}

}  // namespace

AdsManager::~AdsManager() = default;

// ---- Virtual operations ------------------------------------------------------------------------------

void AdsManager::ShowAdsBanner(Scripts::BannerPosition, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                               const AnalyticsParameters&, bool normalBanner) {
    bannerIsNormal = normalBanner;
}

// The callback is dropped here without an answer. The backfill walk avoids that because it calls
// this only after the same adapter's IsRewardAdReady returned true, which the base version does
// not do.
void AdsManager::ShowAdsReward(AdsCallback, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                               const AnalyticsParameters&) {}

void AdsManager::ShowMrec(MediationAdPosition) {
    AdsLog("ShowMrec");
}

void AdsManager::ShowMrec(float) {
    AdsLog("ShowMrec");
}

void AdsManager::HideMrec() {
    AdsLog("HideMrec");
}

void AdsManager::LoadMrec(MediationAdPosition) {
    AdsLog("LoadMrec");
    // ScheduleMrecReload refuses a new wait while this handle is running, and MrecReloadAfter is
    // itself still running when it calls this method. Emptying the handle lets a failure of the
    // new load be scheduled. An override that neither calls the base nor clears the handle would
    // lose a failure reported from inside its own load.
    _routineReloadMrec = RoutineHandle();
}

void AdsManager::MrecAdCloseEvent() {
    AdsLog("MrecAdCloseEvent");
    // The call is virtual, so the subclass's load runs. It starts at once and leaves the failure
    // count as it is, since a close is not a failure.
    LoadMrec(MediationAdPosition::BottomCenter);
}

void AdsManager::MrecAdLoadFailEvent() {
    AdsLog("MrecAdLoadFailEvent");
    ScheduleMrecReload(true);
}

void AdsManager::MrecAdShowFailEvent() {
    AdsLog("MrecAdShowFailEvent");
    ScheduleMrecReload(false);
}

void AdsManager::MrecAdClickEvent() {
    AdsLog("MrecAdClickEvent");
}

void AdsManager::MrecAdLoadedEvent() {
    AdsLog("MrecAdLoadedEvent");
    retryAttemptMrec = 0;
}

bool AdsManager::IsRewardAdReady(AnalyticID::KeyAds) {
    return false;
}

void AdsManager::LoadRewardAd(AnalyticID::KeyAds) {}

void AdsManager::ShowAdsInterstitial(AdsCallback, AnalyticID::LocationTracking, AnalyticID::KeyAds,
                                     const AnalyticsParameters&) {}

bool AdsManager::IsInterAdReady(AnalyticID::KeyAds, bool) {
    return false;
}

// A test with a side effect: the first call on an adapter uses up its free pass, even when the
// caller shows nothing afterwards. Passing does not restart the clock; that happens in the
// impression handlers or through ResetTimeShowInterstitial.
bool AdsManager::CanShowFull(bool ignoreCappingTime) {
    // The flag belongs to one adapter but the clock to all, so an adapter's first test passes even
    // if another adapter showed an interstitial a second ago.
    if (!startAds) {
        startAds = true;
        return true;
    }
    // The clock starts at 0, so until the first reset this is the scaled time since the game time
    // began. It does not grow while the time scale is 0.
    const float elapsed = Time::time() - _lastTimeShowInterstitial;
    if (ignoreCappingTime) return elapsed >= kIgnoredCappingSeconds;
    std::optional<std::string> cap;
    if (FirebaseRemote* remote = FirebaseRemote::Existing()) cap = remote->inter_capping_time();
    // With a remote cap of "30" and the last reset at 100 s, a test at 125 s fails (25 < 30) and
    // one at 130 s passes. With the cap ignored, the same adapter would pass from 110 s on.
    return elapsed >= static_cast<float>(Utility::GetInt(cap));
}

void AdsManager::LoadInterstitial(AnalyticID::KeyAds) {}

bool AdsManager::NeedReloadReward(AnalyticID::KeyAds) {
    return false;
}

bool AdsManager::NeedReloadInter(AnalyticID::KeyAds) {
    return false;
}

// ---- Banner handlers ---------------------------------------------------------------------------------

void AdsManager::BannerAdImpressionEvent() {
    Track(AdsType::banner, State::show_success, mBannerPlaceID, bannerDictTracking);
}

void AdsManager::BannerAdLoadedEvent() {
    retryAttemptBanner = 0;
    Track(AdsType::banner, State::loaded, mBannerPlaceID, bannerDictTracking);
}

void AdsManager::BannerAdClickEvent() {
    Track(AdsType::banner, State::click, mBannerPlaceID, bannerDictTracking);
}

void AdsManager::BannerAdCloseEvent() {
    Track(AdsType::banner, State::close, mBannerPlaceID, bannerDictTracking);
    BackoffReload(ReloadKind::Banner, AnalyticID::KeyAds::none);
    LoadBannerAd();
}

void AdsManager::BannerAdLoadFailEvent() {
    Track(AdsType::banner, State::load_failed, mBannerPlaceID, bannerDictTracking);
    BackoffReload(ReloadKind::Banner, AnalyticID::KeyAds::none);
    LoadBannerAd();
}

void AdsManager::BannerAdShowFailEvent() {
    Track(AdsType::banner, State::show_failed, mBannerPlaceID, bannerDictTracking);
    BackoffReload(ReloadKind::Banner, AnalyticID::KeyAds::none);
    LoadBannerAd();
}

// ---- Interstitial handlers ---------------------------------------------------------------------------

void AdsManager::InterAdImpressionEvent() {
    SetAudioVolume(0);
    retryAttemptInter = 0;
    // The capping interval runs from the moment the interstitial appears, not from its close, and
    // holds for every adapter because the clock is static.
    _lastTimeShowInterstitial = Time::time();
    Track(AdsType::interstitial, State::show_success, mInterPlaceID, interDictTracking);
    APIHandle::InterAdImpressionEvent();
}

// The sound is back and the next load requested before the caller is answered, so the callback
// runs with the adapter already preparing its next interstitial.
void AdsManager::InterAdCloseEvent(AnalyticID::KeyAds key) {
    CloseAdsEvent();
    SetAudioVolume(1);
    // The real advertisement's pause ends by itself; no time-scale request of ours is held.
    LoadInterstitial(key);
    AdsLog("Check callback inter", LogType::Error);
    // The callback leaves its field before it runs. If it requests another interstitial and a new
    // callback is stored, that one is kept for its own close event.
    if (AdsCallback callback = TakeInterCallback()) {
        AdsLog("Call callback inter", LogType::Error);
        Answer(std::move(callback), true, "interstitial");
    }
    Track(AdsType::interstitial, State::close, mInterPlaceID, interDictTracking);
}

void AdsManager::InterAdLoadedEvent() {
    retryAttemptInter = 0;
    Track(AdsType::interstitial, State::loaded, mInterPlaceID, interDictTracking);
    APIHandle::InterAdLoadedEvent();
}

// The stored callback stays untouched: a failed load says nothing about a request to show, which
// is answered by the close or show-failed handler.
void AdsManager::InterAdLoadFailEvent(AnalyticID::KeyAds key) {
    Track(AdsType::interstitial, State::load_failed, mInterPlaceID, interDictTracking);
    BackoffReload(ReloadKind::Interstitial, key);
    APIHandle::InterAdLoadFailEvent();
}

void AdsManager::InterAdShowFailEvent(AnalyticID::KeyAds key) {
    CloseAdsEvent();
    SetAudioVolume(1);
    // Nothing was shown: the caller hears false.
    if (AdsCallback callback = TakeInterCallback()) Answer(std::move(callback), false, "interstitial");
    // The load waits for the back-off here, while a normal close loads at once. Answer catches
    // what the callback throws, so this step is reached even when the caller fails.
    BackoffReload(ReloadKind::Interstitial, key);
    Track(AdsType::interstitial, State::show_failed, mInterPlaceID, interDictTracking);
}

void AdsManager::InterAdClickEvent() {
    Track(AdsType::interstitial, State::click, mInterPlaceID, interDictTracking);
    APIHandle::InterAdClickEvent();
}

// ---- Rewarded handlers -------------------------------------------------------------------------------

void AdsManager::RewardAdImpressionEvent() {
    std::optional<std::string> refresh;
    if (FirebaseRemote* remote = FirebaseRemote::Existing())
        refresh = remote->inter_refresh_capping_after_reward();
    // When the remote flag is on, a rewarded advertisement also restarts the interstitial
    // interval, so an interstitial does not follow closely after it.
    if (Utility::GetBool(refresh)) _lastTimeShowInterstitial = Time::time();
    SetAudioVolume(0);
    Track(AdsType::rewarded, State::show_success, mRewardPlaceID, rewardDictTracking);
    APIHandle::RewardAdImpressionEvent();
}

// Only notes that the reward was earned; the caller is answered later by RewardCompletion. This
// class sets the flag to true and nowhere back to false, so resetting it between advertisements is
// up to the subclass.
void AdsManager::RewardAdRewardedEvent() {
    Track(AdsType::rewarded, State::completed, mRewardPlaceID, rewardDictTracking);
    mHaveRewarded = true;
    APIHandle::RewardAdRewardedEvent();
}

void AdsManager::RewardAdCloseEvent(AnalyticID::KeyAds key) {
    SetAudioVolume(1);
    // The answer is left to a routine because the rewarded event may arrive after the close event.
    // Answering here would tell such a caller false.
    StartRoutine(RewardCompletion());
    LoadRewardAd(key);
    CloseAdsEvent();
    Track(AdsType::rewarded, State::close, mRewardPlaceID, rewardDictTracking);
}

void AdsManager::RewardAdClickedEvent() {
    Track(AdsType::rewarded, State::click, mRewardPlaceID, rewardDictTracking);
    APIHandle::RewardAdClickedEvent();
}

void AdsManager::RewardAdShowFailedEvent() {
    CloseAdsEvent();
    Track(AdsType::rewarded, State::show_failed, mRewardPlaceID, rewardDictTracking);
    APIHandle::RewardAdShowFailedEvent();
    BackoffReload(ReloadKind::Rewarded, AnalyticID::KeyAds::none);
    SetAudioVolume(1);
    // The answer is false at once, whatever mHaveRewarded holds. A completion routine still
    // waiting at this point then finds no callback and answers nothing.
    if (AdsCallback callback = TakeRewardCallback()) Answer(std::move(callback), false, "rewarded");
}

void AdsManager::RewardAdLoadFailedEvent() {
    Track(AdsType::rewarded, State::load_failed, mRewardPlaceID, rewardDictTracking);
    BackoffReload(ReloadKind::Rewarded, AnalyticID::KeyAds::none);
}

void AdsManager::RewardAdLoadedEvent() {
    retryAttemptReward = 0;
    Track(AdsType::rewarded, State::loaded, mRewardPlaceID, rewardDictTracking);
    APIHandle::RewardAdLoadedEvent();
}

Routine AdsManager::RewardCompletion() {
    co_await WaitRealSeconds(kRewardCompletionSeconds);
    // The flag is read after the wait, not at the close, so a rewarded event that arrives within
    // the half second still counts.
    if (AdsCallback callback = TakeRewardCallback()) Answer(std::move(callback), mHaveRewarded, "rewarded");
}

// ---- Back-off and the MREC schedule ------------------------------------------------------------------

float AdsManager::BackoffDelay(int attempt) {
    // The limits keep the shift below valid for a negative attempt and cap the growth. Attempt 0
    // gives 1 times timeRetryLoadAds, attempt 3 gives 8 times, and attempt 5 or more gives 32
    // times.
    const int exponent = std::clamp(attempt, 0, kMaxBackoffExponent);
    return LoomkitSettings().timeRetryLoadAds * static_cast<float>(1 << exponent);
}

void AdsManager::BackoffReload(ReloadKind kind, AnalyticID::KeyAds key) {
    // A reference, so the increment below changes the member itself. The loaded handler of each
    // kind sets its counter back to 0.
    int& attempt = kind == ReloadKind::Interstitial ? retryAttemptInter
                   : kind == ReloadKind::Rewarded   ? retryAttemptReward
                                                    : retryAttemptBanner;
    // Taken before the increment, so the first failure waits the plain retry time and the second
    // one twice that.
    const float delay = BackoffDelay(attempt);
    ++attempt;
    StartRoutine(ReloadAfter(delay, kind, key));
}

// The arguments are taken by value, so they stay valid while the routine is suspended. The wait is
// in scaled time and therefore does not advance while the game is stopped with a time scale of 0.
Routine AdsManager::ReloadAfter(float scaledSeconds, ReloadKind kind, AnalyticID::KeyAds key) {
    co_await WaitSeconds(scaledSeconds);
    switch (kind) {
        case ReloadKind::Interstitial:
            LoadInterstitial(key);
            break;
        case ReloadKind::Rewarded:
            // The key is not used for this kind; the rewarded handlers that schedule a reload pass
            // none as well.
            LoadRewardAd(AnalyticID::KeyAds::none);
            break;
        case ReloadKind::Banner:
            LoadBannerAd();
            break;
    }
}

void AdsManager::ScheduleMrecReload(bool unscaled) {
    // The count stops at the table's size, which keeps the index below in range: the first failure
    // reads entry 0 (2 s), the fifth and every later one entry 4 (32 s).
    retryAttemptMrec = std::min(retryAttemptMrec + 1, static_cast<int>(_listTimeReloadMrec.size()));
    const float delay = static_cast<float>(_listTimeReloadMrec[static_cast<size_t>(retryAttemptMrec - 1)]);
    // The failure has been counted by now, but a pending reload keeps its own delay. Two failures
    // during one 2 s wait bring the count to 3, so the next failure after that wait schedules 16
    // s.
    if (_routineReloadMrec.IsRunning()) return;
    _routineReloadMrec = StartRoutine(MrecReloadAfter(delay, unscaled));
}

Routine AdsManager::MrecReloadAfter(float seconds, bool unscaled) {
    if (unscaled) {
        // Unscaled time goes on at a time scale of 0 but stands still while the app is paused.
        const double until = Time::unscaledTimeAsDouble() + seconds;
        // The deadline is computed once and captured by value, so the condition does not depend on
        // how often it is checked.
        co_await WaitUntil([until] { return Time::unscaledTimeAsDouble() >= until; });
    } else {
        co_await WaitSeconds(seconds);
    }
    LoadMrec(MediationAdPosition::BottomCenter);
}

// ---- Backfill ----------------------------------------------------------------------------------------

bool AdsManager::CanCallFallback(AdsType adsType, AdsCallback callback, AnalyticID::LocationTracking location,
                                 AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking) {
    return CanCallFallback(adsType, false, std::move(callback), location, key, addingTracking);
}

bool AdsManager::CallFallback(AdsType adsType, AdsCallback callback, AnalyticID::LocationTracking location,
                              AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking) {
    return CanCallFallback(adsType, true, std::move(callback), location, key, addingTracking);
}

// The kind shown is that of the row found, not that of the request. For rows A interstitial, B
// interstitial, C rewarded, a request from A asks B first and, if B is not ready, may be met by
// C's rewarded advertisement. The callback is dropped unanswered when the result is false or call
// is false.
bool AdsManager::CanCallFallback(AdsType adsType, bool call, AdsCallback callback,
                                 AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                                 const AnalyticsParameters& addingTracking) {
    // A local copy that owns the table, so the iterators below stay valid while other adapters run
    // their own code.
    const Scripts::LoomkitSettings settings = LoomkitSettings();
    if (!settings.useBackfill) return false;
    const std::vector<AdsTypeElement>& table = settings.listAdsFullMediation;
    const Scripts::MediationType mine = MediationType();
    auto row = std::find_if(table.begin(), table.end(), [mine, adsType](const AdsTypeElement& e) {
        return e.MediationType == mine && e.AdsType == adsType;
    });
    if (row == table.end()) return false;
    // Starts one past this adapter's own row, so only lower rows are asked and rows above it are
    // not tried.
    for (++row; row != table.end(); ++row) {
        AdsManager* adapter = Scripts::LoomkitSettings::GetManagerByMediation(row->MediationType);
        if (adapter == nullptr) return false;
        if (row->AdsType == AdsType::interstitial) {
            // Backfill respects the capping rule, hence false for ignoring it. If the adapter's
            // test goes through CanShowFull, even a mere probe uses up that adapter's free first
            // pass.
            if (adapter->IsInterAdReady(key, false)) {
                // Moving the callback inside the loop is sound because the method returns right
                // after, so no later row can receive an emptied one.
                if (call) adapter->ShowAdsInterstitial(std::move(callback), location, key, addingTracking);
                return true;
            }
        } else if (row->AdsType == AdsType::rewarded) {
            if (adapter->IsRewardAdReady(key)) {
                if (call) adapter->ShowAdsReward(std::move(callback), location, key, addingTracking);
                return true;
            }
        } else {
            // A row of another kind, such as a banner, ends the walk instead of being skipped, so
            // rows below it are not reached.
            return false;
        }
    }
    return false;
}

bool AdsManager::TestBackfill(AdsType adsType, AnalyticID::KeyAds key) {
    if (!HubTestsBackfill()) return false;
    return CanCallFallback(adsType, AdsCallback{}, AnalyticID::LocationTracking::none, key, AnalyticsParameters{});
}

// ---- Other operations --------------------------------------------------------------------------------

void AdsManager::ResetTimeShowInterstitial() {
    _lastTimeShowInterstitial = Time::time();
}

void AdsManager::AdsLog(std::string_view text, LogType type) {
    if (type == LogType::Debug)
        Debug::Log(text);
    else
        Debug::LogWarning(text);
}

Scripts::LoomkitSettings AdsManager::LoomkitSettings() {
    return Scripts::LoomkitSettings::Instance();
}

// Exceptions stop here, so the handlers can go on with their reload and tracking after a failing
// caller. The second catch covers thrown values that do not derive from std::exception.
void AdsManager::Answer(AdsCallback callback, bool result, std::string_view what) {
    if (!callback) return;
    try {
        callback(result);
    } catch (const std::exception& e) {
        Debug::LogError("The " + std::string(what) + " advertisement's caller failed: " + e.what());
    } catch (...) {
        Debug::LogError("The " + std::string(what) + " advertisement's caller failed");
    }
}

AdsCallback AdsManager::TakeInterCallback() {
    // Reads and empties the field in one step, which is what makes a repeated event find an empty
    // callback and answer nothing.
    return std::exchange(mInterstitialAdCallback, AdsCallback{});
}

AdsCallback AdsManager::TakeRewardCallback() {
    return std::exchange(mRewardedAdCallback, AdsCallback{});
}

void AdsManager::SetAudioVolume(float volume) {
    AudioListener::SetVolume(volume);
}

}  // namespace Loomkit::APIs::Scripts::Ads
