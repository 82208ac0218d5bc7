// The SDK facade before its initialisation: every tracking call and readiness test is refused with its
// warning, and nothing is kept.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "sdk/facade/CRVManager.h"

namespace {

using Corvane::CRVManager;

class CRVManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CRVManager::ResetInstance(); }
    void TearDown() override { CRVManager::ResetInstance(); }
};

TEST_F(CRVManagerTest, StartsIdle) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    EXPECT_EQ(CRVManager::SharedInstance(), sdk);
    EXPECT_FALSE(sdk->IsSDKInitialized());
    EXPECT_FALSE(sdk->IsSDKInitializing());
    EXPECT_FALSE(sdk->IsAdsInitialized());
    EXPECT_FALSE(sdk->IsTrackingInitialized());
}

TEST_F(CRVManagerTest, EventsBeforeTrackingHasStartedAreRefusedEachTimeAndLost) {
    LogCapture log;
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    sdk->TrackEvent("level_start",
                    {{"level_start", std::any(0)}, {"play_mode", std::any(std::string("main"))}});
    sdk->TrackEvent("", {});
    const std::string refused = "Corvane | Tracking chưa được khởi tạo, không thể track event!";
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_FALSE(sdk->IsTrackingInitialized());
}

TEST_F(CRVManagerTest, InterstitialTestBeforeAdvertisementsAreInitialisedIsRefusedWhateverTheId) {
    LogCapture log;
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    EXPECT_FALSE(sdk->HasInterstitial("inter-unit"));
    EXPECT_FALSE(sdk->HasInterstitial(""));
    const std::string refused = "Corvane | Ads chưa được khởi tạo, không thể kiểm tra interstitial!";
    EXPECT_EQ(log.Lines(LogLevel::Warning), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
