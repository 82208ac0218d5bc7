/*
 * Runs the hub's start-up as a set of routines that wait on flags, and passes each advertisement
 * request through a gate, a choice of adapter and a single answer. OnAwakeInstance starts the
 * waits; CheckAdsInit opens the gates once consent, game data and remote configuration are all
 * there, while the adapters start on a short timer of their own. Interstitials carry their answer
 * in a callback chain, whereas a rewarded request is kept in the hub's pending fields until
 * CallbackRewardVideo takes it. Callbacks that may arrive late hold a Ref to the hub and skip it
 * once it is gone. Canvas, overlay and simulated views are made on first use and then reused.
 */
#include "services/hub/API.h"

#include <algorithm>
#include <any>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/data/GameData.h"
#include "platform/device/InstalledApps.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WallClock.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Text.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/Push.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AdsFake.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/APICanvas.h"
#include "services/hub/APIHandle.h"
#include "services/hub/InterstitialTracker.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/version/VersionCompare.h"

namespace Loomkit::APIs::Scripts {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using LoomkitSample::APIs::APIHandle;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

namespace {

/// Whole milliseconds from `start` to now, 0 when `start` lies in the future.
int64_t WholeMillisecondsSince(DateTime start) {
    // The wall clock can be set back while an advertisement runs, which would make the difference
    // negative; such a span counts as 0. The division drops the rest, so 2.9 ms gives 2.
    const int64_t ticks = (WallClock::Now() - start).Ticks();
    return ticks > 0 ? ticks / TimeSpan::TicksPerMillisecond : 0;
}

/// The remote configuration's "UpdateConfig", or its defaults without a remote configuration.
LoomkitSample::Scripts::FirebaseServices::StoreConfig RemoteStoreConfig() {
    if (FirebaseRemote* remote = FirebaseRemote::Existing()) return remote->GetStoreConfig();
    return {};
}

}  // namespace

// ---- Gates and flags ------------------------------------------------------------------------------------

bool API::IsRemoveAds() const {
    // Missing game data counts as not bought, but the debug switch and the platform's answer still
    // apply.
    const GameData* data = GameData::Existing();
    return (data != nullptr && data->RemoveAds()) || _isRemoveAdsFull || APIHandle::IsRemoveAds();
}

void API::SetIsRemoveAds(bool value) {
    if (GameData* data = GameData::Existing()) data->SetRemoveAds(value);
}

bool API::FirstOpen() const {
    const GameData* data = GameData::Existing();
    // WaitDataStart sets this flag on the first launch, so true means that a first open has
    // already been recorded. Whether the current run is the first is told by IsFirstOpenTime.
    return data != nullptr && data->FirstOpen();
}

void API::SetFirstOpen(bool value) {
    if (GameData* data = GameData::Existing()) data->SetFirstOpen(value);
}

bool API::CanShowInter() const {
    // The configuration flag is tested first, so until CheckAdsInit has finished the gate is
    // closed whatever the other two would say.
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowInter();
}

bool API::CanShowBanner() const {
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowBanner();
}

bool API::CanShowNative() const {
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowNative();
}

bool API::CanShowMrec() const {
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowMrec();
}

Scripts::APIPlayerSetting& API::APIPlayerSetting() {
    if (!_apiPlayerSetting) InitSettings();
    return *_apiPlayerSetting;
}

void API::InitSettings() {
    _apiPlayerSetting = Scripts::APIPlayerSetting::Instance();
}

bool API::IsCanShowRate() const {
    // Without game data the player counts as not having rated.
    const GameData* data = GameData::Existing();
    return data == nullptr || !data->Rated();
}

bool API::IsBannerShowing() const {
    // The list holds Refs, so an adapter that has been destroyed gives null and is passed over.
    for (const Ref<Ads::AdsManager>& adapter : _listAdsManager)
        if (Ads::AdsManager* live = adapter.get(); live != nullptr && live->IsShowingBanner()) return true;
    return false;
}

bool API::IsEditor() {
    return Application::isEditor();
}

bool API::HasTurnOffInternet() {
    return !Reachability::IsReachable();
}

bool API::CanShowGDPR() const {
    // Asks the remote configuration directly instead of the apiInfo copy, which is filled only
    // when CheckAdsInit finishes.
    if (FirebaseRemote* remote = FirebaseRemote::Existing()) return remote->GetApiInfor().UseGDPR;
    return LoomkitSample::Scripts::FirebaseServices::ApiInfor{}.UseGDPR;
}

bool API::IsAppInstalled(const std::string& bundleID) const {
    if (!IsAndroid()) return false;
    Debug::Log(" ********LaunchOtherApp " + bundleID);
    // The bridge has three outcomes: a failure with its text, found, or not found. A failure is
    // logged and then answered like an app that is not installed.
    InstalledApps::Answer answer = InstalledApps::GetLaunchIntentForPackage(bundleID);
    if (answer.failure) {
        Debug::Log("exception" + *answer.failure);
        Debug::Log("********* null " + bundleID);
        return false;
    }
    if (answer.found) {
        Debug::Log("**** exist " + bundleID);
        return true;
    }
    Debug::Log("********* null " + bundleID);
    return false;
}

std::string API::StoreLinkGame() {
    return RemoteStoreConfig().GooglePlayLinkGame;
}

bool API::NewVersionAvailable() {
    // Compared as numbers: a build newer than every listed version is not sent to the store.
    return VersionCompare::IsOlderThanListed(Application::version(), RemoteStoreConfig().ListVersion);
}

// ---- Start-up -------------------------------------------------------------------------------------------

void API::OnAwakeInstance() {
    // The settings come first because the adapter choices read them. The order of the routines
    // below does not matter, since each one waits for its own flags.
    InitSettings();
    StartRoutine(CheckAdsInit());
    StartRoutine(WaitDataStart());
    StartRoutine(WaitForFirebaseGotData());
    std::shared_ptr<Corvane::CRVManager> sdk = Corvane::CRVManager::SharedInstance();
    Ref<API> self(this);
    // The handler is added before InitSDK so that an event raised during that call is not missed.
    sdk->sdkDelegate.OnSDKInitializationEvent([self](bool, bool consent, const std::optional<std::string>&) {
        if (API* hub = self.get()) hub->_userConsent = consent;
    });
    SafeCall([&sdk] { sdk->InitSDK(); });
    StartRoutine(InitAdsLater());
}

void API::Start() {
    Application::SetTargetFrameRate(60);
    // Even a call that hides the overlay builds it, so after this line the canvas and the overlay
    // exist.
    ActiveLoading(false, kLoadingCaption);
    StartRoutine(ConsentStepStandIn());
}

void API::InitAds() {
    if (_finishSetData) return;
    // Walks a copy of the list, because ListAdsManager hands out the real one and an adapter's
    // Init that changed it would break the loop.
    const std::vector<Ref<Ads::AdsManager>> adapters = _listAdsManager;
    for (const Ref<Ads::AdsManager>& adapter : adapters)
        if (Ads::AdsManager* live = adapter.get()) SafeCall([live] { live->Init(); });
    APIHandle::InitAdsDone();
    _finishSetData = true;
}

Routine API::InitAdsLater() {
    // Waits for time only, not for the flags of CheckAdsInit: the adapters are started while the
    // gates may still be closed.
    co_await WaitSeconds(kInitAdsDelay);
    InitAds();
}

Routine API::ConsentStepStandIn() {
    co_await WaitSeconds(kConsentDelay);
    _isDoneUmp = true;
}

Routine API::WaitDataStart() {
    co_await WaitUntil([] { return GameData::allDataLoaded; });
    // On a first launch the stored flag is false: it is set to true and this run is marked. On the
    // next launch it is already true, so _isFirstOpenTime stays false.
    if (!FirstOpen()) {
        SetFirstOpen(true);
        _isFirstOpenTime = true;
    }
    // Set last, so whoever waits for APIStarted finds the first-launch mark already decided.
    _apiStarted = true;
}

Routine API::CheckAdsInit() {
    // Three waits in a row end with the slowest condition: with consent at 2 s, data at 1 s and
    // configuration at 5 s, the gates can open at 5 s.
    co_await WaitUntil([this] { return _isDoneUmp; });
    co_await WaitUntil([this] { return _apiStarted; });
    co_await WaitUntil(
        [] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(std::memory_order_acquire); });
    // The record is copied before the flag goes up, so code that sees AdsConfigLoaded true reads
    // the remote values in APIInfo. Without a remote configuration apiInfo keeps its defaults.
    if (FirebaseRemote* remote = FirebaseRemote::Existing()) apiInfo = remote->GetApiInfor();
    _adsConfigLoaded = true;
}

Routine API::WaitForFirebaseGotData() {
    co_await WaitUntil(
        [] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(std::memory_order_acquire); });
    InitFirebaseConfig();
}

void API::InitFirebaseConfig() {
    // The engine's console output follows the debug switch: off when it is off; on, it stays as the run
    // has set it (the tests keep theirs quiet).
    if (!_isForceDebug) Debug::SetConsoleEcho(false);
    // A second subscription would deliver each push event twice, and the first pair of ids would
    // be lost for unsubscribing.
    if (IsPushRelaySubscribed()) return;
    // The push SDK raises on its own thread: each event is copied there and handed to the main thread,
    // where it reaches the hub only while the hub lives.
    Ref<API> self(this);
    _pushTokenSubscription = Push::SubscribeTokenReceived([self](const PushTokenReceivedEvent& event) {
        if (!event.token || event.token->empty()) {
            Debug::LogWarning("API: a push token event without a token is ignored");
            return;
        }
        TokenReceivedEventArgs token{*event.token};
        MainThread::Post([self, token] {
            if (API* hub = self.get()) hub->OnTokenReceived(token);
        });
    });
    _pushMessageSubscription = Push::SubscribeMessageReceived([self](const PushMessageReceivedEvent& event) {
        if (!event.message) {
            Debug::LogWarning("API: a push message event without a message is ignored");
            return;
        }
        MessageReceivedEventArgs message;
        // Absent optional fields become empty strings, so handlers cannot tell a missing sender or
        // id from an empty one.
        message.From = event.message->from.value_or("");
        message.MessageId = event.message->messageId.value_or("");
        if (event.message->data)
            for (const auto& entry : *event.message->data) message.Data.emplace_back(entry.first, entry.second);
        MainThread::Post([self, message] {
            if (API* hub = self.get()) hub->OnMessageReceived(message);
        });
    });
}

void API::UnsubscribePushRelay() {
    // An id of 0 means not subscribed. Both are cleared afterwards, so a second call does nothing
    // and IsPushRelaySubscribed turns false.
    if (_pushTokenSubscription != 0) Push::UnsubscribeTokenReceived(_pushTokenSubscription);
    if (_pushMessageSubscription != 0) Push::UnsubscribeMessageReceived(_pushMessageSubscription);
    _pushTokenSubscription = 0;
    _pushMessageSubscription = 0;
}

void API::OnDestroy() {
    UnsubscribePushRelay();
}

void API::OnTokenReceived(const TokenReceivedEventArgs& token) {
    Attribution::UpdateServerUninstallToken(token.Token);
    // Kept before the handlers run, so a handler that reads FirebaseMessagingToken gets the new
    // token.
    _firebaseMessagingToken = token.Token;
    for (const auto& handler : EventOnTokenReceived)
        if (handler) SafeCall([&] { handler(token); });
}

void API::OnMessageReceived(const MessageReceivedEventArgs& message) {
    for (const auto& handler : EventOnMessageReceived)
        if (handler) SafeCall([&] { handler(message); });
}

// ---- Interstitial ---------------------------------------------------------------------------------------

void API::ShowFull(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                   const AnalyticsParameters& addingTracking, MediationType mediation) {
    // The caller's callback, the overlay off, then the interstitial tracker: once per request, whoever
    // answers and however often.
    auto answered = std::make_shared<bool>(false);
    Ref<API> self(this);
    // The chain is copied when it is passed on, so the flag lives behind a shared pointer that all
    // copies see. It is raised before the caller is told, so an answer arriving from within
    // onClosed is dropped too.
    AdsCallback chain = [onClosed = std::move(onClosed), answered, self](bool shown) {
        if (*answered) return;
        *answered = true;
        if (onClosed) SafeCall([&] { onClosed(shown); });
        if (API* hub = self.get()) hub->ActiveLoading(false, kLoadingCaption);
        if (shown) SafeCall([] { TrackInterstitialShown(); });
    };
    // A closed gate answers at once, so onClosed can run before ShowFull returns.
    if (!CanShowInter()) {
        chain(false);
        return;
    }
    APIHandle::ShowFull();
    Ads::AdsManager* adapter =
        mediation == MediationType::None
            ? LoomkitSetting().GetAdsFullManager(AnalyticID::AdsType::interstitial, _listAdsManager)
            : LoomkitSettings::GetManagerByMediation(mediation, _listAdsManager);
    if (IsEditor()) {
        // In the editor a missing adapter still leads to the simulated view; on a device, below,
        // it means false. An adapter that exists must agree in both cases.
        if (adapter == nullptr || adapter->CanShowFull(false))
            ShowAdsFake(AnalyticID::AdsType::interstitial, chain);
        else
            chain(false);
        return;
    }
    if (adapter != nullptr && adapter->CanShowFull(false)) {
        adapter->ShowAdsInterstitial(chain, location, key, addingTracking);
        return;
    }
    chain(false);
}

// ---- Rewarded -------------------------------------------------------------------------------------------

AdsCallback API::RewardAnswer() {
    Ref<API> self(this);
    return [self](bool success) {
        if (API* hub = self.get()) hub->CallbackRewardVideo(success);
    };
}

void API::AnswerRewardNow(const AdsCallback& onClosed, bool success) {
    // The overlay goes off after the caller has been told, so a loading overlay that onClosed
    // itself puts up is hidden again here.
    if (onClosed) SafeCall([&] { onClosed(success); });
    ActiveLoading(false, kLoadingCaption);
}

void API::ShowReward(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                     const AnalyticsParameters& addingTracking) {
    const bool simulated = IsEditor() || _isRemoveAdsFull;
    // This test must stay ahead of the pending fields below: overwriting them would lose the
    // callback of the request whose view is still open.
    if (simulated && IsAdsFakeOpen()) {
        // The open view answers its own request; this one is answered at once and replaces nothing.
        Debug::LogWarning("API: a rewarded request while a simulated advertisement is open; answered false");
        AnswerRewardNow(onClosed, false);
        return;
    }
    _onRewardSuccess = std::move(onClosed);
    _rewardPending = true;
    // The watched time runs from the request, so any wait before the advertisement appears is
    // counted as well.
    StartTimeShowAds = WallClock::Now();
    if (simulated) {
        // The view gets RewardAnswer instead of the caller's callback, so a simulated reward goes
        // through the same bookkeeping as a real one.
        ShowAdsFake(AnalyticID::AdsType::rewarded, RewardAnswer());
        return;
    }
    APIHandle::ShowReward();
    Ads::AdsManager* adapter =
        LoomkitSetting().GetAdsFullManager(AnalyticID::AdsType::rewarded, _listAdsManager);
    if (adapter == nullptr) {
        // Goes through CallbackRewardVideo and not straight to the caller, so that the pending
        // request is cleared as well.
        CallbackRewardVideo(false);
        return;
    }
    // Readiness is not asked here. The adapter has to answer even when it shows nothing, because
    // the pending request ends only through that callback.
    adapter->ShowAdsReward(RewardAnswer(), location, key, addingTracking);
}

void API::CallbackRewardVideo(bool success) {
    ActiveLoading(false, kLoadingCaption);
    // Stops a second answer to the same request from adding time or granting the reward again.
    if (!_rewardPending) {
        Debug::LogWarning("API: a rewarded advertisement answered with no request pending; ignored");
        return;
    }
    // The callback is taken out and the pending flag lowered before the caller runs, so onClosed
    // may ask for another rewarded advertisement without this answer wiping the new request.
    AdsCallback onClosed = std::exchange(_onRewardSuccess, AdsCallback{});
    _rewardPending = false;
    if (!success) {
        AnswerRewardNow(onClosed, false);
        return;
    }
    const int64_t watched = WholeMillisecondsSince(StartTimeShowAds);
    // The sum stops at the largest value instead of overflowing: 30000 plus 15000 gives 45000, but
    // a total that would pass the maximum becomes the maximum. A negative AdDuration counts as 0
    // in the test, because subtracting it from the maximum would itself overflow.
    AdDuration = watched > std::numeric_limits<int64_t>::max() - std::max<int64_t>(AdDuration, 0)
                     ? std::numeric_limits<int64_t>::max()
                     : AdDuration + watched;
    std::shared_ptr<RoundManagerHook> round = RoundManagerHooks::Current();
    SafeCall([&] {
        if (round->Exists()) round->AddRewardedAdCount();
    });
    // The caller grants the reward before UpdateData is posted, so listeners that refresh on the
    // event see the new state.
    AnswerRewardNow(onClosed, true);
    EventDispatcher::PostEvent(EventID::UpdateData, this);
    // The text is wrapped as a std::string, so a listener has to cast the std::any to exactly that
    // type; a cast to const char* would fail.
    EventDispatcher::PostEvent(EventID::ShowToast, this, {std::any(std::string(kRewardToast))});
}

bool API::IsRewardLoaded(AnalyticID::KeyAds key, MediationType mediation) {
    // The offline test comes first, so even the editor reports no reward without a network.
    if (HasTurnOffInternet()) return false;
    if (IsEditor()) return true;
    Ads::AdsManager* adapter =
        mediation == MediationType::None
            ? LoomkitSetting().GetAdsFullManager(AnalyticID::AdsType::rewarded, _listAdsManager)
            : LoomkitSettings::GetManagerByMediation(mediation, _listAdsManager);
    return adapter != nullptr && adapter->IsRewardAdReady(key);
}

// ---- Banner and MREC ------------------------------------------------------------------------------------

Ads::AdsManager* API::BannerAdapter(MediationType mediation) {
    // An explicit mediation wins; None falls back to the settings' banner mediation. The result
    // may be null, and both callers test for it.
    return LoomkitSettings::GetManagerByMediation(
        mediation == MediationType::None ? LoomkitSetting().bannerMediation : mediation, _listAdsManager);
}

Ads::AdsManager* API::FirstAdapter() const {
    for (const Ref<Ads::AdsManager>& adapter : _listAdsManager)
        if (Ads::AdsManager* live = adapter.get()) return live;
    return nullptr;
}

void API::ShowBanner(AnalyticID::KeyAds key, BannerPosition position, AnalyticID::LocationTracking location,
                     const AnalyticsParameters& addingTracking, bool normalBanner, MediationType mediation) {
    // With the gate closed, the editor falls through to the adapter path, which passes on the wish
    // but shows nothing.
    if (IsEditor() && CanShowBanner()) {
        Debug::Log(std::string(normalBanner ? "Show Banner: " : "Show Collapsible Banner: ") +
                   std::string(EnumName(position)));
        ShowAdsFake(AnalyticID::AdsType::banner, nullptr);
        EventDispatcher::PostEvent(EventID::BannerShowing, this, {std::any(true)});
        return;
    }
    Ads::AdsManager* adapter = BannerAdapter(mediation);
    if (adapter == nullptr) return;
    // The adapter is told that a banner is wanted even while the gate is closed; only the actual
    // show depends on the gate.
    adapter->SetCanShowBanner(true);
    if (CanShowBanner()) adapter->ShowAdsBanner(position, location, key, addingTracking, normalBanner);
}

void API::HideBanner(MediationType mediation) {
    if (IsEditor()) {
        Debug::Log("Hide Banner");
        if (GameObject* banner = bannerAdsFake.get()) {
            // Posted while the view is still active. If no simulated banner was ever built, there
            // is neither an event nor a change.
            EventDispatcher::PostEvent(EventID::BannerShowing, this, {std::any(false)});
            banner->SetActive(false);
        }
        return;
    }
    if (Ads::AdsManager* adapter = BannerAdapter(mediation)) adapter->HideAdsBanner();
}

void API::ShowMrec() {
    // MRECs go to the first live adapter in the list; the settings table is not consulted.
    if (!CanShowMrec()) return;
    if (Ads::AdsManager* adapter = FirstAdapter()) adapter->ShowMrec(MediationAdPosition::BottomCenter);
}

void API::ShowMrec(float viewportYBottom) {
    if (!CanShowMrec()) return;
    if (Ads::AdsManager* adapter = FirstAdapter()) adapter->ShowMrec(viewportYBottom);
}

void API::HideMrec() {
    // Hiding has no gate, so an MREC that is already up can still be taken down after
    // advertisements have been removed.
    if (Ads::AdsManager* adapter = FirstAdapter()) adapter->HideMrec();
}

// ---- Simulated advertisements ---------------------------------------------------------------------------

bool API::IsAdsFakeOpen() const {
    const GameObject* view = fullScreenAdsFake.get();
    // The view is kept after its first use, so its existence alone says nothing; the active flag
    // tells whether it is open.
    return view != nullptr && view->activeSelf();
}

void API::ShowAdsFake(AnalyticID::AdsType adsType, AdsCallback onClosed) {
    std::string title = "banner";
    int countdown = 0;
    switch (adsType) {
        case AnalyticID::AdsType::banner:
            title = "Banner Ads";
            break;
        case AnalyticID::AdsType::interstitial:
            title = "Interstitial Ads";
            countdown = fakeInterWaitingTime;
            break;
        case AnalyticID::AdsType::rewarded:
            title = "Reward Ads";
            countdown = fakeRewardWaitingTime;
            break;
        case AnalyticID::AdsType::app_open:
            title = "App Open Ads";
            countdown = fakeAppOpenWaitingTime;
            break;
        default:
            break;
    }
    Transform* canvas = HubCanvas();
    // The banner has its own view and skips the one-at-a-time rule below, so it can be up together
    // with a full-screen view. Its countdown stays 0.
    if (adsType == AnalyticID::AdsType::banner) {
        if (!bannerAdsFake) bannerAdsFake = Ads::AdsFake::BuildBannerView(canvas);
        GameObject* banner = bannerAdsFake.get();
        banner->SetActive(true);
        if (auto* view = banner->GetComponent<Ads::AdsFake>())
            view->Init(title, std::move(onClosed), countdown);
        return;
    }
    if (IsAdsFakeOpen()) {
        // One simulated advertisement at a time: the open one keeps its request, this one hears false.
        Debug::LogWarning(
            "API: a simulated advertisement is already open; the new request is answered false");
        if (onClosed) SafeCall([&] { onClosed(false); });
        return;
    }
    if (!fullScreenAdsFake) fullScreenAdsFake = Ads::AdsFake::BuildFullScreenView(canvas);
    // Comes after the test for an open view, so a refused interstitial does not reset the time.
    if (adsType == AnalyticID::AdsType::interstitial) Ads::AdsManager::ResetTimeShowInterstitial();
    GameObject* full = fullScreenAdsFake.get();
    full->SetActive(true);
    if (auto* view = full->GetComponent<Ads::AdsFake>()) view->Init(title, std::move(onClosed), countdown);
}

// ---- The loading overlay --------------------------------------------------------------------------------

Transform* API::HubCanvas() {
    // The Ref is empty before the first use and after the canvas has been destroyed; either way a
    // new one is built.
    if (!canvasObj) canvasObj = APICanvas::Build(gameObject());
    return canvasObj->transform();
}

void API::EnsureOverlay() {
    if (loadingObj) return;
    APICanvas::Overlay overlay = APICanvas::BuildLoadingOverlay(HubCanvas());
    loadingObj = overlay.root;
    loadingInfoText = overlay.caption;
}

void API::ActiveLoading(bool active, const std::string& info) {
    EnsureOverlay();
    if (GameObject* overlay = loadingObj.get()) {
        overlay->SetActive(active);
        // Views and popups added to the canvas later would otherwise lie over the overlay, so it
        // moves to the end each time it is shown.
        if (active) overlay->transform()->SetAsLastSibling();
    }
    // The caption is set on hiding too, which is why the calls that hide pass kLoadingCaption: a
    // special text does not linger until the next show.
    SetLoadingInfoText(info);
}

void API::SetLoadingInfoText(const std::string& info) {
    EnsureOverlay();
    if (Text* caption = loadingInfoText.get()) caption->SetText(info);
}

void API::DisableLoadingWithTime(float seconds) {
    // Without this the older wait would still fire: after a call for 2 s and, one second later,
    // one for 5 s, the overlay would go off at 2 s instead of 6 s.
    StopRoutine(_hideLoading);
    _hideLoading = StartRoutine(HideLoadingAfter(seconds));
}

Routine API::HideLoadingAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // Hides whatever the overlay shows by then: ActiveLoading(true) does not cancel a wait that is
    // already running.
    ActiveLoading(false, kLoadingCaption);
}

void API::ShowLoading(const std::function<void()>& onClosed) {
    if (onClosed) SafeCall(onClosed);
}

bool API::IsLoadingActive() const {
    // Only looks and does not build the overlay, so the answer is false before its first use.
    const GameObject* overlay = loadingObj.get();
    return overlay != nullptr && overlay->activeSelf();
}

std::string API::LoadingInfoText() const {
    const Text* caption = loadingInfoText.get();
    return caption != nullptr ? caption->text() : std::string();
}

}  // namespace Loomkit::APIs::Scripts
