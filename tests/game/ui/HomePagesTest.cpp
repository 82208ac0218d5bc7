// The home screen's pages and tabs under scripted pointer input: tabs turn the pages, a swipe selects the
// tab of the page reached, the selected tab again changes nothing, home shown again comes back to today's
// page; the currency bar on home and on the HUD; and the continue-or-new-game popup.
#include <ostream>
#include <string>
#include <vector>

#include "core/enums/ItemResourceType.h"
#include "framework/data/ResourceItems.h"
#include "framework/popups/CurrencyManager.h"
#include "game/scene/GameHooks.h"
#include "game/ui/ContinuePopup.h"
#include "game/ui/HomeGroupButton.h"
#include "platform/anim/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/ui/PointerScript.h"
#include "tests/game/ui/UiFixture.h"

namespace UiTesting {
namespace {

using LoomkitSample::GamePlay::UI::ContinuePopup;
using LoomkitSample::GamePlay::UI::HomeGroupButton;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyHooks;
using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;

class HomePagesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoomkitSample::GamePlay::InstallGameHooks();
    }
    void TearDown() override {
        CurrencyHooks::Set(nullptr);
        UiTest::TearDown();
    }
    HomeMenuBase* Home() const { return Open<HomeMenuBase>(eUIName::HomeMenuBase); }
    HomeGroupButton* Tabs() const { return HomeGroupButton::Existing(); }
    ScrollSnapRect2* Pager() const { return Tabs() ? Tabs()->_scroll.get() : nullptr; }
    Button* TabButton(int tab) const {
        HomeGroupButton* t = Tabs();
        Button* buttons[3] = {t->_shopButton.get(), t->_homeButton.get(), t->_themeButton.get()};
        return buttons[tab];
    }
    Vector2 ContentAt() const {
        return Pager()->gameObject()->GetComponent<ScrollRect>()->content()->anchoredPosition();
    }
    /// A quick swipe across the lower half of the page view: a negative dx turns to the next page.
    void Swipe(float dx) {
        PointerScript pointer;
        pointer.Press(ScreenOf(RectTransform::Of(Pager()->gameObject())) + Vector2{-dx / 2, -300});
        pointer.DragBy({dx, 0}, 4);
        pointer.Release();
        RunSeconds(0.5f);
    }
    /// The view rests on `page` and its tab is selected as the player sees it: the icon up and full size,
    /// the others down and smaller, only its label shown.
    void ExpectOnPage(int page) {
        ScrollSnapRect2* pager = Pager();
        ASSERT_NE(pager, nullptr);
        EXPECT_EQ(pager->CurrentPageIndex(), page);
        ASSERT_EQ(pager->PagePositions().size(), 3u);
        EXPECT_NEAR(ContentAt().x, pager->PagePositions()[size_t(page)].x, 0.01f) << "the view rests on it";
        EXPECT_EQ(Tabs()->currentTab, page);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("tab " + std::to_string(k));
            RectTransform* icon = Tabs()->_iconBtn[size_t(k)]->rectTransform();
            EXPECT_FLOAT_EQ(icon->anchoredPosition().y, k == page ? HomeGroupButton::kSelectedIconY : 0.0f);
            EXPECT_FLOAT_EQ(icon->localScale().x,
                            k == page ? HomeGroupButton::kSelectedIconScale : HomeGroupButton::kIconScale);
            EXPECT_EQ(Tabs()->_txtBtn[size_t(k)]->gameObject()->activeSelf(), k == page);
        }
    }
    /// A game with a few fruits, left by closing the program: the board is saved.
    void LeaveABoardBehind() {
        Launch();
        StartGame();
        Rest(2, -2.0f);
        Rest(5, 0.0f);
        Rest(8, 2.2f);
        RunSeconds(0.5f);
        Relaunch();
    }
};

TEST_F(HomePagesTest, HomeOpensOnTodaysPageWithTheHomeTabSelected) {
    Launch();
    RunSeconds(0.3f);
    ExpectOnPage(HomeGroupButton::kHomeTab);
}

TEST_F(HomePagesTest, EachTabTurnsToItsPage) {
    Launch();
    RunSeconds(0.3f);
    for (int tab : {HomeGroupButton::kShopTab, HomeGroupButton::kThemeTab, HomeGroupButton::kHomeTab,
                    HomeGroupButton::kThemeTab}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        Click(TabButton(tab));
        RunSeconds(0.4f);
        ExpectOnPage(tab);
    }
}

TEST_F(HomePagesTest, ASwipeSelectsTheTabOfThePageItReaches) {
    Launch();
    RunSeconds(0.3f);
    struct Step {
        float dx;
        int page;
    };
    // Past the last page and before the first the view stays where it is.
    for (Step s : {Step{-600, 2}, Step{-600, 2}, Step{600, 1}, Step{600, 0}, Step{600, 0}, Step{-600, 1}}) {
        SCOPED_TRACE("swipe " + std::to_string(s.dx) + " to page " + std::to_string(s.page));
        Swipe(s.dx);
        ExpectOnPage(s.page);
    }
}

TEST_F(HomePagesTest, TheSelectedTabAgainStartsNothing) {
    Launch();
    RunSeconds(0.3f);
    Click(TabButton(HomeGroupButton::kThemeTab));
    RunSeconds(0.4f);
    ASSERT_EQ(Tabs()->currentTab, HomeGroupButton::kThemeTab);
    Click(TabButton(HomeGroupButton::kThemeTab));
    for (const Ref<Image>& icon : Tabs()->_iconBtn)
        EXPECT_FALSE(DOTween::IsTweening(icon->rectTransform())) << "no icon moves";
    RunSeconds(0.4f);
    ExpectOnPage(HomeGroupButton::kThemeTab);
}

TEST_F(HomePagesTest, HomeShownAgainComesBackToTodaysPage) {
    Launch();
    RunSeconds(0.3f);
    Click(TabButton(HomeGroupButton::kShopTab));
    RunSeconds(0.4f);
    ASSERT_EQ(Pager()->CurrentPageIndex(), HomeGroupButton::kShopTab);
    Home()->PlayBtnClick();  // today's page is off screen; the shop's own buttons would start no game
    ASSERT_TRUE(IsOpen(eUIName::GameplayMenuBase));
    Canvas()->Pop(eUIName::GameplayMenuBase);
    Canvas()->Push(eUIName::HomeMenuBase);
    RunSeconds(0.4f);
    ExpectOnPage(HomeGroupButton::kHomeTab);
}

TEST_F(HomePagesTest, TheCoinBarTurnsHomeToTheShopAndCoinsLandOnTheBarOnScreen) {
    Launch();
    RunSeconds(0.3f);
    CurrencyManager* homeBar = CurrencyManager::Instance();
    ASSERT_NE(homeBar, nullptr);
    EXPECT_TRUE(Home()->gameObject()->GetComponentsInChildren<CurrencyManager>(true).size() == 1u &&
                Home()->gameObject()->GetComponentInChildren<CurrencyManager>() == homeBar)
        << "the live bar is home's";
    Click(homeBar->coinButton.get());
    RunSeconds(0.4f);
    ExpectOnPage(HomeGroupButton::kShopTab);

    data->CollectItem(CurrencyInfo(ItemResourceType::Coin, 25), true,
                      Loomkit::APIs::Scripts::AnalyticID::LocationTracking::shop, false);
    EventDispatcher::PostEvent(Loomkit::Assistants::DesignPattern::EventID::UpdateData);
    Text* homeCount = homeBar->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(homeCount, nullptr);
    EXPECT_EQ(homeCount->text(), "25");

    StartGame();
    CurrencyManager* hudBar = CurrencyManager::Instance();
    ASSERT_NE(hudBar, nullptr);
    EXPECT_NE(hudBar, homeBar);
    EXPECT_EQ(Menu()->gameObject()->GetComponentInChildren<CurrencyManager>(), hudBar)
        << "in a game, coins fly to the HUD's bar";
    EXPECT_TRUE(hudBar->posCoin->gameObject()->activeInHierarchy());
    EXPECT_EQ(hudBar->gameObject()->GetComponentInChildren<Text>()->text(), "25");

    // Taps that drop the fruit, just above the rail across the box, never land on the bar.
    for (float x : {-3.4f, -2.0f, 0.0f, 2.0f, 3.4f}) {
        PointerEventData tap(EventSystem::current());
        tap.position = Screen({x, 11.0f});
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(tap, hits);
        for (const RaycastResult& hit : hits)
            EXPECT_FALSE(hit.gameObject && hit.gameObject->transform()->IsChildOf(hudBar->transform()))
                << "a drop at x " << x << " hits " << hit.gameObject->name();
    }
    Click(hudBar->coinButton.get());
    RunSeconds(kClipsDone);
    EXPECT_TRUE(IsOpen(eUIName::ShopPopupGameplay)) << "in a game the bar opens the coin shop over the HUD";
    EXPECT_TRUE(IsOpen(eUIName::GameplayMenuBase));
}

/// The continue popup's three answers over a saved board of three fruits.
struct ContinueCase {
    const char* name;
    Ref<Button> ContinuePopup::*button;
    /// Tapped at once after the answer, before the closing clip's blocker is up: it changes nothing.
    Ref<Button> ContinuePopup::*secondTap;
    bool gameStarts;
    int fruitsInPlay;
    /// 1 the saved board is still there, 0 it is gone, -1 not asked (the game in play saves its own).
    int boardKept;
};

void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinuePopupTest : public HomePagesTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinuePopupTest, EachAnswerIsTakenOnceAndThePopupCloses) {
    const ContinueCase& c = GetParam();
    LeaveABoardBehind();
    ASSERT_NE(Canvas()->Push(eUIName::ContinuePlayPopup), nullptr);
    RunSeconds(kClipsDone);
    auto* popup = Open<ContinuePopup>(eUIName::ContinuePlayPopup);
    ASSERT_NE(popup, nullptr);
    Button* answer = (popup->*c.button).get();
    Click(answer, true);
    (popup->*c.secondTap)->onClick().Invoke();
    RunSeconds(kClipsDone);

    EXPECT_FALSE(IsOpen(eUIName::ContinuePlayPopup));
    EXPECT_EQ(IsOpen(eUIName::HomeMenuBase), !c.gameStarts);
    EXPECT_EQ(IsOpen(eUIName::GameplayMenuBase), c.gameStarts);
    if (c.gameStarts) {
        EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    }
    EXPECT_EQ(int(Fruits().size()), c.fruitsInPlay) << "the board restored once, or a new one";
    if (c.boardKept >= 0) {
        EXPECT_EQ(!data->LoadFruitList().empty(), c.boardKept == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ContinuePopupTest,
                         ::testing::Values(ContinueCase{"Continue", &ContinuePopup::_continueButton,
                                                        &ContinuePopup::_newgameButton, true, 3, -1},
                                           ContinueCase{"NewGame", &ContinuePopup::_newgameButton,
                                                        &ContinuePopup::_newgameButton, true, 0, 0},
                                           ContinueCase{"Close", &ContinuePopup::_closeButton,
                                                        &ContinuePopup::_continueButton, false, 0, 1}),
                         [](const ::testing::TestParamInfo<ContinueCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace UiTesting
