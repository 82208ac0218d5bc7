// The HUD's booster buttons: the count badge or plus mark, and what a click does: the toast of a box
// without a suitable fruit, the explanation on the first use, the use of an owned booster, the buy offer.
#include "game/ui/BoosterPopups.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::GamePlay::UI::TutBoosterPopup;

// Clicks the HUD's booster buttons in a started game and checks which way each click goes. A click
// passes several gates in order: a suitable fruit in the box, the first-use explanation, then the
// owned count, which decides between using the booster and the offer to buy it. The tests open or
// shut these gates with Rest, TutorialsDone and SetCount, so a test that aims at a later gate has
// to satisfy the earlier ones first. What a button displays is refreshed by the UpdateBooster
// event or when the HUD opens.
class BoosterUITest : public UiTest {
protected:
    // The HUD comes with the started game, so the buttons can be looked up only after these steps.
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        StartGame();
        RunSeconds(0.5f);
    }
    // Writes the stored count only; a test that goes on to read the button posts UpdateBooster
    // itself.
    void SetCount(BoosterType type, int count) {
        switch (type) {
            case BoosterType::Bomb:
                data->SetBoosterBomb(count);
                break;
            case BoosterType::Skake:
                data->SetBoosterShake(count);
                break;
            case BoosterType::Remove:
                data->SetBoosterRemove(count);
                break;
            case BoosterType::Upgrade:
                data->SetBoosterUpgrade(count);
                break;
        }
    }
    // Goes through the button's own click handling, so the HUD must be open and its controls
    // showing.
    void Choose(BoosterType type) { Click(BoosterButton(type)->selectBtn.get()); }
};

TEST_F(BoosterUITest, EachButtonShowsItsCountOrAPlusMark) {
    struct Case {
        int count;
        bool badge;
        const char* text;
    };
    for (BoosterType type :
         {BoosterType::Bomb, BoosterType::Skake, BoosterType::Remove, BoosterType::Upgrade}) {
        BoosterUI* button = BoosterButton(type);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->count->activeSelf()) << "the starting count of 1";
        EXPECT_EQ(button->countTxt->text(), "1");
        // The order takes the badge off at 0 and brings it back at 12. At -1 the plus mark shows,
        // while the hidden badge's text still carries the raw number.
        for (Case c :
             {Case{3, true, "3"}, Case{0, false, "0"}, Case{-1, false, "-1"}, Case{12, true, "12"}}) {
            SetCount(type, c.count);
            EventDispatcher::PostEvent(EventID::UpdateBooster);
            EXPECT_EQ(button->count->activeSelf(), c.badge) << EnumName(type) << " " << c.count;
            EXPECT_EQ(button->plus->activeSelf(), !c.badge) << EnumName(type) << " " << c.count;
            EXPECT_EQ(button->countTxt->text(), c.text);
        }
    }
}

// No update event is posted here, so the 4 can only come from the refresh when the HUD opens.
TEST_F(BoosterUITest, AButtonShowsTheCountChangedWhileTheHudWasClosed) {
    Canvas()->Pop(eUIName::GameplayMenuBase);
    data->SetBoosterRemove(4);
    Canvas()->Push(eUIName::GameplayMenuBase);
    EXPECT_EQ(BoosterButton(BoosterType::Remove)->countTxt->text(), "4");
}

TEST_F(BoosterUITest, WithoutASuitableFruitAToastShowsAndNothingElseHappens) {
    struct Case {
        BoosterType type;
        std::vector<int> fruits;
        const char* toast;
    };
    // Upgrade gets only the last id, 12, and Remove only ids above 2, so both boxes hold fruits
    // that are no use to the booster.
    const std::vector<Case> cases{
        {BoosterType::Bomb, {}, "Don't have fruits in box"},
        {BoosterType::Skake, {}, "Don't have fruits in box"},
        {BoosterType::Upgrade, {12}, "Don't have fruits in box"},
        {BoosterType::Remove, {3, 5}, "Don't have small fruits in box"},
    };
    for (const Case& c : cases) {
        board->ClearFruit();
        float x = -2.0f;
        for (int id : c.fruits) {
            // The step of 2.5 keeps the fruits apart: the 3 lies at -2.0 and the 5 at 0.5.
            Rest(id, x);
            x += 2.5f;
        }
        // Three of the cases share one text, so a toast left over from the case before would pass
        // for a new one.
        RunSeconds(1.2f);  // earlier toasts are gone
        log.Clear();
        Choose(c.type);
        EXPECT_TRUE(ToastShows(c.toast)) << EnumName(c.type);
        // No explanation has been seen yet, so a flag set here would mean that the first use was
        // counted before the box was checked.
        EXPECT_FALSE(data->TutBomb() || data->TutShake() || data->TutRemove() || data->TutUpgrade())
            << "the first-use explanation waits for a usable box";
        EXPECT_FALSE(Canvas()->IsHavePopupShowing());
        EXPECT_FALSE(board->IsUsedBooster());
        EXPECT_EQ(BoosterUI::OwnedCount(c.type), 1);
    }
}

TEST_F(BoosterUITest, AToastOfAHudClosedBeforeItHasRisenIsGoneWhenTheHudOpensAgain) {
    Choose(BoosterType::Remove);  // the box is empty: the toast rises for a second
    // Makes sure the toast was there at all, since its absence at the end would otherwise prove
    // nothing.
    ASSERT_TRUE(ToastShows(BoosterUI::kNoSmallFruitToast));
    RunSeconds(0.3f);
    Canvas()->Pop(eUIName::GameplayMenuBase);
    // With the 0.3 seconds before it, this outlasts the toast's one second, and most of that
    // passes while the HUD is closed.
    RunSeconds(1.0f);
    Canvas()->Push(eUIName::GameplayMenuBase);
    Engine::Frame();
    EXPECT_FALSE(ToastShows(BoosterUI::kNoSmallFruitToast));
}

TEST_F(BoosterUITest, TheFirstChoiceOpensTheExplanationEvenWithNoneOwned) {
    // The 2 suits Remove and neither fruit is of the last id, so each of the four boosters has
    // something to act on.
    Rest(2, -1.0f);
    Rest(5, 1.5f);
    RunSeconds(0.2f);
    // With none owned, Shake must still open its explanation and not the buy offer, which shows
    // that the first-use check comes before the count.
    data->SetBoosterShake(0);
    for (BoosterType type :
         {BoosterType::Bomb, BoosterType::Skake, BoosterType::Remove, BoosterType::Upgrade}) {
        Choose(type);
        auto* tut = Open<TutBoosterPopup>(eUIName::TutBoosterPopup);
        ASSERT_NE(tut, nullptr) << EnumName(type);
        EXPECT_EQ(tut->boosterType, type);
        EXPECT_FALSE(board->IsUsedBooster()) << "nothing is applied before the confirmation";
        RunSeconds(kClipsDone);
        // Closes without confirming, so the counts below stay as they were, yet the first-use
        // flags are set.
        Click(tut->closeBtn.get());
        RunSeconds(kClipsDone);
        ASSERT_FALSE(IsOpen(eUIName::TutBoosterPopup));
    }
    EXPECT_TRUE(data->TutBomb());
    EXPECT_TRUE(data->TutShake());
    EXPECT_TRUE(data->TutRemove());
    EXPECT_TRUE(data->TutUpgrade());
    EXPECT_EQ(data->BoosterBomb(), 1);
    EXPECT_EQ(data->BoosterShake(), 0);

    // Starts the game again, so the flags read below come from what was saved.
    Relaunch();
    EXPECT_TRUE(data->TutBomb() && data->TutShake() && data->TutRemove() && data->TutUpgrade())
        << "the flags are saved at once";
}

TEST_F(BoosterUITest, AnOwnedBoosterIsUsedTheBombAndUpgradeSpentOnlyWhenApplied) {
    // Without this each first choice would open the explanation instead of using the booster.
    TutorialsDone();
    Rest(1, -2.5f);
    Rest(2, -1.0f);
    // Too large for Remove, so it must still lie there once the 1 and the 2 are gone.
    Rest(6, 1.5f);
    RunSeconds(0.3f);

    Choose(BoosterType::Bomb);
    EXPECT_TRUE(board->IsBomb);
    EXPECT_EQ(data->BoosterBomb(), 1);
    // Passes no fruit, so the box stays whole for the choices that follow.
    board->SelectFruitDestroy(nullptr);

    Choose(BoosterType::Upgrade);
    EXPECT_TRUE(board->IsUpgrade);
    EXPECT_EQ(data->BoosterUpgrade(), 1);
    // Takes the armed Upgrade back by hand so that it does not stand in the way of the next
    // choice.
    board->IsUpgrade = false;
    board->HideBoosterUpgrade();

    Choose(BoosterType::Remove);
    EXPECT_EQ(data->BoosterRemove(), 0) << "spent when chosen";
    EXPECT_EQ(BoosterButton(BoosterType::Remove)->countTxt->text(), "0");
    EXPECT_TRUE(BoosterButton(BoosterType::Remove)->plus->activeSelf());
    RunSeconds(0.2f);
    EXPECT_EQ(CountOf(1) + CountOf(2), 0) << "the small fruits are gone";
    EXPECT_EQ(CountOf(6), 1);

    // Comes last because the controls hide while the box shakes, and no other button could be
    // clicked after it.
    Choose(BoosterType::Skake);
    EXPECT_EQ(data->BoosterShake(), 0) << "spent when chosen";
    EXPECT_TRUE(board->IsShake);
    EXPECT_FALSE(Menu()->safeObj->activeSelf()) << "the controls hide while the box shakes";
}

TEST_F(BoosterUITest, NoSecondBoosterIsChosenWhileTheBombFlies) {
    TutorialsDone();
    FruitController* target = Rest(4, -1.5f);
    // Gives Remove something to take, so its refusal below is due to the flying bomb and not to an
    // unsuitable box.
    Rest(2, 1.5f);
    RunSeconds(0.3f);
    Choose(BoosterType::Bomb);
    board->TapFruit(target);
    ASSERT_TRUE(board->BombInFlight());
    // The controls have to be showing here; otherwise the clicks below could fail just because the
    // buttons are hidden.
    ASSERT_TRUE(Menu()->safeObj->activeSelf()) << "the buttons are back while it flies";

    Choose(BoosterType::Remove);
    Choose(BoosterType::Skake);
    EXPECT_EQ(data->BoosterRemove(), 1);
    EXPECT_EQ(data->BoosterShake(), 1);
    EXPECT_FALSE(board->IsShake);
    // Remove takes its fruits within 0.2 seconds elsewhere, so a late effect would show by now.
    RunSeconds(1.0f);
    EXPECT_EQ(CountOf(2), 1) << "the small fruit stays";

    // The same click that was ignored before now spends the booster, from 1 to 0.
    Choose(BoosterType::Remove);  // once the bomb has landed
    EXPECT_EQ(data->BoosterRemove(), 0);
}

TEST_F(BoosterUITest, WithNoneOwnedTheBuyOfferOpensWithTheType) {
    TutorialsDone();
    // One small fruit below the last id suits all four boosters, so every click gets as far as the
    // count.
    Rest(2, 0.0f);
    RunSeconds(0.2f);
    for (BoosterType type :
         {BoosterType::Bomb, BoosterType::Skake, BoosterType::Remove, BoosterType::Upgrade}) {
        SetCount(type, 0);
        Choose(type);
        auto* buy = Open<BuyBoosterPopup>(eUIName::BuyBoosterPopup);
        ASSERT_NE(buy, nullptr) << EnumName(type);
        EXPECT_EQ(buy->boosterType, type);
        EXPECT_FALSE(board->IsUsedBooster());
        // Closes the offer so that the next round finds the popup of its own type.
        buy->Pop();
    }
}

}  // namespace
}  // namespace UiTesting
