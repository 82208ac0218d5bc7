// The advertisements of a run, end to end over the simulated mediation SDK with the shipped settings: an
// app-open advertisement covers the start, a booster bought with a rewarded advertisement is granted, and
// coming back to the app 30 s of play after the last full-screen advertisement shows an interstitial.
#include "framework/popups/ToastMgr.h"
#include "game/ui/BoosterPopups.h"
#include "platform/engine/Application.h"
#include "platform/vendor/MediationSdk.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::API;
using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::Scripts::Toast::ToastMgr;

/// The texts of the game scene's toasts on screen.
std::vector<std::string> ToastsShowing() {
    std::vector<std::string> out;
    if (ToastMgr* toasts = ToastMgr::Existing())
        for (const auto& item : toasts->listToastDisplayItem)
            if (item && item->gameObject()->activeInHierarchy()) out.push_back(item->toastText->text());
    return out;
}

/// The full-screen advertisement on screen, as the SDK's call record names its show: "" when none.
std::string LastFullscreenShow() {
    std::string last;
    for (const MediationCall& call : MediationSdk::Calls())
        if (call.operation == "ShowAppOpenAd" || call.operation == "ShowInterstitial" ||
            call.operation == "ShowRewardedAd")
            last = call.operation;
    return last;
}

class AdvertRunTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        withAdvertisements = true;
        MediationUnitScript shortWatch;
        shortWatch.watchSeconds = 3.0;
        MediationSdk::SetDefaultUnitScript(shortWatch);
    }
    /// Runs frames for `seconds` of real time.
    void RunRealSeconds(float seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
    }
    /// Launches and lives through the app-open advertisement of the start.
    void LaunchPastTheAppOpen() {
        Launch();
        ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 300))
            << "an app-open advertisement covers the start";
        EXPECT_EQ(LastFullscreenShow(), "ShowAppOpenAd");
        EXPECT_LE(Time::realtimeSinceStartup(), 3.0f);
        ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    }
};

TEST_F(AdvertRunTest, ABoosterBoughtWithARewardedAdvertisementIsGranted) {
    LaunchPastTheAppOpen();
    StartGame();
    TutorialsDone();
    Rest(1, -2.5f);
    Rest(2, -1.0f);
    Rest(7, 1.5f);
    RunSeconds(0.5f);
    data->SetBoosterBomb(0);
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsRewardedAdReady("orchard-rewarded"); }, 600));
    auto* buy = dynamic_cast<BuyBoosterPopup*>(Canvas()->Push(eUIName::BuyBoosterPopup, {BoosterType::Bomb}));
    RunSeconds(kClipsDone);
    ASSERT_NE(buy, nullptr);
    Click(buy->buyAdsBtn.get());
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60));
    EXPECT_EQ(LastFullscreenShow(), "ShowRewardedAd");
    ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    RunRealSeconds(1.5f);
    EXPECT_TRUE(board->IsUsedBooster()) << "the bought bomb is applied";
    EXPECT_FALSE(IsOpen(eUIName::BuyBoosterPopup));
}

TEST_F(AdvertRunTest, APaidRewardedAdvertisementShowsTheSuccessToastForASecond) {
    LaunchPastTheAppOpen();
    StartGame();
    TutorialsDone();
    Rest(1, -2.5f);
    Rest(7, 1.5f);
    RunSeconds(0.5f);
    data->SetBoosterBomb(0);
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsRewardedAdReady("orchard-rewarded"); }, 600));
    auto* buy = dynamic_cast<BuyBoosterPopup*>(Canvas()->Push(eUIName::BuyBoosterPopup, {BoosterType::Bomb}));
    RunSeconds(kClipsDone);
    ASSERT_NE(buy, nullptr);
    Click(buy->buyAdsBtn.get());
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60));
    ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    ASSERT_TRUE(RunUntil([] { return !ToastsShowing().empty(); }, 300));
    EXPECT_EQ(ToastsShowing(), std::vector<std::string>{"Success Reward"});
    const double shownAt = Time::realtimeSinceStartupAsDouble();
    ASSERT_TRUE(RunUntil([] { return ToastsShowing().empty(); }, 300));
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - shownAt, 1.0, 0.05) << "gone after a second";
}

TEST_F(AdvertRunTest, ComingBackThirtySecondsAfterTheAppOpenShowsAnInterstitial) {
    LaunchPastTheAppOpen();
    StartGame();
    // Back within 10 s of the app-open: nothing.
    Application::SendToBackground();
    Application::BringToForeground();
    RunRealSeconds(1.0f);
    EXPECT_FALSE(MediationSdk::IsShowingFullscreen());
    EXPECT_EQ(LastFullscreenShow(), "ShowAppOpenAd");

    RunSeconds(31.0f);
    Application::SendToBackground();
    Application::BringToForeground();
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 120));
    EXPECT_EQ(LastFullscreenShow(), "ShowInterstitial");
}

}  // namespace
}  // namespace UiTesting
