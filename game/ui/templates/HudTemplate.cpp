// The in-game HUD's template. The box fills the middle of the screen (canvas y ~ 456 .. 1540 on the
// reference screen), so the controls keep to the top band (score, best score, next fruit, pause, theme)
// and the bottom band (the booster buttons, or the booster bar while one is armed). The background picture
// sits on its own canvas sorted behind the box.
#include <array>
#include <string>

#include "core/enums/BoosterType.h"
#include "framework/canvas/SafeArea.h"
#include "game/ui/BoosterUI.h"
#include "services/canvas/CanvasDetechBanner.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/ui/Canvas.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using Loomkit::UI::Scripts::CanvasPopup::SafeArea;
using LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;

/// The background's place among the world's sprites: behind the box (-20), over the scene's own
/// background (-100).
constexpr int kBackgroundOrder = -99;

/// The bottom band's centre line and the booster buttons' size and spacing.
constexpr float kBottomBandY = 230;
/// Canvas units a bottom banner takes (a 50 dp banner on the reference screen, with a margin).
constexpr float kBannerClearance = 150;
constexpr float kBoosterSize = 184;
constexpr float kBoosterSpacing = 250;

struct BoosterLook {
    BoosterType type;
    const char* name;
    const char* sprite;
};
constexpr std::array<BoosterLook, 4> kBoosters{{
    {BoosterType::Bomb, "Bomb", "Booster/Bomb"},
    {BoosterType::Skake, "Shake", "Booster/Shake"},
    {BoosterType::Remove, "Remove", "Booster/Remove"},
    {BoosterType::Upgrade, "Upgrade", "Booster/Upgrade"},
}};

/// One booster button: its panel, its icon, the count badge and the plus mark at its upper-right corner.
BoosterUI* MakeBoosterButton(Transform* parent, const BoosterLook& look, float x) {
    Button* button =
        Kit::MakeButton("Booster" + std::string(look.name), parent, "Panel/Booster", Kit::BottomCenter,
                        {x, kBottomBandY}, {kBoosterSize, kBoosterSize}, true);
    Transform* t = button->transform();
    Kit::MakeImage("Icon", t, look.sprite, Kit::Center, {0, 0}, {136, 136});

    RectTransform* count = Kit::Place(Kit::MakeRect("Count", t), Kit::TopRight, {14, 14}, {68, 68});
    Kit::AddImage(count, "Panel/Count", true);
    Text* countTxt = Kit::MakeText("CountTxt", count, "0", 34, Color::white());

    RectTransform* plus = Kit::Place(Kit::MakeRect("Plus", t), Kit::TopRight, {14, 14}, {68, 68});
    Kit::AddImage(plus, "Icon/Plus");

    auto* booster = button->gameObject()->AddComponent<BoosterUI>();
    booster->boosterType = look.type;
    booster->selectBtn = button;
    booster->count = count->gameObject();
    booster->countTxt = countTxt;
    booster->plus = plus->gameObject();
    return booster;
}

}  // namespace

void BuildGameplayMenu(GameObject& root) {
    BuildGameplayMenuOn(root, *root.AddComponent<GameplayMenu>());
}

void BuildGameplayMenuOn(GameObject& root, GameplayMenu& menu) {
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));

    // The game background, drawn behind the box on a canvas of its own.
    RectTransform* bgRect = Kit::Fill(Kit::MakeRect("Background", rootT));
    auto* bgCanvas = bgRect->gameObject()->AddComponent<Canvas>();
    bgCanvas->SetOverrideSorting(true);
    bgCanvas->SetSortingLayerName("Default");
    bgCanvas->SetSortingOrder(kBackgroundOrder);
    Image* bg = Kit::AddImage(bgRect, "Background/0");

    RectTransform* safe = Kit::Fill(Kit::MakeRect("SafeArea", rootT));
    safe->gameObject()->AddComponent<SafeArea>();
    Transform* safeT = safe;

    // Score and best score, top centre.
    // Centred pivot: the coins of a big merge fly to the score's local position.
    RectTransform* score =
        Kit::PlaceCentre(Kit::MakeRect("Score", safeT), Kit::TopCenter, {0, -124}, {400, 136});
    Kit::AddImage(score, "Panel/Title", true);
    Text* scoreTxt = Kit::MakeText("ScoreTxt", score, "0", 78, Color::white());
    scoreTxt->rectTransform()->SetOffsetMin({20, 14});

    RectTransform* best = Kit::Place(Kit::MakeRect("Best", safeT), Kit::TopCenter, {0, -204}, {300, 68});
    Kit::AddImage(best, "Panel/Bar", true);
    Kit::MakeImage("Star", best, "Icon/Star", {0.0f, 0.5f}, {14, 0}, {52, 52});
    Text* bestTxt = Kit::MakeText("HighScoreTxt", best, "0", 38, Color::white());
    bestTxt->rectTransform()->SetOffsetMin({60, 0});

    // The currency bar under pause and theme, beside the best score: above the band where a tap drops the
    // fruit (outside the controls, so coins land on it while a booster is armed too).
    BuildCurrencyBar(safeT, Kit::TopLeft, {36 + kCurrencyBarSize.x / 2, -236});

    // The next fruit, top right.
    RectTransform* next = Kit::Place(Kit::MakeRect("Next", safeT), Kit::TopRight, {-36, -50}, {176, 206});
    Kit::AddImage(next, "Panel/Cell", true);
    Kit::MakePlacedText("NextTxt", next, "NEXT", 30, Kit::Ink(), Kit::TopCenter, {0, -10}, {160, 40});
    Image* nextImg = Kit::MakeImage("NextFruit", next, "", Kit::Center, {0, -18}, {118, 118});
    nextImg->SetPreserveAspect(true);

    // The normal controls: pause and theme, top left; the booster buttons along the bottom.
    RectTransform* controls = Kit::Fill(Kit::MakeRect("Controls", safeT));
    Button* pause =
        Kit::MakeButton("PauseBtn", controls, "Button/Pause", Kit::TopLeft, {100, -120}, {128, 128});
    Button* theme =
        Kit::MakeButton("ThemeBtn", controls, "Button/Skin", Kit::TopLeft, {252, -120}, {128, 128});
    for (size_t i = 0; i < kBoosters.size(); ++i)
        MakeBoosterButton(controls, kBoosters[i], (float(i) - 1.5f) * kBoosterSpacing);

    // The booster bar: the hint and the close button, in place of the booster buttons.
    RectTransform* bar = Kit::MakeRect("BoosterBar", safeT);
    bar->SetAnchorMin({0, 0});
    bar->SetAnchorMax({1, 0});
    bar->SetPivot({0.5f, 0.5f});
    bar->SetSizeDelta({-80, 176});
    bar->SetAnchoredPosition({0, kBottomBandY});
    Kit::AddImage(bar, "Panel/Bar", true, true);
    Text* hint =
        Kit::MakeText("HintTxt", bar, "Tap to remove a Fruit from the Box", 42, Color::white(), true, true);
    hint->rectTransform()->SetOffsetMin({40, 10});
    hint->rectTransform()->SetOffsetMax({-180, -10});
    Button* close =
        Kit::MakeButton("CloseBoosterBtn", bar, "Button/Close", {1.0f, 0.5f}, {-88, 0}, {128, 128});
    bar->gameObject()->SetActive(false);

    // Out of a bottom banner's way: the booster buttons' band is inset and the booster bar raised by the
    // banner's height while one is shown.
    auto* controlsClear = controls->gameObject()->AddComponent<Loomkit::APIs::Scripts::CanvasDetechBanner>();
    controlsClear->bottom = kBannerClearance;
    auto* barClear = bar->gameObject()->AddComponent<Loomkit::APIs::Scripts::CanvasDetechBanner>();
    barClear->useForAnchor = true;
    barClear->anchorPosNormal = {0, kBottomBandY};
    barClear->anchorPosBanner = {0, kBottomBandY + kBannerClearance};

    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);

    menu._bg = bg;
    menu.safeRect = safe;
    menu.score = score;
    menu._currentScoreTxt = scoreTxt;
    menu._highScoreTxt = bestTxt;
    menu._nextFruitImg = nextImg;
    menu.safeObj = controls->gameObject();
    menu._pauseBtn = pause;
    menu._shopSkinBtn = theme;
    menu.boosterObj = bar->gameObject();
    menu.tutBoosterText = hint;
    menu._closeBoosterBtn = close;
    menu.blockClickObj = blocker;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
