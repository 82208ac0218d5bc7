// The home screen's template: the background over the whole screen, the title with a few of the fruits,
// the best score, the big play button with "continue" under it, and the daily-reward and settings buttons
// in the top corners.
#include <array>
#include <string>

#include "game/art/GameArt.h"
#include "game/ui/HomeMenuBase.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::GamePlay::UI::Templates {

void BuildHomeMenu(GameObject& root) {
    Transform* rootT = root.transform();
    Kit::Fill(RectTransform::Of(&root));

    // The picture covers the board while home shows (and stops the pointer from reaching it).
    RectTransform* bgRect = Kit::Fill(Kit::MakeRect("Background", rootT));
    Image* bg = Kit::AddImage(bgRect, "Background/0", false, true);

    RectTransform* movePart = Kit::Fill(Kit::MakeRect("MovePart", rootT));
    Transform* partT = movePart;

    // Title.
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
                                      Kit::Center, {x, 130}, {size, size});
        fruit->rectTransform()->SetPivot({0.5f, 0.0f});
        fruit->rectTransform()->SetAnchoredPosition({x, 130});
        fruit->SetPreserveAspect(true);
        x += 180;
    }

    // Best score.
    RectTransform* best = Kit::PlaceCentre(Kit::MakeRect("Best", partT), Kit::Center, {0, 40}, {480, 100});
    Kit::AddImage(best, "Panel/Bar", true);
    Kit::MakeImage("Star", best, "Icon/Star", {0.0f, 0.5f}, {24, 0}, {64, 64});
    Kit::MakePlacedText("BestTxt", best, "BEST", 38, Kit::Cream(), {0.0f, 0.5f}, {100, 0}, {120, 60});
    Text* bestTxt =
        Kit::MakePlacedText("HighScoreTxt", best, "0", 54, Color::white(), {1.0f, 0.5f}, {-30, 0}, {240, 80});
    bestTxt->SetAlignment(TextAnchor::MiddleRight);

    // Play and continue.
    Button* play = Kit::MakeCaptionButton("PlayBtn", partT, "Button/Green", "PLAY", 96, Kit::Center,
                                          {0, -160}, {600, 210});
    Button* cont = Kit::MakeCaptionButton("ContinueBtn", partT, "Button/Blue", "CONTINUE", 66, Kit::Center,
                                          {0, -390}, {600, 170});
    cont->gameObject()->SetActive(false);

    // Daily reward (top left) and settings (top right).
    Button* daily = Kit::MakeButton("DailyRewardBtn", partT, "Button/Orange", Kit::TopLeft, {110, -120},
                                    {136, 136}, true);
    Kit::MakeImage("Icon", daily->transform(), "Icon/Star", Kit::Center, {0, 4}, {84, 84});
    Kit::MakePlacedText("DailyTxt", partT, "DAILY", 32, Color::white(), Kit::TopLeft, {42, -196}, {136, 44});
    Button* settings =
        Kit::MakeButton("SettingBtn", partT, "Button/Settings", Kit::TopRight, {-110, -120}, {136, 136});

    GameObject* blocker = Kit::MakeBlocker("BlockClick", rootT);

    auto* home = root.AddComponent<HomeMenuBase>();
    home->_bg = bg;
    home->_bgDefault = bg->sprite();
    home->_movePart = movePart;
    home->_highScoreTxt = bestTxt;
    home->_playBtn = play;
    home->_continueBtn = cont;
    home->_dailyRewardBtn = daily;
    home->_settingBtn = settings;
    home->blockClickObj = blocker;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
