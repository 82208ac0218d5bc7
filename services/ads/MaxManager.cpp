/*
 * Connects the game's advertisement calls to the mediation SDK and the services SDK. Init
 * subscribes to the SDK's initialised event, which leads once to OnSdkInitialized and LoadAds,
 * where a format with a unit id is subscribed and then loaded. SDK events are posted to the main
 * thread, pass through HandleEvent to a handler per format, and end in the base class's event
 * methods or in analytics records. The show methods store the caller's callback, placement and
 * tracking data first, because those later events have to find them. The shared _alive flag keeps
 * posted work from touching a destroyed adapter.
 */
#include "services/ads/MaxManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "core/events/EventID.h"
#include "framework/data/GameData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Screen.h"
#include "sdk/ads/CRVAdsFormatAppOpenManager.h"
#include "sdk/ads/CRVAppOpenHostHooks.h"
#include "sdk/facade/CRVLogger.h"
#include "services/hub/APIHandle.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AppOpenManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/canvas/CanvasDetechBanner.h"
#include "services/hub/API.h"
#include "services/hub/LoomkitSettings.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using LoomkitSample::Scripts::Enum::EventID;
using AdsType = AnalyticID::AdsType;
using State = AnalyticID::MonetizationState;
using Kind = MediationAdEventKind;

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::shared_ptr<Corvane::CRVManager> Sdk() {
    return Corvane::CRVManager::SharedInstance();
}

// The result may be null, so callers test it and drop the record when there is no tracking
// manager.
TrackingManager* Tracking() {
    return TrackingManager::Existing();
}

void TrackAdsState(AdsType kind, State state, AnalyticID::LocationTracking location,
                   const AnalyticsParameters& extra) {
    if (TrackingManager* tracking = Tracking()) tracking->TrackAds(kind, state, location, extra);
}

const Color kOpaqueBlack(0, 0, 0, 1);

/// Whether the hub shows a toast when no rewarded advertisement is ready.
bool HubShowsToast() {
    return API::IsInstanceValid() && API::Instance()->ShowToast();
}

}  // namespace

// Clearing _alive comes first, so closures already queued on the main thread find false and leave
// the object alone. The flag is shared with them and outlives the adapter.
MaxManager::~MaxManager() {
    *_alive = false;
    // The hooks are reset only when this adapter is the registered one or none is registered; an
    // old adapter dying after a newer one has run Awake must not remove the newer one's hooks.
    if (_instance.get() == this || !_instance) Corvane::CRVAppOpenHostHooks::Reset();
    if (_initSubscribed) MediationSdk::Unsubscribe(_initSubscription);
    for (MediationSdk::SubscriptionId id : _subscriptions) MediationSdk::Unsubscribe(id);
}

void MaxManager::Awake() {
    _instance = this;
    // This is the value until ShowAdsBanner or, in the editor, OnSdkInitialized sets another
    // through SetBannerPosition.
    mBannerPosition = Scripts::BannerPosition::Bottom;
    // The services SDK's app-open format asks the live adapter whether the app is still starting, and the
    // level gate whether it may show.
    Corvane::CRVAppOpenHostHooks::Install({
        [] {
            // The hooks look the adapter up on each call and capture no pointer, so they stay
            // valid if the instance is replaced. With no adapter the app does not count as
            // starting.
            MaxManager* max = Instance();
            return max != nullptr && max->aoaOnStart;
        },
        [] {
            if (MaxManager* max = Instance()) max->aoaOnStart = false;
        },
        [] { return LoomkitSample::APIs::APIHandle::CanShowAOA(); },
    });
}

// ---- Settings ----------------------------------------------------------------------------------------

std::string MaxManager::bannerID() {
    // The id getters read the settings on each call and keep no copy here. LoadAds treats an empty
    // banner, MREC, interstitial or rewarded id as a format to leave out.
    return LoomkitSettings().applovinBannerID;
}

std::string MaxManager::interstitialID() {
    return LoomkitSettings().applovinInterstitialID;
}

std::string MaxManager::rewardVideoID() {
    return LoomkitSettings().applovinRewardVideoID;
}

std::string MaxManager::appOpenID() {
    return LoomkitSettings().applovinAppOpenID;
}

std::string MaxManager::mrecID() {
    return LoomkitSettings().applovinMrecID;
}

std::string MaxManager::applovinSDKKey() {
    return LoomkitSettings().applovinSDKKey;
}

// Only Debug goes to the plain log. Warning and Error both come out as warnings.
void MaxManager::MaxLog(std::string_view text, MaxLogType type) {
    if (type == MaxLogType::Debug)
        Debug::Log(text);
    else
        Debug::LogWarning(text);
}

// ---- Start ---------------------------------------------------------------------------------------------

void MaxManager::Init() {
    if (!_initSubscribed) {
        // The SDK may have initialised before this subscription (the hub starts the adapters 0.1 s after
        // the SDK): it then replays the event to us on the main thread.
        std::shared_ptr<bool> alive = _alive;
        // There are two hops: the SDK calls the outer lambda, which only posts, and the inner one
        // tests the flag on the main thread before using this. Both hold their own copy of the
        // shared flag, so reading it is valid even after the adapter is gone.
        _initSubscription = MediationSdk::SubscribeInitialized([this, alive](const MediationSdkConfiguration&) {
            MainThread::Post([this, alive] {
                if (*alive) OnSdkInitialized();
            });
        });
        _initSubscribed = true;
    }
    if (showMediationDebugger) MediationSdk::ShowMediationDebugger();
    MaxLog("MaxManager: the mediation SDK is initialised");
    // A repeated Init must not start a second waiting routine, which could ask for the start
    // advertisement twice.
    if (!_startAppOpenWaiting) {
        _startAppOpenWaiting = true;
        StartRoutine(StartAppOpenWhenRemoteRead());
    }
}

Routine MaxManager::StartAppOpenWhenRemoteRead() {
    // The wait ends on whichever comes first: the start phase being over, as the app-open hook or
    // other code clears aoaOnStart, or the remote values having been read. In the first case the
    // start advertisement no longer applies and the routine stops.
    co_await WaitUntil([this] { return !aoaOnStart || FirebaseRemote::IsFirebaseGetDataCompleted.load(); });
    if (!aoaOnStart) co_return;
    // Before the read the gate compared with the remote's default level; the format, already started,
    // then refused without loading. Started later, it asks the gate itself.
    std::shared_ptr<Corvane::CRVAdsFormatAppOpenManager> appOpen = Corvane::CRVAdsFormatAppOpenManager::SharedInstance();
    if (appOpen->IsInitialized()) appOpen->ShowAdIfReady();
}

void MaxManager::OnSdkInitialized() {
    // The initialised event can arrive more than once, for example as a replay. Without this guard
    // the units would be created again and each event handled twice.
    if (_unitsLoaded) return;
    _unitsLoaded = true;
    // App-open gets only its event subscription here. No load follows, because the services SDK's
    // own format does the loading and showing.
    SubscribeFormat(MediationAdFormat::AppOpen);
    if (Application::isEditor()) SetBannerPosition(bannerPositionEditor);
    LoadAds();
}

void MaxManager::SubscribeFormat(MediationAdFormat format) {
    // SubscribeFormat adds one subscription per call and does not check for duplicates, so a
    // format must be passed once; the _unitsLoaded guard ensures that. The ids are kept for the
    // destructor to unsubscribe.
    std::shared_ptr<bool> alive = _alive;
    _subscriptions.push_back(MediationSdk::Subscribe(format, [this, alive](const MediationAdEvent& event) {
        // The event is copied into the closure, since the SDK's reference need not last until the
        // main thread runs it.
        MainThread::Post([this, alive, event] {
            if (*alive) HandleEvent(event);
        });
    }));
}

// Each format is handled on its own, so one empty id costs a warning and leaves the others
// working. The subscription precedes the load so that an early Loaded or LoadFailed event is not
// missed. The actual loading is done by the methods ending in Vantor; the plain load methods
// called beside them have empty bodies in this adapter.
void MaxManager::LoadAds() {
    if (!bannerID().empty()) {
        SubscribeFormat(MediationAdFormat::Banner);
        LoadBannerAd();
        LoadBannerVantor();
    } else {
        MaxLog("bannerID is empty! Nedd to add your bannerID ", MaxLogType::Warning);
    }
    if (!mrecID().empty()) {
        SubscribeFormat(MediationAdFormat::MRec);
        LoadMrec(MediationAdPosition::BottomCenter);
        LoadMrecVantor();
    } else {
        MaxLog("mrecID is empty! Nedd to add your mrecID ", MaxLogType::Warning);
    }
    if (!interstitialID().empty()) {
        SubscribeFormat(MediationAdFormat::Interstitial);
        LoadInterstitial(AnalyticID::KeyAds::none);
        LoadInterVantor();
    } else {
        MaxLog("interstitialID is empty! Nedd to add your interstitialID ", MaxLogType::Warning);
    }
    if (!rewardVideoID().empty()) {
        SubscribeFormat(MediationAdFormat::Rewarded);
        LoadRewardAd(AnalyticID::KeyAds::none);
        LoadRewardVantor();
    } else {
        MaxLog("rewardVideoID is empty! Nedd to add your interstitialID ", MaxLogType::Warning);
    }
}

void MaxManager::LoadBannerVantor() {
    Sdk()->CreateBanner(bannerID(), kOpaqueBlack, Corvane::CRVBannerPosition::BottomCenter);
}

void MaxManager::LoadMrecVantor() {
    // The TopLeft corner is only a starting place. On a phone, both ShowMrec overloads move the
    // view to computed coordinates.
    Sdk()->CreateMRec(mrecID(), kOpaqueBlack, Corvane::CRVMRecPosition::TopLeft);
}

void MaxManager::LoadInterVantor() {
    Sdk()->LoadInterstitial(interstitialID());
}

void MaxManager::LoadRewardVantor() {
    Sdk()->LoadRewardedAd(rewardVideoID());
}

// ---- Events ----------------------------------------------------------------------------------------------

void MaxManager::HandleEvent(const MediationAdEvent& event) {
    switch (event.format) {
        case MediationAdFormat::Banner:
            HandleBanner(event);
            break;
        case MediationAdFormat::MRec:
            HandleMrec(event);
            break;
        case MediationAdFormat::Interstitial:
            HandleInterstitial(event);
            break;
        case MediationAdFormat::Rewarded:
            HandleRewarded(event);
            break;
        case MediationAdFormat::AppOpen:
            HandleAppOpen(event);
            break;
    }
}

void MaxManager::HandleBanner(const MediationAdEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            isShowingBanner = true;
            BannerAdLoadedEvent();
            break;
        case Kind::LoadFailed:
            BannerAdShowFailEvent();
            break;
        case Kind::Clicked:
            BannerAdClickEvent();
            break;
        case Kind::Collapsed:
            // The close event runs before the flag is cleared, so code it reaches still sees the
            // banner as showing.
            BannerAdCloseEvent();
            isShowingBanner = false;
            break;
        case Kind::RevenuePaid:
            TrackRevenue(event);
            break;
        default:
            break;
    }
}

void MaxManager::HandleMrec(const MediationAdEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            MrecAdLoadedEvent();
            break;
        case Kind::LoadFailed:
            MrecAdLoadFailEvent();
            break;
        case Kind::Clicked:
            MrecAdClickEvent();
            break;
        case Kind::Collapsed:
            MrecAdCloseEvent();
            break;
        case Kind::RevenuePaid:
            TrackRevenue(event);
            break;
        default:
            break;
    }
}

void MaxManager::HandleInterstitial(const MediationAdEvent& event) {
    switch (event.kind) {
        case Kind::Displayed:
            InterAdImpressionEvent();
            break;
        case Kind::Clicked:
            InterAdClickEvent();
            break;
        case Kind::Loaded:
            InterAdLoadedEvent();
            break;
        case Kind::Hidden:
            MaxLog("Event", MaxLogType::Error);
            // The SDK event carries no key of ours, so the close and failure events are reported
            // with KeyAds::none.
            InterAdCloseEvent(AnalyticID::KeyAds::none);
            break;
        case Kind::DisplayFailed:
            InterAdShowFailEvent(AnalyticID::KeyAds::none);
            break;
        case Kind::LoadFailed:
            InterAdLoadFailEvent(AnalyticID::KeyAds::none);
            break;
        case Kind::RevenuePaid:
            MaxLog("HandleOnInterstitialOnAdRevenuePaidEvent: " + event.adUnitId);
            TrackRevenue(event);
            break;
        default:
            break;
    }
}

void MaxManager::HandleRewarded(const MediationAdEvent& event) {
    switch (event.kind) {
        case Kind::Displayed:
            RewardAdImpressionEvent();
            break;
        case Kind::Clicked:
            RewardAdClickedEvent();
            break;
        case Kind::Loaded:
            RewardAdLoadedEvent();
            break;
        case Kind::DisplayFailed:
            RewardAdShowFailedEvent();
            break;
        case Kind::LoadFailed:
            RewardAdLoadFailedEvent();
            break;
        case Kind::ReceivedReward:
            RewardAdRewardedEvent();
            // This sends the "done" outcome as soon as the reward arrives. RewardQuitLater covers
            // the other ending, so the two share mHaveRewarded to avoid reporting both.
            SendRewardOutcome(event, "done");
            break;
        case Kind::Hidden:
            // Closing and the quit check run as separate routines with their own delays, which
            // gives a reward event arriving shortly after Hidden time to be counted.
            StartRoutine(RewardHiddenLater(event));
            StartRoutine(RewardQuitLater(event));
            break;
        case Kind::RevenuePaid:
            MaxLog("HandleOnRewardedAdRevenuePaidEvent: " + event.adUnitId);
            TrackRevenue(event);
            break;
        default:
            break;
    }
}

void MaxManager::HandleAppOpen(const MediationAdEvent& event) {
    switch (event.kind) {
        case Kind::Loaded:
            MaxLog("AppOpen loaded: " + event.adUnitId);
            break;
        case Kind::LoadFailed:
            MaxLog("AppOpen load failed: " + event.adUnitId);
            break;
        case Kind::Clicked:
            MaxLog("AppOpen clicked: " + event.adUnitId);
            break;
        case Kind::RevenuePaid:
            TrackRevenue(event);
            break;
        case Kind::Displayed:
            // _startTimeShowAd is shared by the interstitial, rewarded and app-open paths, so it
            // holds the start of the latest one.
            _startTimeShowAd = DateTime::Now();
            ResetTimeShowInterstitial();
            break;
        default:
            break;
    }
}

Routine MaxManager::RewardHiddenLater(MediationAdEvent) {
    // The wait is in real seconds, so a game clock paused around the advertisement does not hold
    // the close event back.
    co_await WaitRealSeconds(kRewardCloseDelaySeconds);
    RewardAdCloseEvent(AnalyticID::KeyAds::none);
}

// The event is taken by value because the coroutine outlives the handler's reference across the
// wait. The flag is read after the wait, so a late reward suppresses "quit".
Routine MaxManager::RewardQuitLater(MediationAdEvent event) {
    co_await WaitRealSeconds(kRewardQuitDelaySeconds);
    if (!mHaveRewarded) SendRewardOutcome(event, "quit");
}

// ---- Records -------------------------------------------------------------------------------------------

AnalyticsParameters MaxManager::BuildRevenueRecord(const std::string& adUnitId, const std::string& networkName,
                                                   const std::string& adFormat, double revenue) {
    // "main" and "loading" are the fallbacks when no game data or tracking manager exists yet, so
    // a paid impression during startup still gives a complete record.
    std::string playMode = "main";
    if (GameData* data = GameData::Existing()) playMode = EnumName(data->DataScene.GameModeName);
    std::string location = "loading";
    if (TrackingManager* tracking = Tracking()) location = tracking->CurrentScreen();
    return {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", networkName},
        {"ad_unit_name", adUnitId},
        {"ad_format", adFormat},
        {"value", revenue},
        {"play_mode", Lower(playMode)},
        {"location", Lower(location)},
        {"currency", std::string("USD")},
    };
}

AnalyticsParameters MaxManager::BuildRewardOutcome(const std::string& adFormat, const std::string& networkName,
                                                   const std::string& endType, DateTime started, DateTime now,
                                                   AnalyticID::LocationTracking placement) {
    // Time is cut to whole seconds and then given in milliseconds: 12.7 s becomes 12 and is sent
    // as 12000. A start later than now, as after a clock change, gives 0 and not a negative
    // duration.
    const double seconds = (now - started).TotalSeconds();
    const int wholeSeconds = seconds > 0 ? static_cast<int>(seconds) : 0;
    return {
        {"ad_format", adFormat},
        {"ad_network", networkName},
        {"end_type", endType},
        {"ad_duration", wholeSeconds * 1000},
        {"placement", EnumName(placement)},
    };
}

void MaxManager::TrackRevenue(const MediationAdEvent& event) {
    // Without the record there is no revenue or network to report, so the impression is logged and
    // dropped.
    if (!event.adInfo) {
        MaxLog("A paid impression without its record: " + event.adUnitId, MaxLogType::Warning);
        return;
    }
    const MediationAdRecord& ad = *event.adInfo;
    const AnalyticsParameters record = BuildRevenueRecord(event.adUnitId, ad.networkName, ad.adFormat, ad.revenue);
    // The separate network argument is in lower case, while ad_source inside the record keeps the
    // SDK's spelling.
    const std::string network = Lower(ad.networkName);
    // The same record and amount go out through two SDK calls, one for the impression and one for
    // the revenue. A change to the arguments of one usually belongs in the other.
    Sdk()->TrackAdImpression(event.adUnitId, record, network, Corvane::CRVMediationNetwork::ApplovinMax, "USD",
                             ad.revenue);
    Sdk()->TrackAdRevenueSdk(event.adUnitId, record, network, Corvane::CRVMediationNetwork::ApplovinMax, "USD",
                             ad.revenue);
}

// Both endings use the event name "ad_rv_success"; only end_type tells "done" from "quit". A
// missing ad record leaves format and network empty but the event is still sent. The duration
// counts from the ShowAdsReward request, not from the moment of display.
void MaxManager::SendRewardOutcome(const MediationAdEvent& event, const std::string& endType) {
    const std::string format = event.adInfo ? event.adInfo->adFormat : std::string();
    const std::string network = event.adInfo ? event.adInfo->networkName : std::string();
    const AnalyticsParameters parameters =
        BuildRewardOutcome(format, network, endType, _startTimeShowAd, DateTime::Now(), mRewardPlaceID);
    if (TrackingManager* tracking = Tracking()) tracking->TrackFirebaseEvent("ad_rv_success", parameters);
}

// ---- Interstitial ----------------------------------------------------------------------------------------

bool MaxManager::IsInterAdReady(AnalyticID::KeyAds, bool ignoreCappingTime) {
    // A refusal by capping returns before any tracking. Past that point each call sends
    // Inter_Ready or Inter_Failed, so this query has a side effect and is not one to poll. The key
    // is ignored, as there is a single interstitial unit.
    if (!CanShowFull(ignoreCappingTime)) return false;
    const bool ready = Sdk()->HasInterstitial(interstitialID());
    if (TrackingManager* tracking = Tracking()) tracking->TrackLimitedEvent(ready ? "Inter_Ready" : "Inter_Failed");
    return ready;
}

void MaxManager::LoadInterstitial(AnalyticID::KeyAds) {}

void MaxManager::ShowAdsInterstitial(AdsCallback callback, AnalyticID::LocationTracking interPlaceID,
                                     AnalyticID::KeyAds key, const AnalyticsParameters& addingTracking) {
    // Callback, tracking data and placement are stored before anything is sent, since show_request
    // already reads the last two. That request is tracked whether or not an advertisement is
    // ready.
    mInterstitialAdCallback = std::move(callback);
    interDictTracking = addingTracking;
    mInterPlaceID = interPlaceID;
    _startTimeShowAd = DateTime::Now();
    TrackAdsState(AdsType::interstitial, State::show_request, mInterPlaceID, interDictTracking);
    if (!IsInterAdReady(AnalyticID::KeyAds::none, false)) {
        // The stored callback goes to the backfill row, or hears false now; either way it is ours no more.
        // The stored callback goes to the backfill row's adapter, or hears false now: either way it is
        // ours no more.
        AdsCallback taken = TakeInterCallback();
        // The callback moves into a shared slot that all copies of forward use. The first call
        // empties the slot before answering, so a second or nested call finds nothing and the
        // caller hears at most one answer.
        auto pending = std::make_shared<AdsCallback>(std::move(taken));
        AdsCallback forward = [pending](bool shown) {
            if (AdsCallback answer = std::exchange(*pending, AdsCallback{})) answer(shown);
        };
        // When no fallback takes the request, whatever is still in the slot is answered with
        // false. If forward has already run, the slot is empty and the caller is not answered
        // again.
        if (!CallFallback(AdsType::interstitial, forward, interPlaceID, key, addingTracking))
            Answer(std::exchange(*pending, AdsCallback{}), false, "interstitial");
        LoadInterstitial(AnalyticID::KeyAds::none);
        return;
    }
    // From here the callback stays in the member until an SDK event, handled in
    // HandleInterstitial, settles it.
    if (TrackingManager* tracking = Tracking()) tracking->ShowAdsEvent(AdsType::interstitial);
    Sdk()->ShowInterstitial(interstitialID());
    LoadInterstitial(AnalyticID::KeyAds::none);
}

// ---- Rewarded ------------------------------------------------------------------------------------------

bool MaxManager::IsRewardAdReady(AnalyticID::KeyAds) {
    // Unlike the interstitial check, this one applies no capping and sends no tracking event.
    return Sdk()->HasRewardedAd(rewardVideoID());
}

void MaxManager::LoadRewardAd(AnalyticID::KeyAds) {}

void MaxManager::ShowAdsReward(AdsCallback callback, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                               const AnalyticsParameters& addingTracking) {
    _startTimeShowAd = DateTime::Now();
    // The flag belongs to one showing. It must be false before the advertisement starts, or an
    // earlier reward would hide a "quit" for this one.
    mHaveRewarded = false;
    mRewardedAdCallback = std::move(callback);
    rewardDictTracking = addingTracking;
    mRewardPlaceID = location;
    TrackAdsState(AdsType::rewarded, State::show_request, mRewardPlaceID, rewardDictTracking);
    if (!IsRewardAdReady(key)) {
        AdsCallback taken = TakeRewardCallback();
        // This is the same one-answer slot as in ShowAdsInterstitial: the fallback's adapter and
        // the refusal below compete for a single callback.
        auto pending = std::make_shared<AdsCallback>(std::move(taken));
        AdsCallback forward = [pending](bool earned) {
            if (AdsCallback answer = std::exchange(*pending, AdsCallback{})) answer(earned);
        };
        // When a fallback takes over, the answer comes from it through forward, so neither the
        // toast nor the false answer may follow.
        if (CallFallback(AdsType::rewarded, forward, location, key, addingTracking)) return;
        taken = std::exchange(*pending, AdsCallback{});
        // The toast is posted before the caller hears false, and only if the hub exists and has
        // toasts turned on.
        if (HubShowsToast())
            EventDispatcher::PostEvent(EventID::ShowToast, this, {std::string(kRewardUnavailableToast)});
        Answer(std::move(taken), false, "rewarded");
        return;
    }
    // The hub's start time is set only when this adapter really shows the advertisement, not for a
    // fallback or a refusal.
    if (API::IsInstanceValid()) API::Instance()->StartTimeShowAds = DateTime::Now();
    if (TrackingManager* tracking = Tracking()) tracking->ShowAdsEvent(AdsType::rewarded);
    Sdk()->ShowRewardedAd(rewardVideoID());
}

// ---- Banner ----------------------------------------------------------------------------------------------

void MaxManager::ShowAdsBanner(Scripts::BannerPosition position, AnalyticID::LocationTracking bannerPlaceID,
                               AnalyticID::KeyAds, const AnalyticsParameters& addingTracking, bool normalBanner) {
    mBannerPlaceID = bannerPlaceID;
    bannerIsNormal = normalBanner;
    bannerDictTracking = addingTracking;
    isShowingBanner = true;
    // The position is set before the view is shown, so the banner does not first appear in its old
    // place.
    SetBannerPosition(position);
    Sdk()->ShowBanner(bannerID());
    // The banner-aware canvases make room for it, as they do for the simulated one.
    EventDispatcher::PostEvent(EventID::BannerShowing, this, {true});
    MaxLog("ShowAdsBanner" + bannerID());
}

void MaxManager::SetBannerPosition(Scripts::BannerPosition position) {
    // The choice is remembered on every platform, even where the view itself is not moved.
    mBannerPosition = position;
    // The SDK moves a view only on the phone.
    if (Application::isMobilePlatform()) MediationSdk::UpdateBannerPosition(bannerID(), AdapterBannerPosition(position));
}

// Translates our enum to the SDK's. Top and Bottom mean the centred places, and a value without a
// case falls back to the bottom centre.
MediationAdPosition MaxManager::AdapterBannerPosition(Scripts::BannerPosition position) {
    switch (position) {
        case Scripts::BannerPosition::Top:
            return MediationAdPosition::TopCenter;
        case Scripts::BannerPosition::Bottom:
            return MediationAdPosition::BottomCenter;
        case Scripts::BannerPosition::TopLeft:
            return MediationAdPosition::TopLeft;
        case Scripts::BannerPosition::TopRight:
            return MediationAdPosition::TopRight;
        case Scripts::BannerPosition::BottomLeft:
            return MediationAdPosition::BottomLeft;
        case Scripts::BannerPosition::BottomRight:
            return MediationAdPosition::BottomRight;
        default:
            return MediationAdPosition::BottomCenter;
    }
}

void MaxManager::HideAdsBanner() {
    // This mirrors ShowAdsBanner: the canvases are told to take their room back, then the view is
    // hidden and both showing flags are cleared.
    EventDispatcher::PostEvent(EventID::BannerShowing, this, {false});
    Sdk()->HideBanner(bannerID());
    CanvasDetechBanner::isShowBanner = false;
    isShowingBanner = false;
    MaxLog("HideAdsBanner" + bannerID());
}

void MaxManager::LoadBannerAd() {}

// ---- MREC ------------------------------------------------------------------------------------------------

float MaxManager::GetHeightTopSafeInDp() {
    const Rect safe = Screen::safeArea();
    // The safe area is measured in pixels from the bottom, so what lies above y + height is the
    // top inset. With a height of 2400, y 60, safe height 2240 and density 3, the top is (2400 -
    // 2300) / 3, about 33.3 dp, and the bottom inset is 60 / 3 = 20 dp.
    return (static_cast<float>(Screen::height()) - (safe.height + safe.y)) / MediationSdk::GetScreenDensity();
}

float MaxManager::GetHeightBottomSafeInDp() {
    return Screen::safeArea().y / MediationSdk::GetScreenDensity();
}

float MaxManager::GetHeightInDp() {
    return static_cast<float>(Screen::height()) / MediationSdk::GetScreenDensity();
}

float MaxManager::GetWidthInDp() {
    return static_cast<float>(Screen::width()) / MediationSdk::GetScreenDensity();
}

// Turns a fraction of the screen height into dp, and GetViewport01Y does the reverse: on a screen
// 800 dp high, 0.25 gives 200 dp, and 200 dp gives 0.25.
float MaxManager::GetViewportYInDp(float vp) {
    return GetHeightInDp() * vp;
}

float MaxManager::GetViewport01Y(float dp) {
    return dp / GetHeightInDp();
}

float MaxManager::GetViewport01X(float dp) {
    return dp / GetWidthInDp();
}

// The position argument is not used; the MREC is centred horizontally and placed by the height of
// the block it forms with the banner and both safe insets.
void MaxManager::ShowMrec(MediationAdPosition) {
    const float height = GetHeightInDp();
    const float block =
        MediationSdk::GetAdaptiveBannerHeight() + kMrecHeightDp + GetHeightTopSafeInDp() + GetHeightBottomSafeInDp();
    // The MREC is left out when the block takes more than half the screen. On 800 dp, a block of
    // 380 gives 0.475 and is shown at y = 420, while one of 420 gives 0.525 and nothing is shown.
    if (block / height > 0.5f) return;
    Sdk()->ShowMRec(mrecID());
    if (Application::isMobilePlatform())
        MediationSdk::UpdateMRecPosition(mrecID(), GetWidthInDp() * 0.5f - kMrecWidthDp * 0.5f, height - block);
}

// Here the caller chooses the gap below as a fraction of the screen height, and there is no
// half-screen limit. With 800 dp, a top inset of 40 and a fraction of 0.1, y is 800 - (40 + 80) =
// 680, less the MREC's own height.
void MaxManager::ShowMrec(float viewportYBottom) {
    const float height = GetHeightInDp();
    Sdk()->ShowMRec(mrecID());
    if (Application::isMobilePlatform())
        MediationSdk::UpdateMRecPosition(
            mrecID(), GetWidthInDp() * 0.5f - kMrecWidthDp * 0.5f,
            height - (GetHeightTopSafeInDp() + kMrecHeightDp + height * viewportYBottom));
}

void MaxManager::HideMrec() {
    Sdk()->HideMRec(mrecID());
}

void MaxManager::LoadMrec(MediationAdPosition) {}

// ---- App-open on resume ----------------------------------------------------------------------------------

void MaxManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The SDK's own full-screen advertisement holds the pause it makes; the resume that ends it is not
        // the player coming back.
        _pausedByAdvertisement = Application::isPauseHeld();
        return;
    }
    // The exchange clears the mark, so it excuses one resume only. It stands before the
    // start-phase test so that a mark set during startup is used up too and cannot swallow a
    // later, real return.
    if (std::exchange(_pausedByAdvertisement, false)) return;
    // During the start phase the start advertisement has its own path, so a resume must not ask
    // for a second one.
    if (aoaOnStart) return;
    Corvane::CRVLogger::Log(kResumeLogLine);
    AppOpenManager::Instance().ShowAdIfReady(false);
}

}  // namespace Loomkit::APIs::Scripts::Ads
