// The in-game HUD: the score and best-score texts, the booster bar, the coins of a big merge and the
// take-a-break countdown on the fixed clock.
#include <memory>

#include "framework/pool/PoolingManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/engine/SceneManager.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;

// Drives the in-game HUD through a running game and checks what it shows, saves and opens. The
// first group of tests starts with a game already in play, because its SetUp launches and starts
// one; the countdown tests launch for themselves, since their replacement templates have to be
// registered before the HUD is built from them. Those tests let time pass with RunSeconds and
// steer through two static members, one saying whether an interstitial is ready and one counting
// popup openings. Both outlive a test, so they are reset before each countdown test.
class GameplayMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        StartGame();
    }
};

TEST_F(GameplayMenuTest, TheScoreReadsInFullUpTo10000AndAbbreviatedAbove) {
    struct Case {
        int score;
        const char* text;
    };
    // The scores have to stay in rising order: the best-score text is compared with the same
    // string, and a smaller score after a larger one would leave it at the old value. The
    // abbreviation cuts off instead of rounding, so 15560 reads 15.5K, not 15.6K.
    for (Case c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10000"}, Case{10001, "10.0K"},
                   Case{15560, "15.5K"}, Case{2500000, "2.5M"}}) {
        Menu()->SetScoreGame(c.score);
        EXPECT_EQ(Menu()->Score(), c.score);
        EXPECT_EQ(Menu()->_currentScoreTxt->text(), c.text) << c.score;
        EXPECT_EQ(Menu()->_highScoreTxt->text(), c.text) << "the best score follows a rising score";
    }
}

TEST_F(GameplayMenuTest, TheBestScoreRisesLiveAndIsSavedAtEachRise) {
    Menu()->SetScoreGame(120);
    EXPECT_EQ(data->HighestScore(), 120);
    // 80 replaces the current score but stays under the best of 120, and so does 80 + 6 = 86 after
    // the merge. Both steps therefore have to leave the best score and its text alone.
    Menu()->SetScoreGame(80);
    Menu()->UpdateScore(7);  // a merge into id 7 adds 6
    EXPECT_EQ(Menu()->Score(), 86);
    EXPECT_EQ(Menu()->_currentScoreTxt->text(), "86");
    EXPECT_EQ(Menu()->_highScoreTxt->text(), "120") << "a lower score leaves the best";
    EXPECT_EQ(data->HighestScore(), 120);

    Relaunch();
    EXPECT_EQ(data->HighestScore(), 120) << "saved at once";
    HomeMenuBase* home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->_highScoreTxt->text(), "120");
}

TEST_F(GameplayMenuTest, TheBoosterBarTakesThePlaceOfTheControls) {
    GameplayMenu* menu = Menu();
    EXPECT_TRUE(menu->safeObj->activeSelf());
    EXPECT_FALSE(menu->boosterObj->activeSelf()) << "off when the HUD shows";

    menu->EnableBooster(true);
    EXPECT_FALSE(menu->safeObj->activeSelf());
    EXPECT_TRUE(menu->boosterObj->activeSelf());
    menu->SetTextBooster(0);
    EXPECT_EQ(menu->tutBoosterText->text(), "Tap to remove a Fruit from the Box");
    // Ids 1 and 2 follow id 0 directly, so the hint of id 0 must survive both; clearing or
    // replacing it would fail the comparison.
    menu->SetTextBooster(1);
    menu->SetTextBooster(2);
    EXPECT_EQ(menu->tutBoosterText->text(), "Tap to remove a Fruit from the Box")
        << "other ids leave the text";
    menu->SetTextBooster(3);
    EXPECT_EQ(menu->tutBoosterText->text(), "Tap to upgrade a Fruit from the Box");

    menu->EnableBooster(false);
    EXPECT_TRUE(menu->safeObj->activeSelf());
    EXPECT_FALSE(menu->boosterObj->activeSelf());
    // Unlike EnableBooster, which swaps the two groups, this switches the controls alone, so for a
    // while neither group is visible.
    menu->EnableSafe(false);
    EXPECT_FALSE(menu->safeObj->activeSelf());
    EXPECT_FALSE(menu->boosterObj->activeSelf()) << "the shake hides only the controls";
}

TEST_F(GameplayMenuTest, AnArmedBoosterShowsItsHintAndTheCloseButtonCancelsIt) {
    TutorialsDone();
    Rest(4, -1.0f);
    Rest(7, 1.5f);
    RunSeconds(0.2f);

    Click(BoosterButton(BoosterType::Bomb)->selectBtn.get());
    EXPECT_TRUE(board->IsBomb);
    EXPECT_TRUE(Menu()->boosterObj->activeSelf());
    EXPECT_EQ(Menu()->tutBoosterText->text(), "Tap to remove a Fruit from the Box");
    // The same close button serves both boosters: it clears whichever flag is set and brings the
    // controls back, and the stock stays at 1 because no fruit was picked.
    Click(Menu()->_closeBoosterBtn.get());
    EXPECT_FALSE(board->IsBomb);
    EXPECT_TRUE(Menu()->safeObj->activeSelf());
    EXPECT_EQ(data->BoosterBomb(), 1) << "a cancelled bomb is not spent";

    Click(BoosterButton(BoosterType::Upgrade)->selectBtn.get());
    EXPECT_TRUE(board->IsUpgrade);
    EXPECT_EQ(Menu()->tutBoosterText->text(), "Tap to upgrade a Fruit from the Box");
    Click(Menu()->_closeBoosterBtn.get());
    EXPECT_FALSE(board->IsUpgrade);
    EXPECT_FALSE(Menu()->boosterObj->activeSelf());
    EXPECT_EQ(data->BoosterUpgrade(), 1);
}

TEST_F(GameplayMenuTest, TheCoinsOfABigMergeAreGrantedAtOnceAndFlyToTheScore) {
    const int before = data->Coin();
    // The balance is compared with the one read before, so the check holds whatever the player
    // starts with. Here id 11 pays 11 coins, before any frame has run.
    Menu()->HighFruitCoin(11, {1.0f, 2.0f, 0});
    EXPECT_EQ(data->Coin(), before + 11);
    EXPECT_EQ(data->CoinFake, before + 11) << "the display counter rises at once";

    PoolingManager* pool = PoolingManager::Existing();
    ASSERT_NE(pool, nullptr);
    BasePooling* coin = nullptr;
    // The pool also lists coins that are not in use; the active one is the coin now in flight.
    for (BasePooling* c : pool->Objects(ePoolKey::Coin))
        if (c->gameObject()->activeSelf()) coin = c;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform()->parent(), Menu()->SafeRect());
    // The two waits bracket the flight: the coin is still active after 0.6 seconds and has been
    // returned by 1.0 second.
    RunSeconds(0.6f);
    ASSERT_TRUE(coin->gameObject()->activeSelf()) << "still flying";
    RunSeconds(0.4f);
    EXPECT_FALSE(coin->gameObject()->activeSelf()) << "back in the pool once it reached the score";
    // The coin is inactive by now but keeps its last position, which shows where the flight ended.
    const Vector3 at = coin->transform()->localPosition();
    const Vector3 score = Menu()->score->localPosition();
    EXPECT_NEAR(at.x, score.x, 0.5f);
    EXPECT_NEAR(at.y, score.y, 0.5f);
}

// ---- take-a-break countdown ------------------------------------------------------------------------------

/// A HUD whose interstitial is ready whenever the test says so.
class ReadyMenu : public GameplayMenu {
    ORCHARD_TYPE(ReadyMenu, "Tests.UI.ReadyMenu")
public:
    // Static, so a test can switch it without reaching the instance that the template creates.
    static inline bool ready = true;

protected:
    // Only the readiness answer is replaced; the countdown and its other conditions remain those
    // of GameplayMenu.
    bool IsInterAdReady() const override { return ready; }
};

/// Counts the openings of the take-a-break popup it is put on.
class OpenCounter : public MonoBehaviour {
    ORCHARD_TYPE(OpenCounter, "Tests.UI.OpenCounter")
public:
    static inline int openings = 0;

protected:
    // Runs each time the popup becomes active, so a second showing counts even if the same object
    // is used again.
    void OnEnable() override { ++openings; }
};

class TakeBreakTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ReadyMenu::ready = true;
        OpenCounter::openings = 0;
        // The ordinary builder still makes the popup and the counter is added to the finished
        // object, so what gets counted is the real popup opening.
        Prefabs::RegisterWith<RectTransform>(LoomkitSample::GamePlay::UI::kTakeBreakPopupTemplate,
                                             [](GameObject& root) {
                                                 LoomkitSample::GamePlay::UI::Templates::BuildTakeBreakPopup(root);
                                                 root.AddComponent<OpenCounter>();
                                             });
    }
    /// Launches with the HUD template built around a ReadyMenu.
    void LaunchWithReadyAds() {
        // Must come before Launch, so that the HUD opened by StartGame is built from this
        // template. The builder fills in the ReadyMenu it is handed.
        Prefabs::RegisterWith<RectTransform>(
            LoomkitSample::GamePlay::UI::kGameplayMenuTemplate, [](GameObject& root) {
                auto* menu = root.AddComponent<ReadyMenu>();
                LoomkitSample::GamePlay::UI::Templates::BuildGameplayMenuOn(root, *menu);
            });
        Launch();
        StartGame();
    }
    int BreakPushes() const { return OpenCounter::openings; }
};

TEST_F(TakeBreakTest, WithoutAReadyInterstitialTheCountdownFallsBelowZeroAndNothingOpens) {
    Launch();
    StartGame();
    EXPECT_EQ(Menu()->timeCheck, 90) << "the remote value's default";
    // The count drops by one a second: 90 - 10 = 80, and 85 seconds later it is -5. It keeps
    // falling because no break opens to stop it.
    RunSeconds(10.0f);
    EXPECT_EQ(Menu()->timeCheck, 80);
    RunSeconds(85.0f);
    EXPECT_EQ(Menu()->timeCheck, -5);
    EXPECT_EQ(BreakPushes(), 0);
}

TEST_F(TakeBreakTest, TheBreakComesAtTheFirstSecondWithNoPopupNoBoosterAndAReadyInterstitial) {
    LaunchWithReadyAds();
    // Confirms that the replaced template is in use; with a plain GameplayMenu the ready switch
    // would have no effect on the steps below.
    ASSERT_NE(dynamic_cast<ReadyMenu*>(Menu()), nullptr);
    // 90 seconds bring the count exactly to 0, which is not enough. From here on it is below 0, so
    // each step leaves one condition unmet and shows that this one alone holds the break back.
    RunSeconds(90.0f);
    EXPECT_EQ(Menu()->timeCheck, 0);
    EXPECT_EQ(BreakPushes(), 0) << "not before the count passes 0";

    // A popup holds it.
    ASSERT_NE(Canvas()->Push(eUIName::TutBoosterPopup, {BoosterType::Bomb}), nullptr);
    RunSeconds(3.0f);
    EXPECT_EQ(BreakPushes(), 0);
    Canvas()->Pop(eUIName::TutBoosterPopup);
    // The closing clip has to end first, or the popup would still be holding the break and the
    // booster step would prove nothing.
    RunSeconds(kClipsDone);
    ASSERT_FALSE(Canvas()->IsHavePopupShowing());

    // So does an armed booster.
    board->UseBoosterBomb();
    RunSeconds(2.0f);
    EXPECT_EQ(BreakPushes(), 0);
    // Ends the armed bomb without choosing a fruit; left armed, it would go on holding the break
    // in the steps that follow.
    board->SelectFruitDestroy(nullptr);

    // And an interstitial that is not ready.
    ReadyMenu::ready = false;
    RunSeconds(2.0f);
    EXPECT_EQ(BreakPushes(), 0);
    ReadyMenu::ready = true;
    // One second is enough because the count is already below 0 and the next check opens the
    // popup.
    RunSeconds(1.0f);
    EXPECT_EQ(BreakPushes(), 1) << "the take-a-break popup opens";
    RunSeconds(20.0f);
    EXPECT_EQ(BreakPushes(), 1) << "the countdown stops until it is restarted (the popup restarts it)";

    Menu()->ResetTimeBreak();
    EXPECT_EQ(Menu()->timeCheck, 90);
    // 90 seconds take the restarted count to 0 and one more takes it below, which is when the
    // second break opens.
    RunSeconds(91.0f);
    EXPECT_EQ(BreakPushes(), 2);
}

TEST_F(TakeBreakTest, WithAdvertisementsRemovedTheCountdownNeverStarts) {
    LaunchWithReadyAds();
    // The HUD is closed and shown again around the change, so that it opens with advertisements
    // already removed.
    Canvas()->Pop(eUIName::GameplayMenuBase);
    data->SetRemoveAds(true);
    Canvas()->Push(eUIName::GameplayMenuBase);
    EXPECT_EQ(Menu()->timeCheck, 90) << "where the earlier countdown left it";

    // Neither the new-fruit queue's restart nor the take-a-break popup's starts it.
    Menu()->ResetTimeBreak();
    Menu()->StartCheckShowAds();
    // 120 seconds is well past the 91 a break needs, and the interstitial is ready throughout, so
    // only the removal of advertisements can be keeping the popup shut.
    RunSeconds(120.0f);
    EXPECT_EQ(BreakPushes(), 0);
    EXPECT_EQ(Menu()->timeCheck, 90);
}

}  // namespace
}  // namespace UiTesting
