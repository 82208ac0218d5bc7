// The game's screens and popups as templates the canvas manager opens by name (rows of the table
// "CanvasPrefTable" name these templates): the home screen, the in-game HUD with its booster buttons, the
// booster buy and explanation popups, the revive and lose popups, the settings (pause) popup, the
// rating popup, the take-a-break popup, the new-fruit announcement and the continue-or-new-game popup.
//
//   UI::RegisterGameScreens();                       // at start-up, before the game scene is built
//   canvas->Push(eUIName::GameplayMenuBase);         // made from "UI/GameplayMenuBase"
#pragma once

namespace LoomkitSample::GamePlay::UI {

/// Template names, as the table's rows give them.
inline constexpr const char* kHomeMenuTemplate = "UI/HomeMenuBase";
inline constexpr const char* kGameplayMenuTemplate = "UI/GameplayMenuBase";
inline constexpr const char* kBuyBoosterPopupTemplate = "UI/BuyBoosterPopup";
inline constexpr const char* kTutBoosterPopupTemplate = "UI/TutBoosterPopup";
inline constexpr const char* kRevivePopupTemplate = "UI/RevivePopup";
inline constexpr const char* kLosePopupTemplate = "UI/LosePopup";
inline constexpr const char* kContinuePlayPopupTemplate = "UI/ContinuePlayPopup";
inline constexpr const char* kShopPopupTemplate = "UI/ShopPopup";
inline constexpr const char* kShopPopupGameplayTemplate = "UI/ShopPopupGameplay";
inline constexpr const char* kPurchasePopupTemplate = "UI/PurchasePopup";
inline constexpr const char* kShopSkinPopupTemplate = "UI/ShopSkinPopup";
inline constexpr const char* kShopSkinPopupGameplayTemplate = "UI/ShopSkinPopupGameplay";
inline constexpr const char* kAddItemEffectPopupTemplate = "UI/AddItemEffectPopup";
inline constexpr const char* kSettingPopupTemplate = "UI/SettingPopup";
inline constexpr const char* kRatePopupTemplate = "UI/RatePopup";
inline constexpr const char* kDailyRewardPopupTemplate = "UI/DailyRewardPopup";
inline constexpr const char* kTakeBreakPopupTemplate = "UI/TakeBreakPopup";
inline constexpr const char* kUnlockCharacterTemplate = "UI/UnlockCharacter";

/// Registers every template above with Prefabs; a name already registered is left as it is, so a second
/// call does nothing (and a test's own template of a name stays). The templates use the game's art by
/// name: draw it (Art::RegisterGameArt) before the first screen opens.
void RegisterGameScreens();

}  // namespace LoomkitSample::GamePlay::UI
