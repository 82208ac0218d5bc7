// The templates of the two in-game pauses: the take-a-break popup (the alarm clock and the seconds left
// before the advertisement) and the new-fruit announcement (the fruit over a sunburst, its name and the two
// claim buttons). Both have the game popups' frame: a shade ("Dim"), the content panel ("Content") with its
// title ribbon and a click blocker, driven by the shared popup clips. Neither has a close button: the
// break ends by itself and the announcement by a claim.
#include <string>

#include "game/ui/PopupAnimation.h"
#include "game/ui/TakeABreakPopup.h"
#include "game/ui/UnlockCharacterPopup.h"
#include "game/ui/templates/ScreenKit.h"
#include "game/ui/templates/ScreenTemplates.h"

namespace LoomkitSample::GamePlay::UI::Templates {

namespace {

using Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

/// The shade, the content panel of `size` with its title, the blocker and the animator; returns the
/// panel, and the driver through `anim`.
RectTransform* MakePauseFrame(GameObject& root, Vector2 size, const std::string& title,
                              PopupAnimatorController*& anim) {
    RectTransform* content = Kit::MakePopupPanel(root, size, title);
    GameObject* blocker = Kit::MakeBlocker("BlockClick", root.transform());
    anim = AddPopupAnimator(root, content, blocker);
    return content;
}

/// A claim button: its face, a coin at the left, the amount at the right (and the advertisement mark
/// before the coin when `ads`); returns the button and the amount's text through `amount`.
Button* MakeClaimButton(const std::string& name, Transform* parent, bool ads, Vector2 position, Text*& amount) {
    Button* button = Kit::MakeButton(name, parent, ads ? "Button/Blue" : "Button/Green", Kit::BottomCenter,
                                     position, {340, 160}, true);
    Transform* t = button->transform();
    float x = 30;
    if (ads) {
        Kit::MakeImage("Ads", t, "Button/Ads", {0.0f, 0.5f}, {18, 4}, {92, 92});
        x = 112;
    }
    Kit::MakeImage("Coin", t, "Coin", {0.0f, 0.5f}, {x, 4}, {80, 80});
    amount = Kit::MakePlacedText("AmountTxt", t, "0", 66, Color::white(), {1.0f, 0.5f}, {-30, 4},
                                 {ads ? 110.0f : 170.0f, 100});
    return button;
}

}  // namespace

void BuildTakeBreakPopup(GameObject& root) {
    auto* popup = root.AddComponent<TakeABreakPopup>();
    PopupAnimatorController* anim = nullptr;
    RectTransform* content = MakePauseFrame(root, {820, 900}, "TAKE A BREAK", anim);
    popup->popupAnimatorController = anim;

    Image* clock = Kit::MakeImage("Clock", content, "Break/Clock", Kit::TopCenter, {0, -120}, {300, 300});
    clock->SetPreserveAspect(true);
    // The seconds in a round badge under the clock.
    RectTransform* badge =
        Kit::PlaceCentre(Kit::MakeRect("Count", content), Kit::TopCenter, {0, -560}, {200, 200});
    Kit::AddImage(badge, "Panel/Count", true);
    popup->timeCountDown = Kit::MakeText("TimeCountDown", badge, "5", 120, Color::white());
    Kit::MakePlacedText("InfoTxt", content, "A short advertisement is coming. Stretch, breathe, then play on!", 42,
                        Kit::Ink(), Kit::BottomCenter, {0, 70}, {680, 150}, false, true);
}

void BuildUnlockCharacterPopup(GameObject& root) {
    auto* popup = root.AddComponent<UnlockCharacterPopup>();
    PopupAnimatorController* anim = nullptr;
    RectTransform* content = MakePauseFrame(root, {860, 1120}, "NEW FRUIT!", anim);
    popup->popupAnimatorController = anim;

    // The fruit over its sunburst.
    RectTransform* stage =
        Kit::PlaceCentre(Kit::MakeRect("Stage", content), Kit::TopCenter, {0, -400}, {440, 440});
    Kit::AddImage(stage, "NewFruit/Burst");
    Image* icon = Kit::MakeImage("IconFruit", stage, "Fruit/0/7", Kit::Center, {0, 0}, {300, 300});
    icon->SetPreserveAspect(true);
    popup->iconFruit = icon;
    popup->nameCharacterTxt = Kit::MakePlacedText("NameCharacterTxt", content, "", 70, Kit::Ink(), Kit::TopCenter,
                                                  {0, -640}, {760, 110});

    Text* claimAmount = nullptr;
    Text* adsAmount = nullptr;
    popup->claimButton = MakeClaimButton("ClaimBtn", content, false, {-190, 140}, claimAmount);
    popup->claimAdsButton = MakeClaimButton("ClaimAdsBtn", content, true, {190, 140}, adsAmount);
    popup->claimTxt = claimAmount;
    popup->claimAdsTxt = adsAmount;
}

}  // namespace LoomkitSample::GamePlay::UI::Templates
