// Test helpers of the services hub: a fixture with a fresh engine, an empty data folder, a fixed device
// identifier and a frozen wall clock, every static of the hub and the SDK put back; an adapter that
// records what the hub asks of it; and a round manager that answers what a test sets.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/time/DateTimeManager.h"
#include "framework/data/GameData.h"
#include "framework/data/GameDataHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/PlayerPrefs.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/hub/API.h"
#include "services/hub/RoundManagerHook.h"
#include "platform/device/InstalledApps.h"
#include "platform/engine/Application.h"
#include "platform/ui/Text.h"
#include "platform/vendor/MediationSdk.h"
#include "services/ads/AdsFake.h"
#include "services/hub/ServicesObject.h"
#include "services/remote_config/FirebaseRemote.h"
#include "services/time/TimeManager.h"
#include "tests/support/EngineTest.h"

namespace Loomkit::APIs::Scripts {
/// The tests' key to the hub's debug switch that turns every advertisement off.
struct RemoveAdsFullSwitchForTests {
    static RemoveAdsFullSwitch Key() { return {}; }
};
}  // namespace Loomkit::APIs::Scripts

namespace servicestest {

namespace fs = std::filesystem;
using namespace Loomkit::APIs::Scripts;
using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::APIs::Scripts::Ads::AdsManager;
/// The mediation enumeration (the adapters' own `MediationType()` hides its name inside them).
using Mediation = Loomkit::APIs::Scripts::MediationType;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;

/// The SDK's refusal of an event before its tracking has started, as the log shows it.
inline constexpr const char* kTrackRefused = "Corvane | Tracking chưa được khởi tạo, không thể track event!";
/// The SDK's refusal of an interstitial readiness test before its advertisements are initialised.
inline constexpr const char* kInterCheckRefused =
    "Corvane | Ads chưa được khởi tạo, không thể kiểm tra interstitial!";

/// An adapter that records the hub's requests and keeps their callbacks for the test to answer.
class RecordingAdapter : public AdsManager {
    ORCHARD_TYPE(RecordingAdapter, "servicestest.RecordingAdapter")

public:
    Mediation mediation = Mediation::Applovin;
    int inits = 0, banners = 0, hides = 0, rewards = 0, interstitials = 0;
    BannerPosition lastPosition = BannerPosition::Top;
    bool lastNormal = false;
    AnalyticID::LocationTracking lastLocation = AnalyticID::LocationTracking::none;
    AdsCallback rewardCallback, interCallback;
    std::function<void()> onInit;

    Mediation MediationType() const override { return mediation; }
    void Init() override {
        ++inits;
        if (onInit) onInit();
    }
    void ShowAdsBanner(BannerPosition position, AnalyticID::LocationTracking location, AnalyticID::KeyAds key,
                       const AnalyticsParameters& tracking, bool normalBanner) override {
        AdsManager::ShowAdsBanner(position, location, key, tracking, normalBanner);
        ++banners;
        lastPosition = position;
        lastNormal = normalBanner;
        lastLocation = location;
    }
    void HideAdsBanner() override { ++hides; }
    void ShowAdsReward(AdsCallback callback, AnalyticID::LocationTracking location, AnalyticID::KeyAds,
                       const AnalyticsParameters&) override {
        ++rewards;
        lastLocation = location;
        rewardCallback = std::move(callback);
    }
    void ShowAdsInterstitial(AdsCallback callback, AnalyticID::LocationTracking location, AnalyticID::KeyAds,
                             const AnalyticsParameters&) override {
        ++interstitials;
        lastLocation = location;
        interCallback = std::move(callback);
    }
};

/// A round manager whose answers the test sets.
struct FakeRound : RoundManagerHook {
    AnalyticID::GamePlayState status = AnalyticID::GamePlayState::playing;
    std::string reason = "None";
    int rewardedAds = 0;
    bool Exists() const override { return true; }
    AnalyticID::GamePlayState GameplayStatus() const override { return status; }
    std::string ReasonLoseName() const override { return reason; }
    void AddRewardedAdCount() override { ++rewardedAds; }
};

/// Records the answers of one request.
struct Answers {
    std::vector<bool> values;
    AdsCallback Callback() {
        return [this](bool value) { values.push_back(value); };
    }
};

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = DataFolder::Path();
        std::string pattern = (fs::temp_directory_path() / "orchard-services-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        DataFolder::SetRoot(_folder);
        DeviceId::Override(std::string("0f3c5a7e9b1d4f6a8c2e4a6b8d0f1e3c"));
        PlayerPrefs::Reload();
        WallClock::Set(DateTime(2025, 3, 10, 7, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));
        ResetStatics();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetStatics();
        WallClock::Reset();
        PlayerPrefs::Reload();
        DeviceId::Override(std::nullopt);
        DataFolder::SetRoot(_previousRoot);
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    static void ResetStatics() {
        GameData::allDataLoaded = false;
        FirebaseRemote::IsFirebaseGetDataCompleted = false;
        RoundManagerHooks::Reset();
        GameDataHooks::Reset();
        EventDispatcher::ClearAllListener();
        Corvane::CRVManager::ResetInstance();
        InstalledApps::Reset();
    }
    /// Starts this test's engine again with the editor's paths (--editor).
    void UseEditorPaths() {
        Engine::Shutdown();
        EngineConfig config;
        config.editor = true;
        Engine::Init(config);
        ASSERT_TRUE(Application::isEditor());
    }
    /// The app's services object as the first scene builds it: the hub with the adapters its settings
    /// ask for (the shipped settings: the mediation adapter), over the simulated mediation SDK.
    API* MakeServices() {
        GameObject* services = BuildServicesObject();
        return services->GetComponent<API>();
    }
    /// The simulated full-screen view's title and time texts ("" while it has not been made).
    static std::string FakeTitle(API* hub) {
        GameObject* view = hub->FullScreenAdsFake();
        auto* fake = view ? view->GetComponent<Loomkit::APIs::Scripts::Ads::AdsFake>() : nullptr;
        return fake && fake->TitleText() ? fake->TitleText()->text() : std::string();
    }
    static std::string FakeTime(API* hub) {
        GameObject* view = hub->FullScreenAdsFake();
        auto* fake = view ? view->GetComponent<Loomkit::APIs::Scripts::Ads::AdsFake>() : nullptr;
        return fake && fake->TimeText() ? fake->TimeText()->text() : std::string();
    }
    /// Presses the close button of the simulated full-screen view.
    static void CloseFake(API* hub) {
        GameObject* view = hub->FullScreenAdsFake();
        ASSERT_NE(view, nullptr);
        view->GetComponent<Loomkit::APIs::Scripts::Ads::AdsFake>()->CloseButton();
    }

    /// The app's services object: the hub, the analytics hub and the remote configuration.
    API* MakeHub() {
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<TrackingManager>();
        services->AddComponent<FirebaseRemote>();
        services->AddComponent<TimeManager>();
        return services->AddComponent<API>();
    }
    /// The time service and the game data, as a launch starts them.
    GameData* LaunchData() {
        GameObject::Create("DateTimeManager")->AddComponent<QuorrinUlts::DateTimeScripts::DateTimeManager>();
        return GameObject::Create("GameData")->AddComponent<GameData>();
    }
    /// A recording adapter on the hub's object, listed by the hub.
    RecordingAdapter* AddAdapter(API* hub, Mediation mediation) {
        auto* adapter = hub->gameObject()->AddComponent<RecordingAdapter>();
        adapter->mediation = mediation;
        hub->ListAdsManager().push_back(adapter);
        return adapter;
    }
    /// Game data loaded, remote configuration read, and the 2 s consent step over: the gates can open.
    void OpenGates(API* hub) {
        if (!GameData::IsInstanceValid()) LaunchData();
        FirebaseRemote::IsFirebaseGetDataCompleted = true;
        ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 300));
    }

    fs::path _folder;
    fs::path _previousRoot;
};

}  // namespace servicestest
