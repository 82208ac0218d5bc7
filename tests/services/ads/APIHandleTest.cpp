// The hub's level gates as the remote configuration's texts set them, and the rewarded-view counter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/hub/APIHandle.h"
#include "tests/services/ads/AdsTestSupport.h"

namespace servicestest {
namespace {

using LoomkitSample::APIs::APIHandle;

/// One gate's remote text against the level unlocked.
struct GateCase {
    // Used as the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    std::string key;  ///< the remote key of the gate
    // Pasted between JSON quotes without escaping, so a quote or backslash in it would change the
    // document.
    std::string text;
    int level;
    bool open;
};
// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const GateCase& c) {
    return out << c.name;
}

class GateTest : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TheLevelUnlockedAgainstTheRemoteLevel) {
    const GateCase& c = GetParam();
    GameData* data = LaunchData();
    // For the key start_show_inter and the text 3 this builds {"start_show_inter": "3"}: the level
    // is served as text, not as a number.
    ReadRemote(R"({")" + c.key + R"(": ")" + c.text + R"("})");
    data->SetLevelUnlocked(c.level);
    // The key picks the gate. A key other than the first two falls through to the app-open gate,
    // so a new gate needs its own branch here.
    const bool open = c.key == "start_show_inter"   ? APIHandle::CanShowInter()
                      : c.key == "banner_level_start" ? APIHandle::CanShowBanner()
                                                      : APIHandle::CanShowAOA();
    EXPECT_EQ(open, c.open);
}

// The remote level is inclusive: "3" is shut at level 2 and open at 3. Empty or unreadable text
// does not shut a gate, even at level 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, GateTest,
    ::testing::Values(GateCase{"InterEmptyTextOpensFromTheFirstLevel", "start_show_inter", "", 1, true},
                      GateCase{"InterUnreadableTextOpensFromTheFirstLevel", "start_show_inter", "abc", 1, true},
                      GateCase{"InterLevelThreeShutAtTwo", "start_show_inter", "3", 2, false},
                      GateCase{"InterLevelThreeOpenAtThree", "start_show_inter", "3", 3, true},
                      GateCase{"BannerEmptyText", "banner_level_start", "", 1, true},
                      GateCase{"BannerLevelThreeShutAtTwo", "banner_level_start", "3", 2, false},
                      GateCase{"BannerLevelThreeOpenAtFour", "banner_level_start", "3", 4, true},
                      GateCase{"AppOpenUnreadableText", "aoa_level_start", "abc", 1, true},
                      GateCase{"AppOpenLevelThreeShutAtTwo", "aoa_level_start", "3", 2, false},
                      GateCase{"AppOpenLevelThreeOpenAtThree", "aoa_level_start", "3", 3, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(AdsTest, RemovedAdvertisementsShutTheAppOpenGateOnly) {
    LaunchData();
    // Both levels are "0" so that the level does not shut either gate, and the removed
    // advertisements are the one thing that changes between the checks.
    ReadRemote(R"({"aoa_level_start": "0", "start_show_inter": "0"})");
    EXPECT_TRUE(APIHandle::CanShowAOA());
    hub->SetIsRemoveAds(true);
    EXPECT_FALSE(APIHandle::CanShowAOA());
    EXPECT_TRUE(APIHandle::CanShowInter());  // the hub's own gate checks the purchase
    EXPECT_TRUE(APIHandle::CanShowNative());
    EXPECT_TRUE(APIHandle::CanShowMrec());
}

TEST_F(AdsTest, EachRewardEarnedCountsInTheGameData) {
    GameData* data = LaunchData();
    // The count is compared with its starting value, so the test does not depend on what fresh
    // game data holds.
    const int before = data->rv_count();
    APIHandle::RewardAdRewardedEvent();
    APIHandle::RewardAdRewardedEvent();
    EXPECT_EQ(data->rv_count(), before + 2);
    // Through an adapter's reward handler too.
    AddProbe(Mediation::Applovin)->RewardAdRewardedEvent();
    EXPECT_EQ(data->rv_count(), before + 3);
}

TEST_F(AdsTest, TheAdvertisementKindGoesBackToNoneTwoRealSecondsAfterAShowOrClose) {
    TrackingManager* tracking = TrackingManager::Instance();
    EXPECT_EQ(tracking->AdsTypeNow(), AnalyticID::AdsType::none);
    time->Add(0);  // real seconds: a stopped game does not hold it
    tracking->ShowAdsEvent(AnalyticID::AdsType::rewarded);
    EXPECT_EQ(tracking->AdsTypeNow(), AnalyticID::AdsType::rewarded);
    // The checks at 1.9 s and 2.1 s enclose the two-second reset.
    RunReal(1.9);
    EXPECT_EQ(tracking->AdsTypeNow(), AnalyticID::AdsType::rewarded);
    RunReal(0.2);
    EXPECT_EQ(tracking->AdsTypeNow(), AnalyticID::AdsType::none);
    tracking->ShowAdsEvent(AnalyticID::AdsType::interstitial);
    RunReal(1);
    tracking->CloseAdsEvent();
    // The show was at 0 s and the close at 1 s, so this is 2.1 s after the show but 1.1 s after
    // the close. A close that restarted the wait would still hold the kind until 3 s.
    RunReal(1.1);
    EXPECT_EQ(tracking->AdsTypeNow(), AnalyticID::AdsType::none);  // the show's own reset
}

}  // namespace
}  // namespace servicestest
