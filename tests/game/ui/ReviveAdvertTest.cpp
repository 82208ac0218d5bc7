// The revive popup's rewarded advertisement holds the countdown: asked for at the last second and kept
// open for five seconds of real time, the advertisement leaves the popup waiting (no loss behind it), and
// its close revives the box. Once over the simulated mediation SDK (a real full-screen advertisement,
// which pauses the app) and once with the editor's simulated view (which stops the game's time).
#include "framework/data/GameData.h"
#include "game/ui/RevivePopup.h"
#include "platform/engine/Application.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/facade/CRVManager.h"
#include "services/ads/AdsFake.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::API;
using LoomkitSample::GamePlay::UI::RevivePopup;

class ReviveAdvertTest : public UiTest {
protected:
    /// The box stays crowded: the revive popup opens.
    RevivePopup* Crowd() {
        GameManager::Instance()->CheckRevive();
        RunUntil([&] { return IsOpen(eUIName::RevivePopup); }, 30);
        return Open<RevivePopup>(eUIName::RevivePopup);
    }
    /// Runs frames for `seconds` of real time (the clock a paused app still has).
    void RunRealSeconds(float seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        RunUntil([until] { return Time::realtimeSinceStartupAsDouble() >= until; }, 100000);
    }
    /// Opens the revive popup and lets its countdown run down to its last second.
    RevivePopup* ReviveAtOneSecondLeft() {
        StartGame();
        RunSeconds(0.3f);
        RevivePopup* revive = Crowd();
        EXPECT_NE(revive, nullptr);
        if (revive == nullptr) return nullptr;
        RunUntil([revive] { return revive->timeCountdown == 1; }, 600);
        EXPECT_EQ(revive->timeCountdown, 1);
        return revive;
    }
    /// After the advertisement: the popup closes with a revive and the game plays on.
    void ExpectRevived(RevivePopup* revive) {
        RunSeconds(kClipsDone + 0.3f);
        EXPECT_TRUE(revive->IsRevive);
        EXPECT_FALSE(IsOpen(eUIName::RevivePopup));
        EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
        RunSeconds(6.0f);
        EXPECT_FALSE(IsOpen(eUIName::LosePopup));
    }
};

TEST_F(ReviveAdvertTest, ARewardedAdvertisementOfTheMediationSdkHoldsTheLastSecondThenRevives) {
    withAdvertisements = true;
    MediationUnitScript noFill;
    noFill.fill = false;
    MediationSdk::SetUnitScript("orchard-app-open", noFill);
    MediationUnitScript rewarded;
    rewarded.watchSeconds = 8.0;
    MediationSdk::SetUnitScript("orchard-rewarded", rewarded);
    Launch();
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsRewardedAdReady("orchard-rewarded"); }, 600));
    RevivePopup* revive = ReviveAtOneSecondLeft();
    ASSERT_NE(revive, nullptr);

    Click(revive->continueBtn.get());
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsShowingFullscreen(); }, 60));
    RunRealSeconds(5.0f);
    EXPECT_TRUE(MediationSdk::IsShowingFullscreen());
    EXPECT_TRUE(IsOpen(eUIName::RevivePopup)) << "the countdown does not run out behind the advertisement";
    EXPECT_EQ(revive->timeCountdown, 1);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive));

    ASSERT_TRUE(RunUntil([] { return !MediationSdk::IsShowingFullscreen(); }, 600));
    RunRealSeconds(1.2f);  // the adapter answers about 1 s after the close
    ExpectRevived(revive);
}

TEST_F(ReviveAdvertTest, TheEditorsSimulatedRewardedViewHoldsTheLastSecondThenRevives) {
    Engine::Shutdown();
    EngineConfig editor;
    editor.editor = true;
    Engine::Init(editor);
    Launch();
    RevivePopup* revive = ReviveAtOneSecondLeft();
    ASSERT_NE(revive, nullptr);

    Click(revive->continueBtn.get());
    API* hub = API::Instance();
    ASSERT_TRUE(hub->IsAdsFakeOpen());
    RunRealSeconds(5.0f);
    EXPECT_TRUE(hub->IsAdsFakeOpen());
    EXPECT_TRUE(IsOpen(eUIName::RevivePopup));
    EXPECT_EQ(revive->timeCountdown, 1);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive));

    hub->FullScreenAdsFake()->GetComponent<Loomkit::APIs::Scripts::Ads::AdsFake>()->CloseButton();
    ExpectRevived(revive);
}

}  // namespace
}  // namespace UiTesting
