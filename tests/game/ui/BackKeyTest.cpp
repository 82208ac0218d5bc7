// The back key (Escape on the desktop) in the game: it presses the close button of the popup on top, one
// popup per press, and does nothing to a game with no popup open.
#include <functional>
#include <ostream>
#include <string>

#include "game/ui/BoosterPopups.h"
#include "game/ui/RevivePopup.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::GamePlay::UI::RevivePopup;
using LoomkitSample::GamePlay::UI::TutBoosterPopup;

class BackKeyTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        PlayWithThreeFruitsAtRest();
    }
    /// One press of the back key, then the time every popup clip needs.
    void PressBack() {
        Input::FeedBackKey();
        Engine::Frame();
        RunSeconds(kClipsDone);
    }
    /// Pushes a popup and lets its opening clip end.
    BaseUI* OpenPopup(eUIName name, const UIArgs& args = {}) {
        BaseUI* popup = Canvas()->Push(name, args);
        RunSeconds(kClipsDone);
        return popup;
    }
    bool Showing(eUIName name) const { return IsOpen(name); }
    int SmallFruits() const { return CountOf(1) + CountOf(2); }
    GameData* Data() const { return data; }
    void Wait(float seconds) { RunSeconds(seconds); }
};

/// A popup the back key closes: how it opens, and what its close did.
struct BackKeyCase {
    std::string name;
    eUIName popup;
    std::function<void(BackKeyTest&)> open;
    std::function<void(BackKeyTest&)> expectClosed;
};

void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class BackKeyPopupTest : public BackKeyTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyPopupTest, TheBackKeyPressesThePopupsCloseButton) {
    const BackKeyCase& c = GetParam();
    c.open(*this);
    ASSERT_TRUE(Showing(c.popup));
    const int coins = Data()->Coin(), removes = BoosterUI::OwnedCount(BoosterType::Remove);
    PressBack();
    EXPECT_FALSE(Showing(c.popup));
    EXPECT_EQ(Data()->Coin(), coins) << "closing spends nothing";
    EXPECT_EQ(BoosterUI::OwnedCount(BoosterType::Remove), removes);
    c.expectClosed(*this);
}

INSTANTIATE_TEST_SUITE_P(
    GamePopups, BackKeyPopupTest,
    ::testing::Values(
        BackKeyCase{"BoosterExplanation", eUIName::TutBoosterPopup,
                    [](BackKeyTest& t) { t.OpenPopup(eUIName::TutBoosterPopup, {BoosterType::Remove}); },
                    [](BackKeyTest& t) { EXPECT_EQ(t.SmallFruits(), 2) << "the booster was not applied"; }},
        BackKeyCase{"BuyBooster", eUIName::BuyBoosterPopup,
                    [](BackKeyTest& t) { t.OpenPopup(eUIName::BuyBoosterPopup, {BoosterType::Remove}); },
                    [](BackKeyTest& t) { EXPECT_EQ(t.SmallFruits(), 2) << "nothing was bought"; }},
        BackKeyCase{"Revive", eUIName::RevivePopup,
                    [](BackKeyTest& t) {
                        GameManager::Instance()->CheckRevive();
                        t.Wait(kClipsDone);
                    },
                    [](BackKeyTest& t) {
                        // Declined: the game is lost, and the lose popup it opens has no close button.
                        EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::lose));
                        t.Wait(1.0f);
                        EXPECT_TRUE(t.Showing(eUIName::LosePopup));
                        t.PressBack();
                        EXPECT_TRUE(t.Showing(eUIName::LosePopup));
                    }}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

TEST_F(BackKeyTest, EachPressClosesOnlyThePopupOnTop) {
    OpenPopup(eUIName::TutBoosterPopup, {BoosterType::Remove});
    OpenPopup(eUIName::BuyBoosterPopup, {BoosterType::Bomb});
    PressBack();
    EXPECT_FALSE(IsOpen(eUIName::BuyBoosterPopup));
    EXPECT_TRUE(IsOpen(eUIName::TutBoosterPopup)) << "the popup underneath waits for the next press";
    PressBack();
    EXPECT_FALSE(IsOpen(eUIName::TutBoosterPopup));
    EXPECT_FALSE(Canvas()->IsHavePopupShowing());
    EXPECT_EQ(SmallFruits(), 2);
}

TEST_F(BackKeyTest, WithNoPopupOpenTheBackKeyLeavesTheGameAlone) {
    PressBack();
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    EXPECT_FALSE(board->IsUsedBooster());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    DropAt(0.5f);
    EXPECT_EQ(data->CountFruitDroped(), 1) << "the game goes on";
}

}  // namespace
}  // namespace UiTesting
