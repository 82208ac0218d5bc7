// The hub's start-up: the adapters' start, the first-launch mark, and the three conditions (consent step,
// loaded game data, read remote configuration) that open the advertisement gates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/vendor/RemoteConfig.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using APIStartupTest = ServicesTest;

// Two of the three conditions are met first and the gates are watched for a long stretch; then the
// third is supplied, and the gates must open without anything else being done.
TEST_F(APIStartupTest, GatesOpenOnlyOnceConsentDataAndRemoteConfigurationAreAllPresent) {
    // The remote-configuration service never takes the defaults, so the values are never read.
    RemoteConfigScript never;
    never.defaultsLatencySeconds = 1e9;
    RemoteConfig::SetScript(never);
    API* hub = MakeHub();
    LaunchData();
    // Data loaded and consent over, but the remote configuration never read: closed for good.
    ASSERT_TRUE(RunUntil([hub] { return hub->APIStarted() && hub->IsDoneUmp(); }, 300));
    // The consent step cannot be over earlier than its delay, even when the game data is there
    // from the start.
    EXPECT_GE(Time::time(), API::kConsentDelay);
    // A condition that never holds makes RunUntil use up its whole limit, which gives the gates
    // time to open wrongly before they are checked.
    RunUntil([] { return false; }, 600);
    EXPECT_FALSE(hub->AdsConfigLoaded());
    EXPECT_FALSE(hub->CanShowInter());
    EXPECT_FALSE(hub->CanShowBanner());

    // Setting the flag by hand takes the place of a finished read, which the script above holds
    // back.
    FirebaseRemote::IsFirebaseGetDataCompleted = true;
    ASSERT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 5));
    // Level 1 has reached the default level gates (1).
    EXPECT_TRUE(hub->CanShowInter());
    EXPECT_TRUE(hub->CanShowBanner());
}

TEST_F(APIStartupTest, RemoteConfigurationAndDataWithoutTheConsentStepKeepTheGatesClosed) {
    API* hub = MakeHub();
    LaunchData();
    FirebaseRemote::IsFirebaseGetDataCompleted = true;
    // The consent step is done 2 s of game time after start; before that nothing opens.
    ASSERT_TRUE(RunUntil([] { return Time::time() >= 1.9f; }, 300));
    // Data and configuration are both present at this point, so consent is the one condition still
    // open.
    EXPECT_FALSE(hub->IsDoneUmp());
    EXPECT_FALSE(hub->AdsConfigLoaded());
    // Nothing is changed before this wait; the passing of the consent delay alone must open the
    // gates.
    EXPECT_TRUE(RunUntil([hub] { return hub->AdsConfigLoaded(); }, 30));
}

TEST_F(APIStartupTest, RemovedAdvertisementsCloseTheInterstitialAndBannerGatesButNotRewarded) {
    API* hub = MakeHub();
    OpenGates(hub);
    // The gate has to be open beforehand, or its being closed after SetIsRemoveAds would prove
    // nothing.
    ASSERT_TRUE(hub->CanShowInter());
    hub->SetIsRemoveAds(true);
    EXPECT_TRUE(GameData::Instance()->RemoveAds());
    EXPECT_TRUE(hub->IsRemoveAds());
    EXPECT_FALSE(hub->CanShowInter());
    EXPECT_FALSE(hub->CanShowBanner());

    auto* adapter = hub->gameObject()->AddComponent<RecordingAdapter>();
    // The adapter is listed and the table below names it for both kinds, so the refused
    // interstitial cannot be blamed on a missing adapter; the rewarded request at the end reaches
    // it by the same route.
    hub->ListAdsManager().push_back(adapter);
    hub->LoomkitSetting().listAdsFullMediation = {
        {MediationType::Applovin, AnalyticID::AdsType::interstitial},
        {MediationType::Applovin, AnalyticID::AdsType::rewarded}};
    Answers inter;
    hub->ShowFull(inter.Callback(), AnalyticID::LocationTracking::setting_back_home, AnalyticID::KeyAds::none,
                  {}, MediationType::None);
    // A refused request still answers its caller, exactly once and with false; code waiting for
    // the callback would otherwise hang.
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_EQ(adapter->interstitials, 0);
    hub->ShowReward([](bool) {}, AnalyticID::LocationTracking::revive, AnalyticID::KeyAds::none, {});
    EXPECT_EQ(adapter->rewards, 1);
}

// IsFirstOpenTime tells whether this run is the first, while FirstOpen is the lasting mark. The
// first run sets the mark and reports both as true; the second finds it stored and reports false
// and true.
TEST_F(APIStartupTest, FirstLaunchIsMarkedOnceAndALaterLaunchIsNotAFirstOpen) {
    API* hub = MakeHub();
    LaunchData();
    ASSERT_TRUE(RunUntil([hub] { return hub->APIStarted(); }, 10));
    EXPECT_TRUE(hub->IsFirstOpenTime());
    EXPECT_TRUE(hub->FirstOpen());

    // The next launch of the app on the same data folder.
    Engine::Shutdown();
    Engine::Init({});
    // Both runs share one process, and static state outlives the engine's shutdown. Reloading the
    // preferences and resetting allDataLoaded by hand gives the second hub the start of a new
    // process.
    PlayerPrefs::Reload();
    GameData::allDataLoaded = false;
    API* next = MakeHub();
    LaunchData();
    ASSERT_TRUE(RunUntil([next] { return next->APIStarted(); }, 10));
    EXPECT_FALSE(next->IsFirstOpenTime());
    EXPECT_TRUE(next->FirstOpen());
}

TEST_F(APIStartupTest, AdaptersAreStartedOnceInListOrderShortlyAfterCreation) {
    std::vector<std::string> order;
    GameObject* services = GameObject::Create("Services");
    // Adds the hub directly so that the list can be filled with two adapters before the start
    // delay is over.
    API* hub = services->AddComponent<API>();
    auto* first = services->AddComponent<RecordingAdapter>();
    auto* second = services->AddComponent<RecordingAdapter>();
    first->onInit = [&order] { order.push_back("first"); };
    second->onInit = [&order] { order.push_back("second"); };
    hub->ListAdsManager() = {first, second};
    // Filling the list starts nothing by itself; the adapters start only after kInitAdsDelay.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(RunUntil([&order] { return !order.empty(); }, 30));
    EXPECT_GE(Time::time(), API::kInitAdsDelay);
    // Runs on after the first start so that a repeated start would show up as extra entries in
    // order.
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(APIStartupTest, CreatingTheHubStartsTheServicesSdkWhichComesUpWithAdvertisementsAndTracking) {
    MakeHub();
    std::shared_ptr<Corvane::CRVManager> sdk = Corvane::CRVManager::SharedInstance();
    // No frame is run in this test before the check, so the start line must already be logged when
    // MakeHub returns.
    EXPECT_EQ(log.Count(LogLevel::Info, "Corvane | Bắt đầu khởi tạo Corvane..."), 1);
    EXPECT_TRUE(sdk->IsSDKInitializing());
    ASSERT_TRUE(RunUntil([&sdk] { return !sdk->IsSDKInitializing(); }, 300));
    EXPECT_TRUE(sdk->IsAdsInitialized());
    EXPECT_TRUE(sdk->IsTrackingInitialized());
    EXPECT_TRUE(sdk->IsSDKInitialized());
    EXPECT_EQ(log.Count(LogLevel::Info, "Corvane | Corvane khởi tạo thành công!"), 1);
    // Counted again after the SDK is up: still one line, so nothing started it a second time in
    // the meantime.
    EXPECT_EQ(log.Count(LogLevel::Info, "Corvane | Bắt đầu khởi tạo Corvane..."), 1);
}

}  // namespace
}  // namespace servicestest
