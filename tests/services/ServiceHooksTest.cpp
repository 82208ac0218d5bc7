// The start-up wiring: once installed, the game data's analytics reach the analytics hub.
#include <gtest/gtest.h>

#include "services/hub/ServiceHooks.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using LoomkitSample::GameDataScripts::Scripts::LoadingPlacement;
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

}  // namespace
}  // namespace servicestest
