// The identifiers of the game's screens and popups. The names are also the row keys of the table
// "CanvasPrefTable" and the texts of the manager's start list, so they are spelled exactly as they stand.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

/// A screen or popup the canvas manager opens by name.
enum class eUIName : int32_t {
    None = 0,
    HomeMenuBase = 1,
    GameplayMenuBase = 2,
    SettingPopup = 3,
    ContinuePlayPopup = 4,
    ShopSkinPopup = 5,
    DailyRewardPopup = 6,
    // 7 is not used.
    RevivePopup = 8,
    SkinFruitPopup = 9,
    RatePopup = 10,
    ShopPopup = 11,
    PurchasePopup = 12,
    BuyBoosterPopup = 13,
    TutBoosterPopup = 14,
    AddItemEffectPopup = 15,
    TakeBreakPopup = 16,
    LosePopup = 17,
    NativeFull = 18,
    ShopPopupGameplay = 19,
    ShopSkinPopupGameplay = 20,
    UnlockCharacter = 21,
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup

#define ORCHARD_UINAME_(n) \
    { Loomkit::UI::Scripts::CanvasPopup::eUIName::n, #n }
ORCHARD_ENUM_NAMES(Loomkit::UI::Scripts::CanvasPopup::eUIName, ORCHARD_UINAME_(None),
                   ORCHARD_UINAME_(HomeMenuBase), ORCHARD_UINAME_(GameplayMenuBase),
                   ORCHARD_UINAME_(SettingPopup), ORCHARD_UINAME_(ContinuePlayPopup),
                   ORCHARD_UINAME_(ShopSkinPopup), ORCHARD_UINAME_(DailyRewardPopup),
                   ORCHARD_UINAME_(RevivePopup), ORCHARD_UINAME_(SkinFruitPopup), ORCHARD_UINAME_(RatePopup),
                   ORCHARD_UINAME_(ShopPopup), ORCHARD_UINAME_(PurchasePopup),
                   ORCHARD_UINAME_(BuyBoosterPopup), ORCHARD_UINAME_(TutBoosterPopup),
                   ORCHARD_UINAME_(AddItemEffectPopup), ORCHARD_UINAME_(TakeBreakPopup),
                   ORCHARD_UINAME_(LosePopup), ORCHARD_UINAME_(NativeFull),
                   ORCHARD_UINAME_(ShopPopupGameplay), ORCHARD_UINAME_(ShopSkinPopupGameplay),
                   ORCHARD_UINAME_(UnlockCharacter));
#undef ORCHARD_UINAME_
