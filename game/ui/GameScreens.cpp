/*
 * Fills the Prefabs registry so that screens can be made by template name. Each row pairs a name
 * constant from the header with the Templates function that builds that screen; the function is
 * only handed over here, not called. A new screen needs both a constant and a row.
 */
#include "game/ui/GameScreens.h"

#include "game/ui/templates/ScreenTemplates.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

// The first registration of a name wins, and a later builder is dropped. This is why a replacement
// template has to be registered before RegisterGameScreens runs, not after it.
void RegisterOnce(const char* name, Prefabs::Builder builder) {
    if (!Prefabs::Has(name)) Prefabs::RegisterWith<RectTransform>(name, std::move(builder));
}

}  // namespace

void RegisterGameScreens() {
    RegisterOnce(kHomeMenuTemplate, Templates::BuildHomeMenu);
    RegisterOnce(kGameplayMenuTemplate, Templates::BuildGameplayMenu);
    RegisterOnce(kBuyBoosterPopupTemplate, Templates::BuildBuyBoosterPopup);
    RegisterOnce(kTutBoosterPopupTemplate, Templates::BuildTutBoosterPopup);
    RegisterOnce(kRevivePopupTemplate, Templates::BuildRevivePopup);
    RegisterOnce(kLosePopupTemplate, Templates::BuildLosePopup);
    RegisterOnce(kContinuePlayPopupTemplate, Templates::BuildContinuePopup);
    RegisterOnce(kShopPopupTemplate, Templates::BuildShopPopup);
    RegisterOnce(kShopPopupGameplayTemplate, Templates::BuildShopPopupGameplay);
    RegisterOnce(kPurchasePopupTemplate, Templates::BuildPurchasePopup);
    RegisterOnce(kShopSkinPopupTemplate, Templates::BuildShopSkinPopup);
    RegisterOnce(kShopSkinPopupGameplayTemplate, Templates::BuildShopSkinPopupGameplay);
    RegisterOnce(kAddItemEffectPopupTemplate, Templates::BuildAddItemEffectPopup);
    RegisterOnce(kSettingPopupTemplate, Templates::BuildSettingPopup);
    RegisterOnce(kRatePopupTemplate, Templates::BuildRatePopup);
    RegisterOnce(kDailyRewardPopupTemplate, Templates::BuildDailyRewardPopup);
    RegisterOnce(kTakeBreakPopupTemplate, Templates::BuildTakeBreakPopup);
    RegisterOnce(kUnlockCharacterTemplate, Templates::BuildUnlockCharacterPopup);
}

}  // namespace LoomkitSample::GamePlay::UI
