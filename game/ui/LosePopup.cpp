#include "game/ui/LosePopup.h"

#include <string>

#include "core/enums/AnalyticID.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/gameplay/FruitCollection.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "game/ui/GameplayMenu.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Manager::GameManager;


}  // namespace

void LosePopup::Awake() {
    if (Button* home = homeBtn.get()) home->onClick().AddListener([this] { HomeClick(); });
    if (Button* again = replayButton.get()) again->onClick().AddListener([this] { ReplayClick(); });
}

void LosePopup::OnEnable() {
    replay = false;
    if (GameplayManager* board = GameplayManager::Existing()) board->EnableCamLose(true);
    if (Image* picture = bg.get())
        if (GameData* data = GameData::Instance())
            picture->SetSprite(ThemeCollection::GetBGImg(data->BGSelectedID()));
    if (Text* text = score.get()) {
        GameplayMenu* menu = GameplayMenu::Existing();
        text->SetText(std::to_string(menu ? menu->Score() : 0));
    }
    if (PopupAnimatorController* anim = popupAnimatorController.get()) anim->OpenAnimator();
}

void LosePopup::ReplayClick() {
    replay = true;
    if (GameManager::IsInstanceValid())
        GameManager::Instance()->ReplayLevel(AnalyticID::LocationTracking::game_play);
    if (CanvasManager* canvas = CanvasManager::Instance()) canvas->Pop(eUIName::LosePopup);
    if (GameplayManager* board = GameplayManager::Existing()) board->EnableCamLose(false);
    // A booster armed when the game was lost must not leave the bar up in the new game: the HUD stays
    // shown through a replay, so its own enable step does not reset it.
    if (GameplayMenu* menu = GameplayMenu::Existing()) menu->EnableBooster(false);
}

void LosePopup::HomeClick() {
    replay = false;
    // The saved board goes first: the home screen decides at its enable step whether to offer "continue".
    if (GameplayManager* board = GameplayManager::Existing()) board->Restart(false);
    if (GameData* data = GameData::Instance()) data->ClearListFruitSave();
    if (GameManager::IsInstanceValid()) GameManager::Instance()->_amountRevive = 0;
    if (GameplayMenu* menu = GameplayMenu::Existing()) menu->HideGamePlayMenu();
    CanvasManager* canvas = CanvasManager::Instance();
    if (canvas) {
        canvas->Push(eUIName::HomeMenuBase);
        canvas->Pop(eUIName::LosePopup);
    }
    if (GameplayManager* board = GameplayManager::Existing()) board->EnableCamLose(false);
}

}  // namespace LoomkitSample::GamePlay::UI
