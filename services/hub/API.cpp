#include "services/hub/API.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/events/EventDispatcher.h"
#include "framework/data/GameData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/APIHandle.h"
#include "services/hub/RoundManagerHook.h"
#include "services/remote_config/FirebaseRemote.h"

namespace Loomkit::APIs::Scripts {

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using LoomkitSample::APIs::APIHandle;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

namespace {

/// Lower-case letters of an ASCII name.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// After a shown interstitial: "inter_ads_show" with what the round had just come to, when a round
/// manager exists and its round ended in a win or a loss.
void TrackInterstitialShown() {
    std::shared_ptr<RoundManagerHook> round = RoundManagerHooks::Current();
    std::string showAfter;
    SafeCall([&] {
        if (!round->Exists()) return;
        const AnalyticID::GamePlayState status = round->GameplayStatus();
        if (status == AnalyticID::GamePlayState::victory) {
            showAfter = "win";
        } else if (status == AnalyticID::GamePlayState::lose) {
            const std::string reason = Lower(round->ReasonLoseName());
            showAfter = reason == "lose" ? "trying" : reason;
        }
    });
    if (showAfter.empty()) return;
    if (TrackingManager* tracking = TrackingManager::Instance())
        tracking->TrackFirebaseEvent("inter_ads_show", {{"show_after", std::any(showAfter)}});
}

/// Whole milliseconds from `start` to now, 0 when `start` lies in the future.
int64_t WholeMillisecondsSince(DateTime start) {
    const int64_t ticks = (WallClock::Now() - start).Ticks();
    return ticks > 0 ? ticks / TimeSpan::TicksPerMillisecond : 0;
}

}  // namespace

bool API::IsRemoveAds() const {
    const GameData* data = GameData::Instance();
    return (data != nullptr && data->RemoveAds()) || APIHandle::IsRemoveAds();
}

void API::SetIsRemoveAds(bool value) {
    if (GameData* data = GameData::Instance()) data->SetRemoveAds(value);
}

bool API::FirstOpen() const {
    const GameData* data = GameData::Instance();
    return data != nullptr && data->FirstOpen();
}

void API::SetFirstOpen(bool value) {
    if (GameData* data = GameData::Instance()) data->SetFirstOpen(value);
}

bool API::CanShowInter() const {
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowInter();
}

bool API::CanShowBanner() const {
    return _adsConfigLoaded && !IsRemoveAds() && APIHandle::CanShowBanner();
}

Scripts::APIPlayerSetting& API::APIPlayerSetting() {
    if (!_apiPlayerSetting) InitSettings();
    return *_apiPlayerSetting;
}

void API::InitSettings() {
    _apiPlayerSetting = Scripts::APIPlayerSetting::Instance();
}

void API::OnAwakeInstance() {
    InitSettings();
    StartRoutine(CheckAdsInit());
    StartRoutine(WaitDataStart());
    SafeCall([] { Corvane::CRVManager::SharedInstance()->InitSDK(); });
    StartRoutine(InitAdsLater());
}

void API::Start() {
    Application::SetTargetFrameRate(60);
    StartRoutine(ConsentLater());
}

void API::InitAds() {
    if (_finishSetData) return;
    const std::vector<Ref<Ads::AdsManager>> adapters = _listAdsManager;
    for (const Ref<Ads::AdsManager>& adapter : adapters)
        if (Ads::AdsManager* live = adapter.get()) SafeCall([live] { live->Init(); });
    APIHandle::InitAdsDone();
    _finishSetData = true;
}

Routine API::InitAdsLater() {
    co_await WaitSeconds(kInitAdsDelay);
    InitAds();
}

Routine API::ConsentLater() {
    co_await WaitSeconds(kConsentDelay);
    _isDoneUmp = true;
}

Routine API::WaitDataStart() {
    co_await WaitUntil([] { return GameData::allDataLoaded; });
    if (!FirstOpen()) {
        SetFirstOpen(true);
        _isFirstOpenTime = true;
    }
    _apiStarted = true;
}

Routine API::CheckAdsInit() {
    co_await WaitUntil([this] { return _isDoneUmp; });
    co_await WaitUntil([this] { return _apiStarted; });
    co_await WaitUntil(
        [] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(std::memory_order_acquire); });
    _adsConfigLoaded = true;
}

void API::ShowFull(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                   const AnalyticsParameters& addingTracking, MediationType mediation) {
    // The caller's callback, then the interstitial tracker; once per request, whoever answers.
    auto answered = std::make_shared<bool>(false);
    AdsCallback chain = [onClosed = std::move(onClosed), answered](bool shown) {
        if (*answered) return;
        *answered = true;
        if (onClosed) SafeCall([&] { onClosed(shown); });
        if (shown) TrackInterstitialShown();
    };
    if (!CanShowInter()) {
        chain(false);
        return;
    }
    APIHandle::ShowFull();
    Ads::AdsManager* adapter =
        mediation == MediationType::None
            ? LoomkitSetting().GetAdsFullManager(AnalyticID::AdsType::interstitial, _listAdsManager)
            : LoomkitSettings::GetManagerByMediation(mediation, _listAdsManager);
    if (adapter != nullptr && adapter->CanShowFull(false)) {
        adapter->ShowAdsInterstitial(chain, location, key, addingTracking);
        return;
    }
    chain(false);
}

void API::ShowReward(AdsCallback onClosed, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                     const AnalyticsParameters& addingTracking) {
    _onRewardSuccess = std::move(onClosed);
    _rewardPending = true;
    APIHandle::ShowReward();
    Ads::AdsManager* adapter =
        LoomkitSetting().GetAdsFullManager(AnalyticID::AdsType::rewarded, _listAdsManager);
    if (adapter == nullptr) {
        CallbackRewardVideo(false);
        return;
    }
    Ref<API> self(this);
    adapter->ShowAdsReward(
        [self](bool success) {
            if (API* hub = self.get()) hub->CallbackRewardVideo(success);
        },
        location, key, addingTracking);
}

void API::CallbackRewardVideo(bool success) {
    if (!_rewardPending) {
        Debug::LogWarning("API: a rewarded advertisement answered with no request pending; ignored");
        return;
    }
    AdsCallback onClosed = std::move(_onRewardSuccess);
    _onRewardSuccess = nullptr;
    _rewardPending = false;
    if (!success) {
        if (onClosed) SafeCall([&] { onClosed(false); });
        return;
    }
    const int64_t watched = WholeMillisecondsSince(StartTimeShowAds);
    AdDuration = watched > std::numeric_limits<int64_t>::max() - std::max<int64_t>(AdDuration, 0)
                     ? std::numeric_limits<int64_t>::max()
                     : AdDuration + watched;
    std::shared_ptr<RoundManagerHook> round = RoundManagerHooks::Current();
    SafeCall([&] {
        if (round->Exists()) round->AddRewardedAdCount();
    });
    if (onClosed) SafeCall([&] { onClosed(true); });
    EventDispatcher::PostEvent(EventID::UpdateData, this);
    EventDispatcher::PostEvent(EventID::ShowToast, this, {std::any(std::string("Success Reward"))});
}

Ads::AdsManager* API::BannerAdapter(MediationType mediation) {
    return LoomkitSettings::GetManagerByMediation(
        mediation == MediationType::None ? LoomkitSetting().bannerMediation : mediation, _listAdsManager);
}

void API::ShowBanner(AnalyticID::KeyAds key, BannerPosition position, AnalyticID::LocationTracking location,
                     const AnalyticsParameters& addingTracking, bool normalBanner, MediationType mediation) {
    Ads::AdsManager* adapter = BannerAdapter(mediation);
    if (adapter == nullptr) return;
    adapter->SetCanShowBanner(true);
    if (CanShowBanner()) adapter->ShowAdsBanner(position, location, key, addingTracking, normalBanner);
}

void API::HideBanner(MediationType mediation) {
    if (Ads::AdsManager* adapter = BannerAdapter(mediation)) adapter->HideAdsBanner();
}

}  // namespace Loomkit::APIs::Scripts
