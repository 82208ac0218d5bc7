// The revive popup (countdown, continue, decline) and the lose popup (replay, home) in the whole game
// scene on the fixed clock.
#include <functional>
#include <vector>

#include "game/gameplay/FruitCollection.h"
#include "game/ui/LosePopup.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/RevivePopup.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::ThemeCollection;
using LoomkitSample::GamePlay::UI::kPopupOpenSeconds;
using LoomkitSample::GamePlay::UI::LosePopup;
using LoomkitSample::GamePlay::UI::RevivePopup;

// Plays the end of a round in a fully launched game: SetUp launches, starts a game and lets it run
// 0.3 s before reading the game manager, which the helpers then use. Crowd and LoseGame call the
// manager directly, so no test has to fill the box, and step frames until the popup is open. The
// tests then let time pass or click a button, and read the outcome from the game's status, the
// saved data, the board and the screens that are open.
class ReviveLoseTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        StartGame();
        RunSeconds(0.3f);
        game = GameManager::Instance();
    }
    /// The box stays crowded: the game manager offers the revive.
    RevivePopup* Crowd() {
        game->CheckRevive();
        // The result of this bounded wait is not checked here. A popup that never opens shows up
        // in the caller, which tests the returned pointer before using it.
        RunUntil([&] { return IsOpen(eUIName::RevivePopup); }, 30);
        return Open<RevivePopup>(eUIName::RevivePopup);
    }
    /// The game is lost; the lose popup opens.
    LosePopup* LoseGame() {
        game->Lose(LoomkitSample::GamePlay::Manager::ReasonLose::lose);
        RunUntil([&] { return IsOpen(eUIName::LosePopup); }, 30);
        // Waits out the opening clip, so the tests read and click a popup that is at rest.
        RunSeconds(kClipsDone);
        return Open<LosePopup>(eUIName::LosePopup);
    }
    bool HolderShown() const { return board->_playerMovement->activeSelf(); }

    GameManager* game = nullptr;
};

// The popup is looked up while still closed, the texture of each caption is noted, and the same
// pointers are compared on every frame of the opening.
TEST_F(ReviveLoseTest, TheRevivePopupWaitsMadeFromTheGamesStartAndItsOpeningRastersNoCaption) {
    CanvasManager* canvas = CanvasManager::Existing();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->Instances(eUIName::RevivePopup).size(), 1u) << "made with the game";
    BaseUI* made = canvas->Instances(eUIName::RevivePopup)[0];
    EXPECT_FALSE(IsOpen(eUIName::RevivePopup));
    EXPECT_FALSE(made->gameObject()->activeSelf());
    // Its captions have their pictures already; the opening scales them in from those and rests on them.
    std::vector<std::pair<TextGraphic*, const Texture*>> captions;
    std::function<void(Transform*)> collect = [&](Transform* t) {
        // The walk goes through all components and children without asking whether they are
        // active, since the popup is still switched off at this point.
        for (auto& c : t->gameObject()->components())
            if (auto* caption = dynamic_cast<TextGraphic*>(c.get()))
                captions.emplace_back(caption, caption->mainTexture());
        for (Transform* child : t->children())
            collect(child);
    };
    collect(made->transform());
    // Without a minimum count the loops below would pass on an empty list.
    ASSERT_GE(captions.size(), 4u);
    for (const auto& [caption, picture] : captions)
        EXPECT_NE(picture, nullptr) << caption->text();

    RevivePopup* revive = Crowd();
    // The same object must come back: the opening shows the instance made earlier and does not
    // make a second one.
    ASSERT_EQ(revive, made);
    // At 60 frames a second this covers the whole opening and five frames of rest after it.
    for (int frame = 0; frame < int(kPopupOpenSeconds * 60) + 5; ++frame) {
        Engine::Frame();
        for (const auto& [caption, picture] : captions)
            EXPECT_EQ(caption->mainTexture(), picture) << caption->text() << " at frame " << frame;
    }
    EXPECT_EQ(canvas->Instances(eUIName::RevivePopup).size(), 1u);
}

// The countdown's five seconds start when the opening ends. The checks fall 2.5 s, 4.5 s and 5.1 s
// into it, away from the moments when the number changes.
TEST_F(ReviveLoseTest, WithNoInputTheCountdownRunsOutAndTheGameIsLost) {
    RevivePopup* revive = Crowd();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(game->IsGamePlayStatus(State::revive));
    EXPECT_EQ(revive->timeTxt->text(), "5");
    EXPECT_FLOAT_EQ(revive->timeCountImg->fillAmount(), 1.0f);

    RunSeconds(kPopupOpenSeconds + 2.5f);
    EXPECT_EQ(revive->timeTxt->text(), "3");
    // After 2.5 of 5 seconds, half of the fill is left.
    EXPECT_NEAR(revive->timeCountImg->fillAmount(), 0.5f, 0.05f) << "the fill empties with the seconds";
    RunSeconds(2.0f);
    EXPECT_EQ(revive->timeTxt->text(), "1");
    EXPECT_TRUE(IsOpen(eUIName::RevivePopup));
    EXPECT_TRUE(game->IsGamePlayStatus(State::revive));

    RunSeconds(0.6f);
    EXPECT_FALSE(IsOpen(eUIName::RevivePopup)) << "closed at 0, without its clip";
    EXPECT_TRUE(game->IsGamePlayStatus(State::lose));
    RunUntil([&] { return IsOpen(eUIName::LosePopup); }, 30);
    EXPECT_TRUE(IsOpen(eUIName::LosePopup));
}

TEST_F(ReviveLoseTest, ContinueRevivesWhateverTheAdvertisementAnswers) {
    // Read before the offer, so the check below covers the offer and the revive together: one
    // revive is spent in all.
    const int revivesLeft = game->AmountRevive();
    RevivePopup* revive = Crowd();
    ASSERT_NE(revive, nullptr);
    RunSeconds(kClipsDone + 1.0f);
    Click(revive->continueBtn.get());  // no advertisement adapter: the answer is false
    RunSeconds(kClipsDone + 0.3f);     // the closing clip, then the revive sweep
    EXPECT_TRUE(revive->IsRevive);
    EXPECT_FALSE(IsOpen(eUIName::RevivePopup));
    EXPECT_TRUE(game->IsGamePlayStatus(State::playing));
    EXPECT_EQ(game->AmountRevive(), revivesLeft - 1);
    // Six seconds is longer than the full countdown of five, so a countdown still running would
    // have lost the game by now.
    RunSeconds(6.0f);
    EXPECT_FALSE(IsOpen(eUIName::LosePopup)) << "the stopped countdown loses nothing later";
    EXPECT_TRUE(game->IsGamePlayStatus(State::playing));

    // The next crowding offers the revive afresh.
    revive = Crowd();
    ASSERT_NE(revive, nullptr);
    // The popup is offered a second time, so the flag, number and fill left by the first offer
    // must have been reset.
    EXPECT_FALSE(revive->IsRevive);
    EXPECT_EQ(revive->timeTxt->text(), "5");
    EXPECT_FLOAT_EQ(revive->timeCountImg->fillAmount(), 1.0f);
}

TEST_F(ReviveLoseTest, DecliningLosesAtOnce) {
    RevivePopup* revive = Crowd();
    ASSERT_NE(revive, nullptr);
    RunSeconds(kClipsDone + 1.0f);
    Click(revive->closeBtn.get());
    EXPECT_FALSE(IsOpen(eUIName::RevivePopup));
    EXPECT_TRUE(game->IsGamePlayStatus(State::lose));
    RunUntil([&] { return IsOpen(eUIName::LosePopup); }, 30);
    EXPECT_TRUE(IsOpen(eUIName::LosePopup));
    // Longer than the five-second countdown, so anything it still had to do would have happened.
    RunSeconds(6.0f);
    EXPECT_TRUE(game->IsGamePlayStatus(State::lose)) << "one loss, and no late revive";
}

TEST_F(ReviveLoseTest, TheLosePopupShowsTheScoreOverTheSelectedBackground) {
    data->SetBGSelectedID(2);
    // Score and background are set before the loss, so they are in place when the popup opens.
    Menu()->SetScoreGame(345);
    LosePopup* lose = LoseGame();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->score->text(), "345");
    EXPECT_EQ(lose->bg->sprite(), ThemeCollection::GetBGImg(2));
    // Keeps the comparison above from passing with two null sprites.
    EXPECT_NE(lose->bg->sprite(), nullptr);
    EXPECT_FALSE(HolderShown()) << "the lose view is on";
}

// The game is lost with a bomb armed, so replay has to clear the booster mode as well as the
// fruits and the score.
TEST_F(ReviveLoseTest, ReplayStartsANewGameAndLeavesNoBoosterBarBehind) {
    TutorialsDone();
    Rest(3, -1.5f);
    Rest(5, 1.5f);
    Menu()->SetScoreGame(60);
    RunSeconds(0.2f);
    Click(BoosterButton(BoosterType::Bomb)->selectBtn.get());
    ASSERT_TRUE(board->IsBomb);
    ASSERT_TRUE(Menu()->boosterObj->activeSelf());

    LosePopup* lose = LoseGame();
    ASSERT_NE(lose, nullptr);
    Click(lose->replayButton.get());
    EXPECT_FALSE(IsOpen(eUIName::LosePopup));
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_TRUE(game->IsGamePlayStatus(State::playing));
    EXPECT_FALSE(board->IsUsedBooster());
    EXPECT_TRUE(Menu()->safeObj->activeSelf()) << "the normal controls are back";
    EXPECT_FALSE(Menu()->boosterObj->activeSelf());
    EXPECT_EQ(Menu()->Score(), 0);
    EXPECT_TRUE(Fruits().empty());
    EXPECT_TRUE(HolderShown());
    EXPECT_EQ(data->BoosterBomb(), 1) << "the armed bomb was never applied";
}

TEST_F(ReviveLoseTest, HomeLeavesNoSavedBoardSoHomeHidesContinue) {
    Rest(3, -1.5f);
    Rest(5, 1.5f);
    RunSeconds(0.2f);
    board->SaveBoard();
    // The saved board must exist first, or finding it empty after going home would prove nothing.
    ASSERT_FALSE(data->LoadFruitList().empty());

    LosePopup* lose = LoseGame();
    ASSERT_NE(lose, nullptr);
    Click(lose->homeBtn.get());
    EXPECT_FALSE(IsOpen(eUIName::LosePopup));
    EXPECT_FALSE(IsOpen(eUIName::GameplayMenuBase));
    HomeMenuBase* home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->_continueBtn->gameObject()->activeSelf()) << "no continue for a board that is gone";
    EXPECT_FLOAT_EQ(home->_playBtn->transform()->localScale().x, HomeMenuBase::kPlayScaleAlone);
    EXPECT_TRUE(data->LoadFruitList().empty());
    EXPECT_TRUE(Fruits().empty());
    EXPECT_EQ(game->AmountRevive(), 0);
    EXPECT_TRUE(game->IsGamePlayStatus(State::lose)) << "until the next game starts";

    // A new run reads the saved data again, so the hidden button cannot come from state kept in
    // memory. The home screen is looked up again for the same reason.
    Relaunch();
    home = Open<HomeMenuBase>(eUIName::HomeMenuBase);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->_continueBtn->gameObject()->activeSelf());
}

}  // namespace
}  // namespace UiTesting
