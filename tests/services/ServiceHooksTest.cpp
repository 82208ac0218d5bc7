// The start-up wiring: once installed, the game data's analytics reach the analytics hub and its resource
// reports the services SDK.
#include <gtest/gtest.h>

#include "services/hub/ServiceHooks.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using LoomkitSample::GameDataScripts::Scripts::LoadingPlacement;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;
using ServiceHooksTest = ServicesTest;

TEST_F(ServiceHooksTest, GameDataEventsReachTheAnalyticsHubOnlyOnceInstalled) {
    GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    GameData* data = LaunchData();
    log.Clear();
    data->CheckLoading(LoadingPlacement::home, 10.0f);
    data->LoadingComplete();  // "loading_finish"
    EXPECT_EQ(log.Count(LogLevel::Warning, kTrackRefused), 0);

    InstallServiceHooks();
    data->CheckLoading(LoadingPlacement::home, 10.0f);
    data->LoadingComplete();
    EXPECT_EQ(log.Count(LogLevel::Warning, kTrackRefused), 1);

    // User properties go the same way and are skipped silently while no analytics app exists.
    log.Clear();
    data->SetCoin(25);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ServiceHooksTest, EarnedAndSpentResourcesReachTheServicesSdkOnlyOnceInstalled) {
    constexpr const char* kEarnRefused =
        "Corvane | Tracking chưa được khởi tạo, không thể track earn resource!";
    constexpr const char* kSpendRefused =
        "Corvane | Tracking chưa được khởi tạo, không thể track spend resource!";
    GameObject::Create("Tracking")->AddComponent<TrackingManager>();
    GameData* data = LaunchData();
    log.Clear();
    data->CollectItem(CurrencyInfo(ItemResourceType::Coin, 5), false, AnalyticID::LocationTracking::shop,
                      true);
    data->SpendItem(CurrencyInfo(ItemResourceType::Coin, 2), false, AnalyticID::LocationTracking::shop, true);
    EXPECT_EQ(log.Count(LogLevel::Warning, kEarnRefused), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, kSpendRefused), 0);

    InstallServiceHooks();
    data->CollectItem(CurrencyInfo(ItemResourceType::Coin, 5), false, AnalyticID::LocationTracking::shop,
                      true);
    data->SpendItem(CurrencyInfo(ItemResourceType::Coin, 2), false, AnalyticID::LocationTracking::shop, true);
    // The SDK's tracking has not started: each report is refused with its warning, and only that.
    EXPECT_EQ(log.Count(LogLevel::Warning, kEarnRefused), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, kSpendRefused), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace servicestest
