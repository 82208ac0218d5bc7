// The two popups of the booster buttons, both opened with one argument, the BoosterType:
// BuyBoosterPopup sells one booster for coins or for a rewarded advertisement and applies it at once;
// TutBoosterPopup explains a booster the first time it is chosen and applies it when confirmed. Both open
// and close with the shared popup clips. Main thread only.
//
//   canvas->Push(eUIName::BuyBoosterPopup, {BoosterType::Remove});
#pragma once

#include <string>
#include <vector>

#include "core/enums/BoosterType.h"
#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

/// What the two booster popups share: the booster shown, its picture and description, the close button
/// and the popup clips.
class BoosterPopupBase : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
public:
    using BoosterType = LoomkitSample::Scripts::UI::ResourcesItems::BoosterType;
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    BoosterType boosterType = BoosterType::Bomb;
    Ref<Button> closeBtn;
    Ref<Text> tutTxt;
    Ref<Image> iconBooster;
    /// Indexed by BoosterType: four entries.
    std::vector<SpritePtr> tutSprites;
    std::vector<std::string> tutTxts;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// args[0] is the BoosterType (a missing or unreadable one logs an error and shows the bomb); shows
    /// its picture and description.
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// Plays the closing clip; its end closes the popup.
    void CloseClick();
    /// The end of the closing clip: closes the popup.
    void EventEndAnimClose();

protected:
    /// Binds the close button and the end of the closing clip.
    void Awake() override;
    /// Plays the opening clip.
    void OnEnable() override;
};

class BuyBoosterPopup : public BoosterPopupBase {
    ORCHARD_TYPE(BuyBoosterPopup, "LoomkitSample.GamePlay.UI.BuyBoosterPopup")
public:
    // Set by the popup's template.
    Ref<Button> buyCoinBtn, buyAdsBtn;
    Ref<Text> coinTxt;

    /// Also shows the coin price.
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// Too few coins: opens the coin shop and stays open. Otherwise spends the price and applies the booster.
    /// A booster that cannot act on the box as it is now shows its toast, and nothing is spent.
    void BuysCoinClick();
    /// Asks for a rewarded advertisement; the booster is applied only when the reward was earned (and not
    /// asked for when the booster cannot act now).
    void BuysAdsClick();
    /// Applies one booster of the popup's type, then closes the popup at once; when it cannot act on the
    /// box as it is now, shows its toast instead and stays open.
    void BuyBooster();

    /// The coin price of one booster (the game constants' value; 5 without them).
    static int Price();

protected:
    void Awake() override;
};

class TutBoosterPopup : public BoosterPopupBase {
    ORCHARD_TYPE(TutBoosterPopup, "LoomkitSample.GamePlay.UI.TutBoosterPopup")
public:
    // Set by the popup's template.
    Ref<Button> gotItBtn;

    /// The confirm button: applies the explained booster, then closes the popup at once. With none of it
    /// owned it offers to buy one instead (nothing is spent below zero); when it cannot act on the box as
    /// it is now, it shows the booster's toast and spends nothing.
    void UseBooster();

protected:
    void Awake() override;
};

}  // namespace LoomkitSample::GamePlay::UI
