// The templates of the coin shop, the coin-spend confirmation and the theme and background picker. The
// popups share the game's popup frame (shade, content panel with its title ribbon, click blocker, the shared
// clips); the home pages are the same content without the shade, the blocker, the clips and the close
// button, filling the page they are put on.
#include <string>

#include "game/gameplay/FruitCollection.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/ShopSkinPopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectMask2D.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

/// The picker's cells: their size, the gap between them and how many fit a row of a list.
constexpr float kCellSize = 280;
constexpr float kCellGap = 24;  // the frame around a cell of the outer columns stays inside the window
constexpr int kCellsPerRow = 3;

struct Frame {
    RectTransform* content = nullptr;
    PopupAnimatorController* anim = nullptr;  ///< none on a home page
};

/// A popup: shade, content panel of `size` with its title, blocker and (with `clips`) the shared clips. A
/// home page: the panel and its title only, centred on the page.
Frame MakeShopFrame(GameObject& root, Vector2 size, const std::string& title, bool popup, bool clips = true) {
    RectTransform* content = Kit::MakePopupPanel(root, size, title, popup);
    if (!popup || !clips) return {content, nullptr};
    GameObject* blocker = Kit::MakeBlocker("BlockClick", root.transform());
    return {content, AddPopupAnimator(root, content, blocker)};
}

Button* MakeCloseButton(RectTransform* content) {
    return Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", content, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));
}

template <class Shop>
void BuildCoinShop(GameObject& root, bool popup) {
    auto* shop = root.AddComponent<Shop>();
    Frame frame = MakeShopFrame(root, {860, 980}, "SHOP", popup);
    shop->popupAnimatorController = frame.anim;
    RectTransform* content = frame.content;
    if (popup) shop->closeBtn = MakeCloseButton(content);

    Kit::MakeImage("CoinPile", content, "Shop/CoinPile", Kit::TopCenter, {0, -170}, {360, 280});
    Kit::MakePlacedText("InfoTxt", content, "Watch a video to get free coins!", 46, Kit::Ink(),
                        Kit::TopCenter, {0, -480}, {700, 120}, false, true);

    Button* free = Kit::MakeButton("FreeCoinBtn", content, "Button/Green", Kit::BottomCenter, {0, 170},
                                   {520, 180}, true);
    Kit::MakeImage("Ads", free->transform(), "Button/Ads", {0.0f, 0.5f}, {30, 4}, {104, 104});
    Kit::MakePlacedText("PlusTxt", free->transform(), "+", 70, Color::white(), {0.5f, 0.5f}, {-30, 4},
                        {60, 110});
    shop->coinTxt = Kit::MakePlacedText("CoinTxt", free->transform(), "2", 70, Color::white(), {0.5f, 0.5f},
                                        {40, 4}, {90, 110});
    Kit::MakeImage("Coin", free->transform(), "Coin", {1.0f, 0.5f}, {-96, 4}, {92, 92});
    shop->freeCoinBtn = free;
}

/// One picker cell at grid position `index` of its list.
ItemSkinShop* MakeCell(Transform* list, int index, const std::string& name) {
    const int column = index % kCellsPerRow, row = index / kCellsPerRow;
    const float x = (column - (kCellsPerRow - 1) / 2.0f) * (kCellSize + kCellGap);
    const float y = -kCellSize / 2 - row * (kCellSize + kCellGap);
    Button* button =
        Kit::MakeButton(name, list, "Panel/Cell", Kit::TopCenter, {x, y}, {kCellSize, kCellSize}, true);
    Transform* t = button->transform();
    Image* icon = Kit::MakeImage("Icon", t, "", Kit::Center, {0, 0}, {kCellSize - 40, kCellSize - 40});
    icon->SetPreserveAspect(true);
    Image* mark = Kit::MakeImage("CommingSoon", t, "ComingSoon", Kit::BottomCenter, {0, 50}, {198, 78});
    mark->gameObject()->SetActive(false);
    auto* cell = button->gameObject()->AddComponent<ItemSkinShop>();
    cell->itemBtn = button;
    cell->iconItem = icon;
    cell->commingSoon = mark->gameObject();
    return cell;
}

template <class Picker>
void BuildPicker(GameObject& root, bool popup) {
    auto* picker = root.AddComponent<Picker>();
    // The picker opens and closes at once: no clips.
    Frame frame = MakeShopFrame(root, {1000, 1000}, "SKINS", popup, false);
    RectTransform* content = frame.content;
    if (popup) picker->closeBtn = MakeCloseButton(content);

    // The two tabs under the title.
    picker->_spriteTabs = {SpriteRegistry::Find("Tab/Selected"), SpriteRegistry::Find("Tab/Normal")};
    picker->_colorTxtTabs = {Color::white(), Kit::Ink()};
    const char* captions[2] = {"THEMES", "BACKGROUNDS"};
    for (int k = 0; k < 2; ++k) {
        Button* tab =
            Kit::MakeButton(k == 0 ? "ThemeTab" : "BGTab", content, k == 0 ? "Tab/Selected" : "Tab/Normal",
                            Kit::TopCenter, {k == 0 ? -235.0f : 235.0f, -200}, {440, 110}, true);
        Text* text =
            Kit::MakeText("Txt", tab->transform(), captions[k], 46, picker->_colorTxtTabs[size_t(k)]);
        picker->_imgTabs.push_back(tab->gameObject()->GetComponent<Image>());
        picker->_textTabs.push_back(text);
        (k == 0 ? picker->themeTab : picker->bgTab) = tab;
    }

    // The lists slide inside a window as wide as one of them.
    RectTransform* window = Kit::PlaceCentre(Kit::MakeRect("Lists", content), Kit::TopCenter, {0, -560},
                                             {SkinPickerBase<Picker>::kPageWidth, 600});
    window->gameObject()->AddComponent<RectMask2D>();
    const float page = SkinPickerBase<Picker>::kPageWidth;
    RectTransform* themes =
        Kit::Place(Kit::MakeRect("ThemeMove", window), Kit::TopCenter, {0, -40}, {page, 560});
    RectTransform* bgs =
        Kit::Place(Kit::MakeRect("BGMove", window), Kit::TopCenter, {page, -40}, {page, 560});
    picker->themeParent = picker->themeMove = themes;
    picker->bgParent = picker->bgMove = bgs;

    const int themeCount = ThemeCollection::GetThemeCount();
    for (int i = 0; i < themeCount; ++i)
        picker->themeItems.push_back(MakeCell(themes, i, "Theme" + std::to_string(i)));
    const int bgCount = ThemeCollection::GetBGCount();
    for (int i = 0; i < bgCount; ++i)
        picker->bgItems.push_back(MakeCell(bgs, i, "BG" + std::to_string(i)));

    RectTransform* frameRect = Kit::MakeRect("SelectedItem", themes);
    Kit::PlaceCentre(frameRect, Kit::Center, {0, 0}, {kCellSize + 24, kCellSize + 24});
    Kit::AddImage(frameRect, "SelectFrame", true);
    picker->selectedItem = frameRect;
}

}  // namespace

void BuildShopPopup(GameObject& root) {
    BuildCoinShop<ShopPopup>(root, false);
}

void BuildShopPopupGameplay(GameObject& root) {
    BuildCoinShop<ShopPopupGameplay>(root, true);
}

void BuildPurchasePopup(GameObject& root) {
    auto* popup = root.AddComponent<PurchasePopup>();
    Frame frame = MakeShopFrame(root, {820, 760}, "PURCHASE", true);
    popup->popupAnimatorController = frame.anim;
    RectTransform* content = frame.content;
    popup->closeBtn = MakeCloseButton(content);
    popup->titleTxt = Kit::MakePlacedText("QuestionTxt", content, "", 40, Kit::Ink(), Kit::TopCenter,
                                          {0, -230}, {760, 250}, false, true);
    Button* buy =
        Kit::MakeButton("BuyBtn", content, "Button/Green", Kit::BottomCenter, {0, 150}, {420, 170}, true);
    Kit::MakeImage("Coin", buy->transform(), "Coin", {0.0f, 0.5f}, {50, 4}, {92, 92});
    popup->coinTxt = Kit::MakePlacedText("CoinTxt", buy->transform(), "0", 70, Color::white(), {1.0f, 0.5f},
                                         {-50, 4}, {240, 110});
    popup->buyBtn = buy;
}

void BuildShopSkinPopup(GameObject& root) {
    BuildPicker<ShopSkinPopup>(root, false);
}

void BuildShopSkinPopupGameplay(GameObject& root) {
    BuildPicker<ShopSkinPopupGameplay>(root, true);
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
