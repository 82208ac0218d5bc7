// The home screen's template: the background over the whole screen, the currency bar on top, a paged view
// of three pages (0 the coin shop, 1 today's home, 2 the theme picker) that snaps to a page after a swipe,
// and the tab bar along the bottom. Today's home holds the title with a few of the fruits, the best score,
// the big play button with "continue" under it, and the daily-reward and settings buttons in the top
// corners. Also the continue-or-new-game popup.
#include <array>
#include <string>

#include "framework/canvas/ScrollSnapRect2.h"
#include "framework/popups/HomeButton.h"
#include "game/art/GameArt.h"
#include "game/art/HomeArt.h"
#include "game/ui/ContinuePopup.h"
#include "game/ui/GameScreens.h"
#include "game/ui/HomeGroupButton.h"
#include "game/ui/HomeMenuBase.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using LoomkitSample::UIFeature::BasicPopup::Scripts::HomeButton;

/// The tab bar's height; the pages take the screen above it.
constexpr float kTabBarHeight = 210;
/// Where the currency bar sits: top centre, between the daily-reward and settings buttons.
constexpr Vector2 kCurrencyBarAt{0, -120};
/// The shop and theme pages start this far below the top, clear of the currency bar.
constexpr float kCurrencyBarClearance = 100;
/// The shop and theme pages: the templates of their screens, a placeholder while none is registered.
constexpr const char* kShopPageTemplate = kShopPopupTemplate;
constexpr const char* kThemePageTemplate = kShopSkinPopupTemplate;

struct TabLook {
    const char* name;
    const char* label;
};
constexpr std::array<TabLook, 3> kTabs{{{"ShopTab", "SHOP"}, {"HomeTab", "HOME"}, {"ThemeTab", "THEME"}}};

/// Today's home: title, fruits, best score, play and continue, daily reward and settings.
void BuildTodayPage(HomeMenuBase& home, RectTransform* page) {
    RectTransform* movePart = Kit::Fill(Kit::MakeRect("MovePart", page));
    Transform* partT = movePart;

    RectTransform* title =
        Kit::PlaceCentre(Kit::MakeRect("Title", partT), Kit::TopCenter, {0, -400}, {820, 230});
    Kit::AddImage(title, "Panel/Title", true);
    Text* titleTxt = Kit::MakeText("TitleTxt", title, "ORCHARD", 124, Color::white());
    titleTxt->rectTransform()->SetOffsetMin({20, 18});
    RectTransform* tagline =
        Kit::PlaceCentre(Kit::MakeRect("Tagline", partT), Kit::TopCenter, {0, -580}, {560, 76});
    Kit::AddImage(tagline, "Panel/Bar", true);
    Kit::MakeText("TaglineTxt", tagline, "drop & merge", 44, Kit::Cream());

    // A few fruits of the first theme, growing from left to right.
    constexpr std::array<int, 5> kFruitIds{2, 4, 6, 8, 10};
    float x = -360;
    for (int id : kFruitIds) {
        const float size = 70 + 14.0f * float(id);
        Image* fruit = Kit::MakeImage("Fruit" + std::to_string(id), partT, Art::FruitSpriteName(0, id),
                                      Kit::Center, {x, 25}, {size, size});
        fruit->rectTransform()->SetPivot({0.5f, 0.0f});
        fruit->rectTransform()->SetAnchoredPosition({x, 25});
        fruit->SetPreserveAspect(true);
        x += 180;
    }

    RectTransform* best = Kit::PlaceCentre(Kit::MakeRect("Best", partT), Kit::Center, {0, -65}, {480, 100});
    Kit::AddImage(best, "Panel/Bar", true);
    Kit::MakeImage("Star", best, "Icon/Star", {0.0f, 0.5f}, {24, 0}, {64, 64});
    Kit::MakePlacedText("BestTxt", best, "BEST", 38, Kit::Cream(), {0.0f, 0.5f}, {100, 0}, {120, 60});
    Text* bestTxt =
        Kit::MakePlacedText("HighScoreTxt", best, "0", 54, Color::white(), {1.0f, 0.5f}, {-30, 0}, {240, 80});
    bestTxt->SetAlignment(TextAnchor::MiddleRight);

    Button* play = Kit::MakeCaptionButton("PlayBtn", partT, "Button/Green", "PLAY", 96, Kit::Center,
                                          {0, -265}, {600, 210});
    Button* cont = Kit::MakeCaptionButton("ContinueBtn", partT, "Button/Blue", "CONTINUE", 66, Kit::Center,
                                          {0, -495}, {600, 170});
    cont->gameObject()->SetActive(false);

    Button* daily = Kit::MakeButton("DailyRewardBtn", partT, "Button/Orange", Kit::TopLeft, {110, -120},
                                    {136, 136}, true);
    Kit::MakeImage("Icon", daily->transform(), "Icon/Star", Kit::Center, {0, 4}, {84, 84});
    Kit::MakePlacedText("DailyTxt", partT, "DAILY", 32, Color::white(), Kit::TopLeft, {42, -196}, {136, 44});
    Button* settings =
        Kit::MakeButton("SettingBtn", partT, "Button/Settings", Kit::TopRight, {-110, -120}, {136, 136});

    home._movePart = movePart;
    home._highScoreTxt = bestTxt;
    home._playBtn = play;
    home._continueBtn = cont;
    home._dailyRewardBtn = daily;
    home._settingBtn = settings;
}

/// The shop or theme page: that screen's template when one is registered, else a panel saying so.
void BuildScreenPage(RectTransform* page, const char* screenTemplate, const std::string& caption) {
    if (Prefabs::Has(screenTemplate)) {
        if (GameObject* screen = Prefabs::Instantiate(screenTemplate, page))
            if (RectTransform* rect = RectTransform::Of(screen)) {
                Kit::Fill(rect);
                rect->SetOffsetMax({0, -kCurrencyBarClearance});  // the screen's panel clears the bar
            }
        return;
    }
    RectTransform* panel =
        Kit::PlaceCentre(Kit::MakeRect("Placeholder", page), Kit::Center, {0, 0}, {860, 900});
    Kit::AddImage(panel, "Panel/Popup", true);
    Kit::MakeTitleRibbon(panel, 620, caption);
}

/// One tab: a pointer target the width of a third of the bar, its icon and its label (shown when selected).
HomeButton* MakeTab(Transform* bar, int tab, HomeGroupButton& group) {
    RectTransform* rect = Kit::MakeRect(kTabs[size_t(tab)].name, bar);
    rect->SetAnchorMin({float(tab) / 3, 0});
    rect->SetAnchorMax({float(tab + 1) / 3, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    Image* target = Kit::AddImage(rect, "", false, true);
    target->SetColor(Color(0, 0, 0, 0));
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(target);
    Image* icon = Kit::MakeImage("Icon", rect, Art::TabIconSpriteName(tab), Kit::Center, {0, 0}, {128, 128});
    icon->rectTransform()->SetPivot({0.5f, 0.5f});
    icon->rectTransform()->SetAnchoredPosition({0, 0});
    icon->rectTransform()->SetLocalScale({HomeGroupButton::kIconScale, HomeGroupButton::kIconScale, 1});
    Text* label = Kit::MakePlacedText("Label", rect, kTabs[size_t(tab)].label, 38, Kit::Ink(),
                                      Kit::BottomCenter, {0, 18}, {320, 50});
    label->gameObject()->SetActive(false);

    auto* record = rect->gameObject()->AddComponent<HomeButton>();
    record->_btnClick = button;
    record->_buttonTxt = label;
    record->_buttonIconOn = icon->gameObject();
    record->_anchorPosOn = {0, HomeGroupButton::kSelectedIconY};
    record->_anchorPosOff = {0, 0};
    record->_sizeDeltaOn = record->_sizeDeltaOff = {128, 128};
    group._iconBtn.push_back(icon);
    group._txtBtn.push_back(label);
    return record;
}

}  // namespace

void BuildHomeMenu(GameObject& root) {
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));
    auto* home = root.AddComponent<HomeMenuBase>();

    // The picture covers the board while home shows (and stops the pointer from reaching it).
    RectTransform* bgRect = Kit::Fill(Kit::MakeRect("Background", rootT));
    Image* bg = Kit::AddImage(bgRect, "Background/0", false, true);

    // The paged view above the tab bar: a drag anywhere on it turns the pages.
    RectTransform* view = Kit::Fill(Kit::MakeRect("PageView", rootT));
    view->SetOffsetMin({0, kTabBarHeight});
    Image* viewTarget = Kit::AddImage(view, "", false, true);
    viewTarget->SetColor(Color(0, 0, 0, 0));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    RectTransform* viewport = Kit::Fill(Kit::MakeRect("Viewport", view));
    viewport->gameObject()->AddComponent<RectMask2D>();
    scroll->SetViewport(viewport);
    RectTransform* content = Kit::MakeRect("Content", viewport);
    scroll->SetContent(content);
    RectTransform* pages[3];
    for (int k = 0; k < 3; ++k)
        pages[k] = Kit::MakeRect(std::string("Page") + std::to_string(k), content);
    BuildScreenPage(pages[0], kShopPageTemplate, "COIN SHOP");
    BuildTodayPage(*home, pages[1]);
    BuildScreenPage(pages[2], kThemePageTemplate, "THEMES");
    auto* pager = view->gameObject()->AddComponent<ScrollSnapRect2>();
    pager->startingPage = HomeGroupButton::kHomeTab;

    // The tab bar.
    RectTransform* bar = Kit::MakeRect("HomeGroupButton", rootT);
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, kTabBarHeight});
    bar->SetAnchoredPosition({0, 0});
    Kit::AddImage(bar, Art::TabBarSprite, true, true);
    auto* tabs = bar->gameObject()->AddComponent<HomeGroupButton>();
    tabs->_shopButton = MakeTab(bar, HomeGroupButton::kShopTab, *tabs)->BtnClick();
    tabs->_homeButton = MakeTab(bar, HomeGroupButton::kHomeTab, *tabs)->BtnClick();
    tabs->_themeButton = MakeTab(bar, HomeGroupButton::kThemeTab, *tabs)->BtnClick();
    tabs->_scroll = pager;
    Ref<HomeGroupButton> tabsRef(tabs);
    pager->onPageChangeEvent.AddListener([tabsRef] {
        if (HomeGroupButton* t = tabsRef.get()) t->ChangeGroupState();
    });

    BuildCurrencyBar(rootT, Kit::TopCenter, kCurrencyBarAt);

    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);

    home->_bg = bg;
    home->_bgDefault = bg->sprite();
    home->blockClickObj = blocker;
}

void BuildContinuePopup(GameObject& root) {
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));
    Kit::MakeDim(rootT);
    const Vector2 size{860, 760};
    RectTransform* content = Kit::PlaceCentre(Kit::MakeRect("Content", rootT), Kit::Center, {0, 0}, size);
    Kit::AddImage(content, "Panel/Popup", true, true);
    RectTransform* ribbon =
        Kit::PlaceCentre(Kit::MakeRect("Title", content), Kit::TopCenter, {0, 0}, {size.x * 0.72f, 132});
    Kit::AddImage(ribbon, "Panel/Title", true);
    Kit::MakeText("TitleTxt", ribbon, "CONTINUE?", 60, Color::white())
        ->rectTransform()
        ->SetOffsetMin({24, 14});
    Kit::MakePlacedText("AskTxt", content, "Your last game is waiting.", 46, Kit::Ink(), Kit::TopCenter,
                        {0, -170}, {720, 120}, false, true);
    Button* cont = Kit::MakeCaptionButton("ContinueBtn", content, "Button/Green", "CONTINUE", 70, Kit::Center,
                                          {0, -40}, {560, 180});
    Button* fresh = Kit::MakeCaptionButton("NewGameBtn", content, "Button/Blue", "NEW GAME", 62, Kit::Center,
                                           {0, -250}, {560, 160});
    Button* close = Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", content, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));
    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);

    auto* popup = root.AddComponent<ContinuePopup>();
    popup->_continueButton = cont;
    popup->_newgameButton = fresh;
    popup->_closeButton = close;
    popup->_popupAnimatorController = AddPopupAnimator(root, content, blocker);
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
