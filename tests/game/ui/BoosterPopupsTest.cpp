// The booster buy popup (coins, rewarded advertisement) and the first-use explanation popup, per booster.
#include <string>

#include "game/ui/BoosterPopups.h"
#include "platform/render/Sprite.h"
#include "tests/game/ui/UiFixture.h"

namespace LoomkitSample::Scripts::UI::ResourcesItems {
// Opens the two booster popups over a running game and checks what they show and what their
// buttons do to coins, owned counts and the board. BoosterPopupTest starts with fruits at rest and
// opens a popup past its opening clip; PerBoosterTest repeats its cases for four booster types,
// with switches that map the type to its count and its effect. After a purchase or confirmation a
// test lets 0.2 seconds run before it judges the effect. PrintTo stands in the enum's namespace so
// that GoogleTest finds it by argument-dependent lookup and prints a name in failures.
static void PrintTo(BoosterType type, std::ostream* os) {
    *os << EnumName(type);
}
}  // namespace LoomkitSample::Scripts::UI::ResourcesItems

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::BuyBoosterPopup;
using LoomkitSample::GamePlay::UI::TutBoosterPopup;

// The expected sprite paths. The Skake enumerator's sprite is spelled "Shake", so a path cannot be
// built from the enumerator's spelling.
const char* IconOf(BoosterType type) {
    switch (type) {
        case BoosterType::Bomb:
            return "Booster/Bomb";
        case BoosterType::Skake:
            return "Booster/Shake";
        case BoosterType::Remove:
            return "Booster/Remove";
        case BoosterType::Upgrade:
            return "Booster/Upgrade";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

class BoosterPopupTest : public UiTest {
protected:
    // The tests count on this start: two of the three fruits have id 1 or 2, so SmallFruits() is 2
    // until Remove acts.
    void SetUp() override {
        UiTest::SetUp();
        PlayWithThreeFruitsAtRest();
    }
    // The cast gives null when the canvas returns no popup or one of another class. The clips run
    // out here so that a click that follows does not meet a popup still opening.
    BuyBoosterPopup* OpenBuy(BoosterType type) {
        auto* popup = dynamic_cast<BuyBoosterPopup*>(Canvas()->Push(eUIName::BuyBoosterPopup, {type}));
        RunSeconds(kClipsDone);
        return popup;
    }
    TutBoosterPopup* OpenTut(BoosterType type) {
        auto* popup = dynamic_cast<TutBoosterPopup*>(Canvas()->Push(eUIName::TutBoosterPopup, {type}));
        RunSeconds(kClipsDone);
        return popup;
    }
    // Ids 1 and 2 are the ones Remove takes, so a result of 0 stands for its effect.
    int SmallFruits() const { return CountOf(1) + CountOf(2); }
};

// Each text is compared with the one before it only, such as Skake's with Bomb's. The explanation
// must then repeat the offer's text for the same type.
TEST_F(BoosterPopupTest, EachPopupShowsTheBoosterItWasOpenedFor) {
    std::string lastText;
    for (BoosterType type :
         {BoosterType::Bomb, BoosterType::Skake, BoosterType::Remove, BoosterType::Upgrade}) {
        BuyBoosterPopup* buy = OpenBuy(type);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->boosterType, type);
        EXPECT_EQ(buy->iconBooster->sprite(), SpriteRegistry::Find(IconOf(type)));
        EXPECT_FALSE(buy->tutTxt->text().empty());
        EXPECT_NE(buy->tutTxt->text(), lastText) << "each booster has its own description";
        EXPECT_EQ(buy->coinTxt->text(), "5");
        // Serves twice: the explanation below must equal it, and the next booster's offer must
        // differ from it.
        lastText = buy->tutTxt->text();
        buy->Pop();

        TutBoosterPopup* tut = OpenTut(type);
        ASSERT_NE(tut, nullptr);
        EXPECT_EQ(tut->iconBooster->sprite(), SpriteRegistry::Find(IconOf(type)));
        EXPECT_EQ(tut->tutTxt->text(), lastText);
        tut->Pop();
    }
}

// The three bad arguments are none at all, a string instead of a type, and the number 9, which
// matches no booster. The log is cleared in each round so that the count of 1 belongs to that
// opening alone.
TEST_F(BoosterPopupTest, AnUnreadableBoosterArgumentIsLoggedAndShowsTheBomb) {
    for (const UIArgs& args : {UIArgs{}, UIArgs{std::string("Bomb")}, UIArgs{int32_t(9)}}) {
        log.Clear();
        auto* tut = dynamic_cast<TutBoosterPopup*>(Canvas()->Push(eUIName::TutBoosterPopup, args));
        ASSERT_NE(tut, nullptr);
        EXPECT_EQ(tut->boosterType, BoosterType::Bomb);
        EXPECT_EQ(log.Count(LogLevel::Error, "opened without a booster type"), 1);
        tut->Pop();
    }
    // A plain number is accepted when it matches an enumerator: 2 is Remove.
    auto* tut = dynamic_cast<TutBoosterPopup*>(Canvas()->Push(eUIName::TutBoosterPopup, {int32_t(2)}));
    EXPECT_EQ(tut->boosterType, BoosterType::Remove) << "the type's number is read too";
}

TEST_F(BoosterPopupTest, WithTooFewCoinsBuyingOpensTheCoinShopAndChangesNothing) {
    // One coin short of the price of 5.
    data->SetCoin(4);
    data->SetBoosterRemove(0);
    BuyBoosterPopup* buy = OpenBuy(BoosterType::Remove);
    ASSERT_NE(buy, nullptr);
    Click(buy->buyCoinBtn.get());
    EXPECT_TRUE(IsOpen(eUIName::ShopPopupGameplay)) << "the coin shop opens";
    EXPECT_EQ(data->Coin(), 4);
    EXPECT_EQ(data->BoosterRemove(), 0);
    // Remove would act as soon as it was granted, so both small fruits still lying there show that
    // it was not.
    EXPECT_EQ(SmallFruits(), 2);
    EXPECT_TRUE(IsOpen(eUIName::BuyBoosterPopup)) << "the offer stays open";
}

TEST_F(BoosterPopupTest, ARewardedAdvertisementThatIsNotEarnedGrantsNothing) {
    // Enough for the price of 5, so a purchase charged to coins by mistake would show in the
    // balance.
    data->SetCoin(20);
    data->SetBoosterBomb(0);
    BuyBoosterPopup* buy = OpenBuy(BoosterType::Bomb);
    ASSERT_NE(buy, nullptr);
    Click(buy->buyAdsBtn.get());  // no advertisement adapter: the answer is false
    RunSeconds(kClipsDone);
    EXPECT_TRUE(IsOpen(eUIName::BuyBoosterPopup));
    EXPECT_EQ(data->Coin(), 20);
    EXPECT_EQ(data->BoosterBomb(), 0);
    EXPECT_FALSE(board->IsUsedBooster());
}

TEST_F(BoosterPopupTest, TheCloseButtonClosesAfterItsClipAndAppliesNothing) {
    data->SetCoin(20);
    BuyBoosterPopup* buy = OpenBuy(BoosterType::Skake);
    Click(buy->closeBtn.get());
    EXPECT_TRUE(IsOpen(eUIName::BuyBoosterPopup)) << "the closing clip plays first";
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::BuyBoosterPopup));
    EXPECT_FALSE(board->IsShake);
    EXPECT_EQ(data->Coin(), 20);

    TutBoosterPopup* tut = OpenTut(BoosterType::Remove);
    Click(tut->closeBtn.get());
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::TutBoosterPopup));
    EXPECT_EQ(SmallFruits(), 2);
    // The count starts at 1, so this shows that neither opening nor closing the explanation spends
    // the booster.
    EXPECT_EQ(data->BoosterRemove(), 1);
}

// ---- per booster ----------------------------------------------------------------------------------------

class PerBoosterTest : public BoosterPopupTest, public ::testing::WithParamInterface<BoosterType> {
protected:
    // Reads through the HUD's own lookup while SetOwned writes through the data setters, so both
    // must agree on which count belongs to a type.
    int Owned() const { return BoosterUI::OwnedCount(GetParam()); }
    void SetOwned(int n) {
        switch (GetParam()) {
            case BoosterType::Bomb:
                data->SetBoosterBomb(n);
                break;
            case BoosterType::Skake:
                data->SetBoosterShake(n);
                break;
            case BoosterType::Remove:
                data->SetBoosterRemove(n);
                break;
            case BoosterType::Upgrade:
                data->SetBoosterUpgrade(n);
                break;
        }
    }
    /// Changes the box under the open popup so that the booster has nothing to act on: the small fruits
    /// merge away (remove), only fruits of the last id are left (upgrade), the box empties (bomb, shake).
    void LeaveNothingToActOn() {
        switch (GetParam()) {
            case BoosterType::Remove:
                // The small fruits leave the box as a merge takes them; a 3 lies where they were.
                for (FruitController* f : Fruits())
                    if (f->IdFruit() <= 2) f->gameObject()->SetActive(false);
                // Id 3 is the first above the limit of 2: the box is not empty, yet Remove finds
                // nothing to take.
                Rest(3, -1.75f);
                break;
            case BoosterType::Upgrade:
                board->ClearFruit();
                // A lone fruit of the last id cannot be upgraded, so the box counts as unusable
                // although it is not empty.
                Rest(12, 0.0f);
                break;
            case BoosterType::Bomb:
            case BoosterType::Skake:
                board->ClearFruit();
                break;
        }
        Engine::Frame();
    }
    // Only Remove has a message of its own. Upgrade reports a box without fruits even when a 12
    // lies in it.
    const char* CannotActToast() const {
        return GetParam() == BoosterType::Remove ? "Don't have small fruits in box"
                                                 : "Don't have fruits in box";
    }
    /// Whether the booster took effect: armed, shaking, or the small fruits gone.
    bool Applied() const {
        switch (GetParam()) {
            case BoosterType::Bomb:
                return board->IsBomb;
            case BoosterType::Skake:
                return board->IsShake;
            case BoosterType::Remove:
                // Remove is judged by the box and not by a board flag, so this means something
                // only if small fruits were there before.
                return SmallFruits() == 0;
            case BoosterType::Upgrade:
                return board->IsUpgrade;
        }
        return false;
    }
};

TEST_P(PerBoosterTest, BuyingWithCoinsSpendsThePriceAndAppliesOneBoosterAtOnce) {
    data->SetCoin(12);
    // Brings the displayed counter level with the balance, so that both start at 12 and the fall
    // to 7 can be checked on each.
    data->SetDataFake();
    SetOwned(0);
    BuyBoosterPopup* buy = OpenBuy(GetParam());
    ASSERT_NE(buy, nullptr);
    Click(buy->buyCoinBtn.get());
    EXPECT_EQ(data->Coin(), 7);
    EXPECT_EQ(data->CoinFake, 7) << "the display counter falls at once";
    EXPECT_FALSE(IsOpen(eUIName::BuyBoosterPopup)) << "closed at once, without its clip";
    RunSeconds(0.2f);
    EXPECT_TRUE(Applied());
    // Bomb and Upgrade only arm the board, so the count goes from 0 to 1 and stays. Shake and
    // Remove act at once, so the granted one is used up again: 0 + 1 - 1 = 0.
    const bool armed = GetParam() == BoosterType::Bomb || GetParam() == BoosterType::Upgrade;
    EXPECT_EQ(Owned(), armed ? 1 : 0) << "an armed booster is granted, then spent when applied";
}

TEST_P(PerBoosterTest, ABoosterThatCannotActWhenBoughtCostsNothing) {
    data->SetCoin(12);
    data->SetDataFake();
    SetOwned(0);
    BuyBoosterPopup* buy = OpenBuy(GetParam());
    ASSERT_NE(buy, nullptr);
    // The box changes after the popup has opened, so the check for a usable fruit has to happen at
    // the click and not only at the opening.
    LeaveNothingToActOn();
    const int smallBefore = SmallFruits();
    Click(buy->buyCoinBtn.get());
    EXPECT_EQ(data->Coin(), 12) << "no coins taken";
    EXPECT_EQ(data->CoinFake, 12);
    EXPECT_TRUE(ToastShows(CannotActToast()));
    EXPECT_TRUE(IsOpen(eUIName::BuyBoosterPopup)) << "the offer stays open";
    // The refused click left the popup open, so the pointer is still good for this second attempt,
    // which takes the path without coins.
    buy->BuyBooster();  // what an earned advertisement calls
    EXPECT_TRUE(IsOpen(eUIName::BuyBoosterPopup));
    RunSeconds(0.2f);
    EXPECT_FALSE(board->IsUsedBooster()) << "nothing armed or shaking";
    EXPECT_EQ(SmallFruits(), smallBefore);
    EXPECT_EQ(Owned(), 0) << "nothing granted";
    EXPECT_EQ(data->Coin(), 12);
}

// Unlike the buy offer, the explanation closes when the booster cannot act. The starting count of
// 1 must survive, and since one is owned no offer follows.
TEST_P(PerBoosterTest, ConfirmingAnExplanationOfABoosterThatCannotActSpendsNothing) {
    TutBoosterPopup* tut = OpenTut(GetParam());
    ASSERT_NE(tut, nullptr);
    LeaveNothingToActOn();
    Click(tut->gotItBtn.get());
    EXPECT_TRUE(ToastShows(CannotActToast()));
    EXPECT_FALSE(IsOpen(eUIName::TutBoosterPopup));
    EXPECT_FALSE(IsOpen(eUIName::BuyBoosterPopup));
    RunSeconds(0.2f);
    EXPECT_FALSE(board->IsUsedBooster());
    EXPECT_EQ(Owned(), 1);
}

TEST_P(PerBoosterTest, ConfirmingTheExplanationAppliesTheBooster) {
    TutBoosterPopup* tut = OpenTut(GetParam());
    ASSERT_NE(tut, nullptr);
    Click(tut->gotItBtn.get());
    // Checked before any time runs, so the popup cannot have waited for a closing clip.
    EXPECT_FALSE(IsOpen(eUIName::TutBoosterPopup)) << "closed at once";
    RunSeconds(0.2f);
    EXPECT_TRUE(Applied());
    const bool spentNow = GetParam() == BoosterType::Skake || GetParam() == BoosterType::Remove;
    EXPECT_EQ(Owned(), spentNow ? 0 : 1);
    // The test posts no update event itself, so the new text has to come from the confirmation.
    EXPECT_EQ(BoosterButton(GetParam())->countTxt->text(), spentNow ? "0" : "1") << "the buttons are told";
}

// The box holds usable fruits here, so the missing stock alone keeps the booster from being
// applied.
TEST_P(PerBoosterTest, ConfirmingTheExplanationWithNoneOwnedOffersToBuyInstead) {
    SetOwned(0);
    TutBoosterPopup* tut = OpenTut(GetParam());
    ASSERT_NE(tut, nullptr);
    Click(tut->gotItBtn.get());
    EXPECT_FALSE(IsOpen(eUIName::TutBoosterPopup));
    auto* buy = Open<BuyBoosterPopup>(eUIName::BuyBoosterPopup);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->boosterType, GetParam());
    RunSeconds(0.2f);
    EXPECT_FALSE(Applied());
    // A decrement without a check of the stock would leave -1.
    EXPECT_EQ(Owned(), 0) << "never below zero";
}

// Runs every PerBoosterTest case once per type. A new booster needs an entry here and a case in
// each switch of the fixture.
INSTANTIATE_TEST_SUITE_P(Boosters, PerBoosterTest,
                         ::testing::Values(BoosterType::Bomb, BoosterType::Skake, BoosterType::Remove,
                                           BoosterType::Upgrade),
                         [](const ::testing::TestParamInfo<BoosterType>& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores here, so EnumName has to return such a name for each
                             // type.
                             return std::string(EnumName(info.param));
                         });

}  // namespace
}  // namespace UiTesting
