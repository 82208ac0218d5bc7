// The daily reward's template: a shade, the panel with its title ribbon, seven day cells (days 1..4 on the
// first row; 5, 6 and a wide day 7 on the second), the collect button and the advertisement's double under
// them, and the close button in the panel's corner (the back key too).
#include <string>

#include "game/ui/DailyRewardPopup.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

constexpr Vector2 kPanelSize{940, 1180};
constexpr Vector2 kCellSize{200, 270};
constexpr float kCellGap = 24;

/// One day cell centred at `at` on the panel: glow, cell, day caption, coin picture and count, frame and
/// collected mark, each a child the cell shows or hides.
ItemDay* MakeDayCell(RectTransform* content, int day, Vector2 at, Vector2 size) {
    const std::string name = "Day" + std::to_string(day);
    RectTransform* cellT = Kit::PlaceCentre(Kit::MakeRect(name, content), Kit::TopCenter, at, size);
    auto* cell = cellT->gameObject()->AddComponent<ItemDay>();
    cell->_isDay7 = day == DailyRewardConfig::DayCount;

    Image* light =
        Kit::MakeImage("LightDay", cellT, "Daily/Light", Kit::Center, {0, 0}, {size.x + 90, size.y + 60});
    light->SetPreserveAspect(false);
    cell->_lightDay = light->gameObject();
    Kit::AddImage(Kit::Fill(Kit::MakeRect("Cell", cellT)), "Daily/Cell", true);
    cell->_dayTxt = Kit::MakePlacedText("DayTxt", cellT, "Day " + std::to_string(day), 38, Kit::Ink(),
                                        Kit::TopCenter, {0, -14}, {size.x - 20, 56});
    const bool pile = cell->_isDay7;
    Image* coin = Kit::MakeImage("CoinDay", cellT, pile ? "Daily/CoinPile" : "Coin", Kit::Center, {0, 6},
                                 pile ? Vector2{180, 140} : Vector2{110, 110});
    coin->SetPreserveAspect(true);
    cell->_coinDay = coin->gameObject();
    cell->_coinTxt = Kit::MakePlacedText("CoinTxt", cellT, "0", 44, Kit::Ink(), Kit::BottomCenter, {0, 12},
                                         {size.x - 20, 60});
    cell->_currentFrameDay =
        Kit::AddImage(Kit::Fill(Kit::MakeRect("CurrentFrameDay", cellT), -6), "Daily/Frame", true)
            ->gameObject();
    // The collected mark: the cell greyed under a tick.
    RectTransform* pass = Kit::Fill(Kit::MakeRect("PassDay", cellT));
    Image* shade = Kit::AddImage(pass, "Daily/Cell", true);
    shade->SetColor(Color(0.2f, 0.2f, 0.25f, 0.45f));
    Kit::MakeImage("Check", pass, "Daily/Check", Kit::Center, {0, 0}, {110, 110});
    cell->_passDay = pass->gameObject();
    return cell;
}

}  // namespace

void BuildDailyRewardPopup(GameObject& root) {
    auto* popup = root.AddComponent<DailyRewardPopup>();
    Transform* rootT = root.transform();
    RectTransform* content = Kit::MakePopupPanel(root, kPanelSize, "DAILY REWARD");

    // Days 1..4, then 5, 6 and the wide 7.
    const float step = kCellSize.x + kCellGap;
    const float row1 = -130 - kCellSize.y / 2, row2 = row1 - kCellSize.y - kCellGap;
    for (int day = 1; day <= 4; ++day)
        popup->ItemDays.push_back(MakeDayCell(content, day, {(float(day) - 2.5f) * step, row1}, kCellSize));
    for (int day = 5; day <= 6; ++day)
        popup->ItemDays.push_back(
            MakeDayCell(content, day, {(float(day - 4) - 2.5f) * step, row2}, kCellSize));
    popup->ItemDays.push_back(
        MakeDayCell(content, 7, {step, row2}, {2 * kCellSize.x + kCellGap, kCellSize.y}));

    Kit::MakePlacedText("InfoTxt", content, "Come back every day for more coins!", 40, Kit::Ink(),
                        Kit::TopCenter, {0, row2 - kCellSize.y / 2 - 40}, {820, 70}, false);

    popup->_collectButton = Kit::MakeCaptionButton("CollectBtn", content, "Button/Green", "COLLECT", 60,
                                                   Kit::BottomCenter, {-210, 130}, {380, 160});
    Button* x2 = Kit::MakeButton("CollectX2Btn", content, "Button/Blue", Kit::BottomCenter, {210, 130},
                                 {380, 160}, true);
    Kit::MakeImage("Ads", x2->transform(), "Button/Ads", {0.0f, 0.5f}, {28, 4}, {100, 100});
    Kit::MakePlacedText("X2Txt", x2->transform(), "x2", 72, Color::white(), {1.0f, 0.5f}, {-50, 4},
                        {200, 110});
    popup->_collectX2Button = x2;
    popup->_closeButton = Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", content, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));

    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);
    popup->_popupAnimatorController = AddPopupAnimator(root, content, blocker);
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
