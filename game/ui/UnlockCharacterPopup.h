// The new-fruit announcement: the board opens it with a fruit id reached for the first time in a game,
// showing the fruit's name and picture in the selected theme. Its claim pays the new-fruit coins after an
// interstitial advertisement, its advertisement claim twice as many after an earned rewarded one (the
// plain amount when the reward was not earned); the coins fly to the counter, and when they have landed
// the popup closes and the board's next queued announcement may come. One claim per opening. Opens and
// closes with the shared popup clips. Main thread only.
//
//   canvas->Push(eUIName::UnlockCharacter, {7});   // the fruit id
#pragma once

#include <cstdint>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class UnlockCharacterPopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(UnlockCharacterPopup, "LoomkitSample.GamePlay.UI.UnlockCharacterPopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> claimButton, claimAdsButton;
    Ref<Image> iconFruit;
    Ref<Text> claimAdsTxt, claimTxt, nameCharacterTxt;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// The fruit shown when an opening names none (or not as a number 1..12).
    static constexpr int32_t kDefaultFruit = 7;

    /// args[0] is the fruit id (a missing, mistyped or unknown one is logged and fruit 7 is shown). Shows
    /// the two amounts, the fruit's name and its picture in the selected theme.
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// Asks for an interstitial; whatever it did, the new-fruit coins fly from the claim button.
    void ClaimButton();
    /// Asks for a rewarded advertisement; twice the new-fruit coins fly from its button when the reward was
    /// earned, the plain amount when not.
    void ClaimAdsButton();
    /// The end of the closing clip: the popup closes.
    void EventEndAnimClose();

    /// The fruit of this opening.
    int32_t IdFruit() const { return _idFruit; }
    /// Whether this opening's claim was taken (its advertisement or its coins are on their way).
    bool IsClaimed() const { return _claimed; }
    /// The new-fruit coins: the game constants' value, 5 without them; a negative one (logged) pays 0.
    static int32_t CoinUnlock();

protected:
    /// Binds the end of the closing clip.
    void Awake() override;
    /// Binds the two claim buttons (once per object life).
    void Start() override;
    /// Plays the opening clip; a new opening may be claimed again.
    void OnEnable() override;

private:
    /// The coins of a claim fly from `from`; when they have landed the popup closes and the board may
    /// announce its next fruit.
    void Pay(int32_t coins, RectTransform* from);
    /// The flight of this opening has ended.
    void EndClaim(uint32_t opening);

    int32_t _idFruit = kDefaultFruit;
    bool _claimed = false;
    bool _ended = false;
    uint32_t _opening = 0;
};

}  // namespace LoomkitSample::GamePlay::UI
