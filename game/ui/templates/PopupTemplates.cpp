// The templates of the game's popups. Each has the same frame: a shade over the screen ("Dim"), the
// content panel ("Content") with its title ribbon, and a click blocker on top, driven by the shared popup
// clips. A popup's close button also answers the back key.
#include <string>
#include <vector>

#include "game/ui/BoosterPopups.h"
#include "game/ui/LosePopup.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/RevivePopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"
#include "platform/render/Sprite.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

// Neither pointer is owned here. A builder hangs its widgets under `content` and hands `anim` to
// the popup's `popupAnimatorController`.
struct PopupFrame {
    RectTransform* content = nullptr;
    PopupAnimatorController* anim = nullptr;
};

/// The shade, the content panel of `size` with its title, the blocker and the animator.
PopupFrame MakeFrame(GameObject& root, Vector2 size, const std::string& title) {
    // The panel is made before the blocker, so the blocker is the later sibling under the root and
    // lies over the panel's buttons once it is active. In the other order the panel would cover it
    // and its buttons would still take taps.
    RectTransform* content = Kit::MakePopupPanel(root, size, title);
    GameObject* blocker = Kit::MakeBlocker("BlockClick", root.transform());
    return {content, AddPopupAnimator(root, content, blocker)};
}

/// The four booster pictures and descriptions, indexed by BoosterType.
void FillBoosterContents(BoosterPopupBase& popup) {
    // `tutSprites` and `tutTxts` are parallel lists: entry 0 pairs the bomb picture with the
    // bomb's text. Reorder or extend both together, or a booster shows another one's description.
    popup.tutSprites = {SpriteRegistry::Find("Booster/Bomb"), SpriteRegistry::Find("Booster/Shake"),
                        SpriteRegistry::Find("Booster/Remove"), SpriteRegistry::Find("Booster/Upgrade")};
    popup.tutTxts = {
        "Tap a fruit to blow it out of the box.",
        "Shake the box to shuffle the fruits.",
        "Clear every small fruit out of the box.",
        "Tap a fruit to turn it into the next one.",
    };
}

/// The booster picture in its cell and the description under it; returns the picture.
Image* MakeBoosterShowcase(BoosterPopupBase& popup, RectTransform* content) {
    // Offsets count down from the panel's top edge, so panels of different heights can share this
    // layout. The cell spans 115 to 385 below that edge, and the description, placed by its top,
    // spans 430 to 580.
    RectTransform* cell =
        Kit::PlaceCentre(Kit::MakeRect("IconCell", content), Kit::TopCenter, {0, -250}, {270, 270});
    Kit::AddImage(cell, "Panel/Cell", true);
    // The bomb is just the picture the cell is built with, and the description starts blank. The
    // popup gets both widgets, to be filled from its lists.
    Image* icon = Kit::MakeImage("IconBooster", cell, "Booster/Bomb", Kit::Center, {0, 0}, {200, 200});
    // Fits art that isn't square into the 200 x 200 area without stretching it.
    icon->SetPreserveAspect(true);
    popup.iconBooster = icon;
    popup.tutTxt = Kit::MakePlacedText("TutTxt", content, "", 44, Kit::Ink(), Kit::TopCenter, {0, -430},
                                       {680, 150}, false, true);
    // The centre is 40 in from the corner and half the width is 56, so the button overhangs the
    // panel by 16 on both sides.
    popup.closeBtn = Kit::AddBackKey(
        Kit::MakeButton("CloseBtn", content, "Button/Close", Kit::TopRight, {-40, -40}, {112, 112}));
    FillBoosterContents(popup);
    return icon;
}

}  // namespace

// The buttons are handed over through the popup's fields, and no click listener is added here. At
// 340 wide and centred on -190 and 190 they span -360 to -20 and 20 to 360, which leaves a gap of
// 40 and side margins of 50 in the 820 panel.
void BuildBuyBoosterPopup(GameObject& root) {
    auto* popup = root.AddComponent<BuyBoosterPopup>();
    PopupFrame frame = MakeFrame(root, {820, 960}, "GET A BOOSTER");
    popup->popupAnimatorController = frame.anim;
    MakeBoosterShowcase(*popup, frame.content);

    Button* coin = Kit::MakeButton("BuyCoinBtn", frame.content, "Button/Green", Kit::BottomCenter,
                                   {-190, 140}, {340, 160}, true);
    // The anchor is also the pivot here, so the offset is a margin from the button's edge. The
    // coin covers 34 to 120 from the left, and the price, set 40 in from the right and 170 wide,
    // covers 130 to 300. A wider picture or text would make them overlap.
    Kit::MakeImage("Coin", coin->transform(), "Coin", {0.0f, 0.5f}, {34, 4}, {86, 86});
    popup->coinTxt = Kit::MakePlacedText("CoinTxt", coin->transform(), "5", 68, Color::white(), {1.0f, 0.5f},
                                         {-40, 4}, {170, 100});
    popup->buyCoinBtn = coin;

    Button* ads = Kit::MakeButton("BuyAdsBtn", frame.content, "Button/Blue", Kit::BottomCenter, {190, 140},
                                  {340, 160}, true);
    Kit::MakeImage("Ads", ads->transform(), "Button/Ads", {0.0f, 0.5f}, {26, 4}, {100, 100});
    Kit::MakePlacedText("FreeTxt", ads->transform(), "FREE", 58, Color::white(), {1.0f, 0.5f}, {-30, 4},
                        {180, 100});
    popup->buyAdsBtn = ads;
}

// The showcase ends 580 below the top, which is 320 above the bottom of this 900 panel. The button
// reaches up to 220, so 100 stays free between them; a shorter panel eats into that gap first.
void BuildTutBoosterPopup(GameObject& root) {
    auto* popup = root.AddComponent<TutBoosterPopup>();
    PopupFrame frame = MakeFrame(root, {820, 900}, "NEW BOOSTER!");
    popup->popupAnimatorController = frame.anim;
    MakeBoosterShowcase(*popup, frame.content);
    popup->gotItBtn = Kit::MakeCaptionButton("GotItBtn", frame.content, "Button/Green", "USE IT", 66,
                                             Kit::BottomCenter, {0, 140}, {440, 160});
}

void BuildRevivePopup(GameObject& root) {
    auto* popup = root.AddComponent<RevivePopup>();
    PopupFrame frame = MakeFrame(root, {820, 1040}, "CONTINUE?");
    popup->popupAnimatorController = frame.anim;
    RectTransform* content = frame.content;

    // The countdown: a disc that empties clockwise from the top, the seconds over it.
    RectTransform* timer =
        Kit::PlaceCentre(Kit::MakeRect("Timer", content), Kit::TopCenter, {0, -300}, {320, 320});
    // The same disc is drawn twice. This faint copy stays whole, so the emptied part of the
    // countdown still shows as a track.
    Image* track = Kit::AddImage(timer, "Panel/Count");
    track->SetColor(Color(0.35f, 0.3f, 0.3f, 0.35f));
    Image* fill = Kit::MakeImage("TimeCount", timer, "Panel/Count", Kit::Center, {0, 0}, {320, 320});
    // The radial settings take effect only for the Filled type; a plain image would be drawn whole
    // whatever its fill amount.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillClockwise(true);
    popup->timeCountImg = fill;
    popup->timeTxt = Kit::MakeText("TimeTxt", timer, "5", 140, Color::white());

    Kit::MakePlacedText("InfoTxt", content, "Watch a video to clear the top of the box and keep playing!", 42,
                        Kit::Ink(), Kit::TopCenter, {0, -530}, {680, 150}, false, true);

    Button* revive = Kit::MakeButton("ContinueBtn", content, "Button/Green", Kit::BottomCenter, {0, 250},
                                     {540, 170}, true);
    Kit::MakeImage("Ads", revive->transform(), "Button/Ads", {0.0f, 0.5f}, {34, 4}, {104, 104});
    Kit::MakePlacedText("ReviveTxt", revive->transform(), "REVIVE", 68, Color::white(), {1.0f, 0.5f},
                        {-40, 4}, {330, 110});
    popup->continueBtn = revive;

    // "No, thanks": a plain text that declines.
    RectTransform* no =
        Kit::PlaceCentre(Kit::MakeRect("CloseBtn", content), Kit::BottomCenter, {0, 92}, {420, 90});
    // The label doesn't take the pointer, so this fully transparent image is the tap area of the
    // text button. Without it, taps on the words would not reach the button.
    Image* hit = Kit::AddImage(no, "", false, true);
    hit->SetColor(Color(0, 0, 0, 0));
    Kit::MakeText("CloseTxt", no, "No, thanks", 44, Kit::Ink(), false);
    auto* decline = no->gameObject()->AddComponent<Button>();
    // Built by hand instead of through MakeButton, so it has no ButtonScaler either: a press
    // changes nothing in its look.
    decline->SetTransition(Selectable::Transition::None);
    popup->closeBtn = Kit::AddBackKey(decline);
}

// There is no close button and no AddBackKey call in this popup; the buttons it offers are home
// and replay.
void BuildLosePopup(GameObject& root) {
    auto* popup = root.AddComponent<LosePopup>();
    PopupFrame frame = MakeFrame(root, {860, 1000}, "GAME OVER");
    popup->popupAnimatorController = frame.anim;
    RectTransform* content = frame.content;

    // The selected background as a card on the left, the score on the right.
    RectTransform* card =
        Kit::PlaceCentre(Kit::MakeRect("Card", content), Kit::TopLeft, {230, -400}, {300, 520});
    Kit::AddImage(card, "Panel/Cell", true);
    // 270 x 480 has the 9:16 shape of the 1080 x 1920 reference screen and leaves a border of 15
    // at the sides and 20 above and below inside the card.
    Image* bg = Kit::MakeImage("Bg", card, "Background/0", Kit::Center, {0, 0}, {270, 480});
    bg->SetPreserveAspect(true);
    popup->bg = bg;
    // Placed by the right edge: 40 in and 400 wide, the score column starts at 420 in the 860
    // panel, and the card ends at 380.
    Kit::MakePlacedText("ScoreLabel", content, "SCORE", 54, Kit::Ink(), Kit::TopRight, {-40, -250},
                        {400, 80});
    popup->score = Kit::MakePlacedText("ScoreTxt", content, "0", 112, Kit::Ink(), Kit::TopRight, {-40, -340},
                                       {400, 150});

    // Home spans -330 to -170 and replay -130 to 330, so the uneven pair is still centred in the
    // panel. Changing one width means moving both centres.
    popup->homeBtn =
        Kit::MakeButton("HomeBtn", content, "Button/Home", Kit::BottomCenter, {-250, 150}, {160, 160});
    Button* replay = Kit::MakeButton("ReplayBtn", content, "Button/Green", Kit::BottomCenter, {100, 150},
                                     {460, 170}, true);
    Kit::MakeImage("Replay", replay->transform(), "Button/Replay", {0.0f, 0.5f}, {30, 4}, {104, 104});
    Kit::MakePlacedText("ReplayTxt", replay->transform(), "REPLAY", 64, Color::white(), {1.0f, 0.5f},
                        {-36, 4}, {290, 110});
    popup->replayButton = replay;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
