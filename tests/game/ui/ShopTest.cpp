// The coin shop (coins for an earned rewarded advertisement, one advertisement at a time), the coin-spend
// confirmation (refused below the price, spent once) and the theme and background picker (the sliding
// tabs, the selection frame, a new game on a theme change, coming-soon backgrounds that cannot be chosen).
#include <string>

#include "framework/data/GameData.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitCollection.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/ShopSkinPopup.h"
#include "platform/anim/Tween.h"
#include "platform/render/Sprite.h"
#include "services/ads/AdsFake.h"
#include "services/hub/API.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using Loomkit::APIs::Scripts::API;
using Loomkit::APIs::Scripts::Ads::AdsFake;
using LoomkitSample::GamePlay::ThemeCollection;
using LoomkitSample::GamePlay::UI::ItemSkinShop;
using LoomkitSample::GamePlay::UI::PurchasePopup;
using LoomkitSample::GamePlay::UI::ShopPopup;
using LoomkitSample::GamePlay::UI::ShopPopupGameplay;
using LoomkitSample::GamePlay::UI::ShopSkinPopup;
using LoomkitSample::GamePlay::UI::ShopSkinPopupGameplay;

/// Counts the posts of an event while it lives.
class PostCounter {
public:
    explicit PostCounter(EventID id) : _id(id) {
        // The listener is a plain static function, so the count is shared by the whole class. Each
        // new counter starts it again at zero, which means only one may live at a time.
        g_count = 0;
        EventDispatcher::RegisterListener(_id, &PostCounter::Heard);
    }
    // The same id and function must be given as at registration; otherwise posts after the
    // counter's life would still be counted.
    ~PostCounter() { EventDispatcher::RemoveListener(_id, &PostCounter::Heard); }
    int Count() const { return g_count; }

private:
    static void Heard(Component*, const Loomkit::Assistants::DesignPattern::EventArgs&) { ++g_count; }
    static inline int g_count = 0;
    EventID _id;
};

// ---- Coin shop -------------------------------------------------------------------------------------------

/// The in-game coin shop with the editor's simulated advertisement view: its close button earns the reward.
class CoinShopTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The base fixture has already started the engine, so it is shut down and started again
        // with the editor flag before the game launches on it.
        Engine::Shutdown();
        EngineConfig editor;
        editor.editor = true;
        Engine::Init(editor);
        Launch();
        StartGame();
    }
    ShopPopupGameplay* OpenShop() {
        auto* shop = dynamic_cast<ShopPopupGameplay*>(Canvas()->Push(eUIName::ShopPopupGameplay));
        // Waits out the opening clip before a test clicks. The result is null if the popup isn't
        // of the expected type, so each test asserts it first.
        RunSeconds(kClipsDone);
        return shop;
    }
    /// Closes the simulated advertisement as watched to the end, then lets the coins land.
    void WatchAdvertisement() {
        API* hub = API::Instance();
        // A failed assertion leaves only this helper, not the calling test, but it does keep the
        // next line from reaching for a view that isn't open.
        ASSERT_TRUE(hub->IsAdsFakeOpen()) << "a rewarded advertisement is asked for";
        hub->FullScreenAdsFake()->GetComponent<AdsFake>()->CloseButton();
        RunSeconds(3.0f);
    }
};

TEST_F(CoinShopTest, EachEarnedAdvertisementGrantsTwoCoinsAndTheShopStaysOpen) {
    data->SetCoin(10);
    ShopPopupGameplay* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The text is the reward of one advertisement, not the balance, which is 10 here.
    EXPECT_EQ(shop->coinTxt->text(), "2");
    // The balance goes 10, 12, 14. The second round also proves that the waiting state was
    // cleared, since a shop still waiting would ignore the tap.
    for (int watched = 1; watched <= 2; ++watched) {
        Click(shop->freeCoinBtn.get());
        WatchAdvertisement();
        EXPECT_EQ(data->Coin(), 10 + 2 * watched) << "after " << watched << " advertisements";
        EXPECT_TRUE(IsOpen(eUIName::ShopPopupGameplay));
        EXPECT_FALSE(shop->IsWaitingForAds());
    }
}

TEST_F(CoinShopTest, ASecondTapWhileTheAdvertisementIsAskedForAsksNothingMore) {
    data->SetCoin(0);
    ShopPopupGameplay* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Click(shop->freeCoinBtn.get());
    // The handler is called directly, so the press arrives whatever now lies over the button.
    shop->FreeCoinClick();  // the double tap's second press
    EXPECT_TRUE(shop->IsWaitingForAds());
    WatchAdvertisement();
    // Had the second press been kept for later, another advertisement would open once the first
    // closed.
    EXPECT_FALSE(API::Instance()->IsAdsFakeOpen()) << "no second advertisement follows the first";
    EXPECT_EQ(data->Coin(), 2);
}

TEST_F(CoinShopTest, ThePopupClosesAfterItsClipAndTheHomePageHasNoCloseButton) {
    ShopPopupGameplay* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Click(shop->closeBtn.get());
    EXPECT_TRUE(IsOpen(eUIName::ShopPopupGameplay)) << "the closing clip plays first";
    RunSeconds(kClipsDone);
    EXPECT_FALSE(IsOpen(eUIName::ShopPopupGameplay));

    auto* page = dynamic_cast<ShopPopup*>(Canvas()->Push(eUIName::ShopPopup));
    ASSERT_NE(page, nullptr);
    // The page version leaves its close button and its animator null, so code that serves both the
    // page and the popup must allow for that.
    EXPECT_EQ(page->closeBtn.get(), nullptr);
    EXPECT_EQ(page->popupAnimatorController.get(), nullptr);
    EXPECT_EQ(page->coinTxt->text(), "2");
}

/// Without an advertisement adapter the rewarded advertisement answers "not earned".
TEST_F(UiTest, ASkippedAdvertisementInTheCoinShopGrantsNothing) {
    // The plain fixture is used here, without the editor's simulated view, so nothing can earn the
    // reward. The unearned answer must still end the wait, or the button would stay dead.
    Launch();
    StartGame();
    data->SetCoin(7);
    auto* shop = dynamic_cast<ShopPopupGameplay*>(Canvas()->Push(eUIName::ShopPopupGameplay));
    RunSeconds(kClipsDone);
    ASSERT_NE(shop, nullptr);
    Click(shop->freeCoinBtn.get());
    RunSeconds(3.0f);
    EXPECT_EQ(data->Coin(), 7);
    EXPECT_FALSE(shop->IsWaitingForAds()) << "the next tap may ask again";
    EXPECT_TRUE(IsOpen(eUIName::ShopPopupGameplay));
}

// ---- Purchase confirmation -------------------------------------------------------------------------------

struct PurchaseCase {
    std::string name;
    int coins;
    int price;
    // How many times the buy button is pressed, with no frame between the presses.
    int taps;
    int coinsAfter;
    bool closed;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseTest : public UiTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        StartGame();
    }
    PurchasePopup* OpenPurchase(const UIArgs& args) {
        auto* popup = dynamic_cast<PurchasePopup*>(Canvas()->Push(eUIName::PurchasePopup, args));
        RunSeconds(kClipsDone);
        return popup;
    }
};

TEST_P(PurchaseTest, SpendsThePriceOnceWhenTheBalanceCoversIt) {
    const PurchaseCase& c = GetParam();
    data->SetCoin(c.coins);
    // The arguments are the skin type and then the price, both as int32_t. The type matters: a
    // price given as a string is refused in the test further down.
    PurchasePopup* popup = OpenPurchase({int32_t(3), int32_t(c.price)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->skinType, 3);
    EXPECT_EQ(popup->coinTxt->text(), std::to_string(c.price));
    EXPECT_EQ(popup->titleTxt->text(), "Are you sure you want to spend\n<color=green>" +
                                           std::to_string(c.price) +
                                           "</color> gold coins to purchase\nthe item?");
    // Created after the coins are set and the popup is open, so only posts caused by buying are
    // counted.
    PostCounter updates(EventID::UpdateData);
    // The presses come while the popup may still be playing its closing clip. In the TappedTwice
    // case 20 coins must end at 15; spending again would leave 10.
    for (int i = 0; i < c.taps; ++i)
        popup->BuyClick();
    RunSeconds(kClipsDone);
    EXPECT_EQ(data->Coin(), c.coinsAfter);
    EXPECT_EQ(IsOpen(eUIName::PurchasePopup), !c.closed);
    // Compares two truths: there are posts exactly when the balance changed. A refused purchase, 4
    // coins against a price of 5, must therefore post nothing at all.
    EXPECT_EQ(updates.Count() > 0, c.coins != c.coinsAfter) << "the coin counter hears of a spend";
}

// The price itself is the boundary: 5 coins buy at 5 and leave 0, while 4 are refused and the
// popup stays open.
INSTANTIATE_TEST_SUITE_P(Prices, PurchaseTest,
                         ::testing::Values(PurchaseCase{"BelowThePrice", 4, 5, 1, 4, false},
                                           PurchaseCase{"AtThePrice", 5, 5, 1, 0, true},
                                           PurchaseCase{"AboveThePrice", 9, 5, 1, 4, true},
                                           PurchaseCase{"TappedTwice", 20, 5, 2, 15, true}),
                         [](const ::testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST_F(PurchaseTest, AMissingOrBadPriceIsLoggedAndBuysNothing) {
    data->SetCoin(30);
    // The three openings have no arguments, a price of the wrong type, and a negative price. Each
    // must end with a coinUnlock of 0.
    for (const UIArgs& args :
         {UIArgs{}, UIArgs{int32_t(0), std::string("5")}, UIArgs{int32_t(0), int32_t(-8)}}) {
        // Cleared in every round, so that the count of exactly one error belongs to this opening
        // alone.
        log.Clear();
        PurchasePopup* popup = OpenPurchase(args);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "PurchasePopup"), 1);
        EXPECT_EQ(popup->coinUnlock, 0);
        popup->BuyClick();
        EXPECT_EQ(data->Coin(), 30);
        // The popup is closed by hand because a refused purchase leaves it open, and the next
        // round needs a fresh opening.
        popup->Pop();
    }
    // A valid price after three bad ones: 30 - 10 = 20 shows that an earlier refusal isn't carried
    // over into the next opening.
    PurchasePopup* again = OpenPurchase({int32_t(0), int32_t(10)});
    again->BuyClick();
    EXPECT_EQ(data->Coin(), 20) << "a new opening may spend again";
}

// ---- Theme and background picker -------------------------------------------------------------------------

class PickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Launch();
        StartGame();
    }
    ShopSkinPopupGameplay* OpenPicker() {
        auto* picker = dynamic_cast<ShopSkinPopupGameplay*>(Canvas()->Push(eUIName::ShopSkinPopupGameplay));
        Engine::Frame();
        return picker;
    }
    /// The cell the selection frame sits on.
    static ItemSkinShop* Framed(ShopSkinPopupGameplay* picker) {
        // The frame marks a cell by becoming its child, so its parent tells which one is chosen.
        // The result is null when the frame has no parent or the parent isn't a cell.
        Transform* parent = picker->selectedItem->transform()->parent();
        return parent ? parent->gameObject()->GetComponent<ItemSkinShop>() : nullptr;
    }
    /// Drops a fruit and lets it land: the board holds something a restart would take away.
    void DropOne() {
        DropAt(0);
        RunSeconds(1.5f);
    }
};

TEST_F(PickerTest, TheTabsSlideTheListsAndMoveTheFrameToTheChosenCellOfEach) {
    struct TabCase {
        const char* name;
        int tab;
        // Where each list must rest after the slide. The two stay 936 apart, so when one stands at
        // 0 the other is moved aside.
        float themeX, bgX;
    };
    // The saved theme and background have different indices, so a frame placed in one list by the
    // other list's choice would land on the wrong cell.
    data->SetThemeSelected(1);
    data->SetBGSelectedID(0);
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    // One cell for each theme and background, in the same order, is what lets the tests use a
    // cell's index as its id.
    ASSERT_EQ(picker->themeItems.size(), size_t(ThemeCollection::GetThemeCount()));
    ASSERT_EQ(picker->bgItems.size(), size_t(ThemeCollection::GetBGCount()));
    for (const TabCase& c : {TabCase{"backgrounds", 1, -936, 0}, TabCase{"themes", 0, 0, 936},
                             TabCase{"backgrounds again", 1, -936, 0}}) {
        SCOPED_TRACE(c.name);
        Click(c.tab == 0 ? picker->themeTab.get() : picker->bgTab.get());
        // The slide must be over by now, because the positions below are compared for equality and
        // not for nearness.
        RunSeconds(0.2f);
        EXPECT_EQ(picker->currentTab, c.tab);
        EXPECT_FLOAT_EQ(picker->themeMove->anchoredPosition().x, c.themeX);
        EXPECT_FLOAT_EQ(picker->bgMove->anchoredPosition().x, c.bgX);
        EXPECT_EQ(picker->_imgTabs[size_t(c.tab)]->sprite(), SpriteRegistry::Find("Tab/Selected"));
        // With two tabs, 1 - tab is the other one. Colour 0 belongs to the chosen tab's text and
        // colour 1 to the other's.
        EXPECT_EQ(picker->_imgTabs[size_t(1 - c.tab)]->sprite(), SpriteRegistry::Find("Tab/Normal"));
        EXPECT_EQ(picker->_textTabs[size_t(c.tab)]->color(), picker->_colorTxtTabs[0]);
        EXPECT_EQ(picker->_textTabs[size_t(1 - c.tab)]->color(), picker->_colorTxtTabs[1]);
        EXPECT_EQ(Framed(picker), c.tab == 0 ? picker->themeItems[1].get() : picker->bgItems[0].get());
    }
    // The tab that shows, tapped again, starts nothing.
    Click(picker->bgTab.get());
    EXPECT_FALSE(DOTween::IsTweening(picker->themeMove.get()));
    EXPECT_FALSE(DOTween::IsTweening(picker->bgMove.get()));
    EXPECT_EQ(Framed(picker), picker->bgItems[0].get());
}

TEST_F(PickerTest, TheCellsShowTheirIconsAndTheLaterBackgroundsAreComingSoon) {
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    for (size_t i = 0; i < picker->themeItems.size(); ++i) {
        ItemSkinShop* cell = picker->themeItems[i].get();
        EXPECT_EQ(cell->iconItem->sprite(), ThemeCollection::GetIcon(int(i), true)) << "theme " << i;
        EXPECT_FALSE(cell->commingSoon->activeSelf());
        EXPECT_EQ(cell->iconItem->color(), Color::white());
    }
    ItemSkinShop* first = picker->bgItems[0].get();
    EXPECT_FALSE(first->commingSoon->activeSelf());
    EXPECT_EQ(first->iconItem->sprite(), ThemeCollection::GetIcon(0, false));
    // Starts at 1 because background 0 is the only one that can be chosen; the rest are tinted and
    // borrow its icon.
    for (size_t i = 1; i < picker->bgItems.size(); ++i) {
        ItemSkinShop* cell = picker->bgItems[i].get();
        EXPECT_TRUE(cell->commingSoon->activeSelf()) << "background " << i;
        EXPECT_EQ(cell->iconItem->color(), cell->colorCommingSoon);
        EXPECT_EQ(cell->iconItem->sprite(), ThemeCollection::GetIcon(0, false)) << "the first one's icon";
    }
}

TEST_F(PickerTest, AnotherThemeStartsANewGameWithItsFruitsAndTheChosenOneChangesNothing) {
    data->SetThemeSelected(0);
    DropOne();
    ASSERT_FALSE(Fruits().empty());
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    PostCounter changes(EventID::ChangeSkin);

    // Theme 0 is the saved one, so this tap is the one that must change nothing. It comes first
    // because the counter keeps adding: 0 here, then 1 after the real change.
    Click(picker->themeItems[0].get()->itemBtn.get());
    EXPECT_EQ(changes.Count(), 0) << "the theme already chosen posts nothing";
    EXPECT_FALSE(Fruits().empty()) << "and keeps the game";

    Click(picker->themeItems[1].get()->itemBtn.get());
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(data->ThemeSelected(), 1);
    EXPECT_EQ(Framed(picker), picker->themeItems[1].get());
    EXPECT_TRUE(Fruits().empty()) << "the board was discarded";
    // The saved fruits must go along with those on the board, or the discarded game could be
    // loaded again.
    EXPECT_TRUE(data->LoadFruitList().empty());
    // The next fruit isn't in hand at once after the restart, so the test runs frames until it
    // appears, up to the limit.
    ASSERT_TRUE(RunUntil([&] { return board->CurrentFruit() != nullptr; }, 120)) << "a new game starts";
    FruitController* held = board->CurrentFruit();
    // Picture names are built from the theme and then the fruit's id: id 3 in theme 1 is
    // "Fruit/1/3".
    EXPECT_EQ(held->iconFruit->sprite(), SpriteRegistry::Find("Fruit/1/" + std::to_string(held->IdFruit())))
        << "with the new theme's pictures";
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
}

TEST_F(PickerTest, AComingSoonBackgroundIgnoresTapsAndTheFirstOneIsKept) {
    DropOne();
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    Click(picker->bgTab.get());
    // The slide has to end first, so that the background cells are in place when they are clicked.
    RunSeconds(0.2f);
    PostCounter changes(EventID::ChangeSkin);
    for (size_t i = 1; i < picker->bgItems.size(); ++i)
        Click(picker->bgItems[i].get()->itemBtn.get());
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_EQ(data->BGSelectedID(), 0);
    EXPECT_FALSE(Fruits().empty()) << "the game goes on";
    EXPECT_EQ(Framed(picker), picker->bgItems[0].get());
}

TEST_F(PickerTest, ASavedThemeOrBackgroundPastTheCellsMarksTheFirstCell) {
    // One value lies past the last cell and the other below the first, so both ends of the range
    // are tried. Both must fall back to cell 0 with a single warning each.
    data->SetThemeSelected(7);
    data->SetBGSelectedID(-2);
    log.Clear();
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Framed(picker), picker->themeItems[0].get());
    EXPECT_EQ(log.Count(LogLevel::Warning, "the saved theme 7 has no cell"), 1);
    // The background's warning is looked for only after its tab is opened, as that is when the
    // frame moves to that list.
    Click(picker->bgTab.get());
    EXPECT_EQ(Framed(picker), picker->bgItems[0].get());
    EXPECT_EQ(log.Count(LogLevel::Warning, "the saved background -2 has no cell"), 1);
}

TEST_F(PickerTest, AHiddenPickerNoLongerFollowsChangesAndCatchesUpWhenShownAgain) {
    ShopSkinPopupGameplay* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    Click(picker->closeBtn.get());
    // Unlike the coin shop this popup closes at once, with no clip to wait for.
    EXPECT_FALSE(IsOpen(eUIName::ShopSkinPopupGameplay));
    data->SetThemeSelected(1);
    // The saved theme is changed before the event is posted, so a picker that still listened would
    // move its frame to cell 1.
    EventDispatcher::PostEvent(EventID::ChangeSkin);
    EXPECT_EQ(Framed(picker), picker->themeItems[0].get()) << "hidden, it does not listen";

    // The same object comes back: a closed picker is kept and shown again. Its listening therefore
    // has to stop on hiding and start on showing, and the frame must be placed afresh from the
    // saved theme.
    ASSERT_EQ(OpenPicker(), picker);
    EXPECT_EQ(Framed(picker), picker->themeItems[1].get());
    // Shown twice, it still hears each change once: the frame follows the last choice only.
    Click(picker->themeItems[0].get()->itemBtn.get());
    EXPECT_EQ(Framed(picker), picker->themeItems[0].get());
}

TEST_F(PickerTest, TheHomePageCopyChoosesThemesTooAndHasNoCloseButton) {
    // Home takes the place of the game's menu, so the theme is chosen with no game in front.
    Canvas()->Pop(eUIName::GameplayMenuBase);
    Canvas()->Push(eUIName::HomeMenuBase);
    auto* page = dynamic_cast<ShopSkinPopup*>(Canvas()->Push(eUIName::ShopSkinPopup));
    Engine::Frame();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->closeBtn.get(), nullptr);
    page->themeItems[1].get()->ItemClick();
    EXPECT_EQ(data->ThemeSelected(), 1);
    EXPECT_EQ(page->selectedItem->transform()->parent(), page->themeItems[1].get()->transform());
    // Passes both when no gameplay menu exists and when one exists but isn't active; the first
    // half keeps a null from being followed.
    EXPECT_FALSE(GameplayMenu::Existing() && GameplayMenu::Existing()->isActiveAndEnabled())
        << "no game starts behind home";
}

}  // namespace
}  // namespace UiTesting
