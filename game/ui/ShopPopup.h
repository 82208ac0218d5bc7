// The coin shop and the coin-spend confirmation.
//
// The coin shop gives CoinFreeAds coins (2) for each rewarded advertisement watched to the end; the coins
// fly from the shop to the coin counter and the shop stays open. It exists twice with the same behaviour:
// ShopPopup, a page of the home screen (its template has no close button and no shade), and
// ShopPopupGameplay, the popup the currency bar and the booster popup open in a game. PurchasePopup asks
// before spending a number of coins (args: the item kind, the price); it refuses a price above the balance
// and spends once, however often its button is tapped. Single-instance screens. Main thread only.
//
//   canvas->Push(eUIName::ShopPopupGameplay);
//   canvas->Push(eUIName::PurchasePopup, {int32_t(0), int32_t(30)});   // spend 30 coins
#pragma once

#include <cstdint>
#include <string>

#include "framework/canvas/PopupAnimatorController.h"
#include "framework/canvas/SingletonUI.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

/// The coin shop's behaviour, shared by the home page and the in-game popup (T is the concrete screen).
template <class T>
class CoinShopBase : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<T> {
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the screen's template (closeBtn and popupAnimatorController may be left unset: the home page).
    Ref<Button> closeBtn, freeCoinBtn;
    Ref<Text> coinTxt;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// Asks for a rewarded advertisement (location shop); when it is earned, CoinFreeAds coins are granted
    /// and fly from the shop to the coin counter. A tap while an advertisement is asked for does nothing.
    void FreeCoinClick();
    /// Plays the closing clip (closes at once without one); its end closes the screen.
    void CloseClick();
    /// The end of the closing clip: closes the screen.
    void EventEndAnimClose();

    /// The coins one advertisement gives (the game constants' value; 2 without them).
    static int FreeCoins();
    /// True from a free-coin tap until its advertisement answers.
    bool IsWaitingForAds() const { return _waitingAds; }

protected:
    /// Registers the single instance and binds the buttons and the end of the closing clip.
    void Awake() override;
    /// Plays the opening clip and shows the coins one advertisement gives.
    void OnEnable() override;

private:
    bool _waitingAds = false;
};

/// The coin shop as a page of the home screen.
class ShopPopup : public CoinShopBase<ShopPopup> {
    ORCHARD_TYPE(ShopPopup, "LoomkitSample.GamePlay.UI.ShopPopup")
};

/// The coin shop as a popup in a game.
class ShopPopupGameplay : public CoinShopBase<ShopPopupGameplay> {
    ORCHARD_TYPE(ShopPopupGameplay, "LoomkitSample.GamePlay.UI.ShopPopupGameplay")
};

/// Asks before spending coins on an item. The item itself is its opener's to grant.
class PurchasePopup : public Loomkit::UI::Scripts::CanvasPopup::SingletonUI<PurchasePopup> {
    ORCHARD_TYPE(PurchasePopup, "LoomkitSample.GamePlay.UI.PurchasePopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> closeBtn, buyBtn;
    Ref<Text> coinTxt, titleTxt;
    Ref<PopupAnimatorController> popupAnimatorController;
    /// The item kind (args[0]); kept, not used.
    int32_t skinType = 0;
    /// The price (args[1]).
    int32_t coinUnlock = 0;

    /// args[0] the item kind, args[1] the price (whole numbers). A missing, mistyped or negative price logs
    /// an error and reads as 0, which the buy button refuses. Shows the question and the price.
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// Spends the price once (the counter lowered at once), plays the reward sound and closes. A price
    /// above the balance, a price of 0 or a second tap spends nothing.
    void BuyClick();
    /// Plays the closing clip; its end closes the popup.
    void CloseClick();
    /// The end of the closing clip: closes the popup.
    void EventEndAnimClose();

    /// True once this opening has spent its price.
    bool HasBought() const { return _bought; }
    /// The question for `price` coins.
    static std::string TitleFor(int price);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool _bought = false;
};

}  // namespace LoomkitSample::GamePlay::UI
