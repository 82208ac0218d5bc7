// The builders of the game's screen templates: each fills a screen's root (a rectangle under its layer's
// root) with the screen's objects and its component, its fields set. RegisterGameScreens registers them.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace LoomkitSample::GamePlay::UI {
class GameplayMenu;
}
namespace LoomkitSample::UIFeature::BasicPopup::Scripts {
class CurrencyManager;
}

namespace LoomkitSample::GamePlay::UI::Templates {

/// The in-game HUD (GameplayMenu with its four BoosterUI buttons).
void BuildGameplayMenu(GameObject& root);
/// The HUD's layout around a menu component already on the root (a subclass of GameplayMenu works too):
/// builds the objects and sets the menu's fields.
void BuildGameplayMenuOn(GameObject& root, GameplayMenu& menu);
/// The home screen (HomeMenuBase).
void BuildHomeMenu(GameObject& root);
/// The booster buy popup (BuyBoosterPopup).
void BuildBuyBoosterPopup(GameObject& root);
/// The booster explanation popup (TutBoosterPopup).
void BuildTutBoosterPopup(GameObject& root);
/// The revive popup (RevivePopup).
void BuildRevivePopup(GameObject& root);
/// The lose popup (LosePopup).
void BuildLosePopup(GameObject& root);
/// The coin shop as a home page (ShopPopup: no close button, no shade).
void BuildShopPopup(GameObject& root);
/// The coin shop as an in-game popup (ShopPopupGameplay).
void BuildShopPopupGameplay(GameObject& root);
/// The coin-spend confirmation (PurchasePopup).
void BuildPurchasePopup(GameObject& root);
/// The theme and background picker as a home page (ShopSkinPopup: no close button, no shade).
void BuildShopSkinPopup(GameObject& root);
/// The picker as an in-game popup (ShopSkinPopupGameplay).
void BuildShopSkinPopupGameplay(GameObject& root);
/// The coin flight popup (AddItemEffectPopup).
void BuildAddItemEffectPopup(GameObject& root);
/// The settings and pause popup (SettingPopup).
void BuildSettingPopup(GameObject& root);
/// The rating popup (RatePopup).
void BuildRatePopup(GameObject& root);
/// The daily reward popup (DailyRewardPopup with its seven ItemDay cells).
void BuildDailyRewardPopup(GameObject& root);
/// The take-a-break popup (TakeABreakPopup).
void BuildTakeBreakPopup(GameObject& root);
/// The new-fruit announcement (UnlockCharacterPopup).
void BuildUnlockCharacterPopup(GameObject& root);

/// The currency bar's size.
inline constexpr Vector2 kCurrencyBarSize{320, 84};
/// The currency bar (CurrencyManager: its coin button, the coin counter and `posCoin`) centred at
/// `position` from `anchor` of `parent`.
LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager* BuildCurrencyBar(Transform* parent,
                                                                               Vector2 anchor,
                                                                               Vector2 position);
/// The continue-or-new-game popup (ContinuePopup).
void BuildContinuePopup(GameObject& root);

}  // namespace LoomkitSample::GamePlay::UI::Templates
