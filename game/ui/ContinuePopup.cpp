/*
 * Handles the choice between the saved board and a new game. Each button passes through Choose,
 * which lets one choice per opening through; continue and new game then switch screens in
 * EnterGame, and all three finish in Close. The popup itself is removed in EventEndAnimClose,
 * normally called by the animator when the closing clip ends.
 */
#include "game/ui/ContinuePopup.h"

#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/manager/GameManager.h"
#include "platform/engine/Log.h"

namespace LoomkitSample::GamePlay::UI {

namespace {

using GameDataScripts::Scripts::GameData;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using Manager::GameManager;

/// The HUD opens, home closes and a game starts (new, or the saved board).
void EnterGame(bool isNew) {
    if (CanvasManager* canvas = CanvasManager::Instance()) {
        canvas->Push(eUIName::GameplayMenuBase);
        canvas->Pop(eUIName::HomeMenuBase);
    }
    // The screens have already changed by now, so without a game manager the HUD is open but only
    // an error is logged.
    if (GameManager::IsInstanceValid())
        GameManager::Instance()->PlayGame(isNew);
    else
        Debug::LogError("ContinuePopup: the scene has no game manager; no game is started");
}

}  // namespace

void ContinuePopup::Awake() {
    if (Button* b = _continueButton.get()) b->onClick().AddListener([this] { ContinueClick(); });
    if (Button* b = _newgameButton.get()) b->onClick().AddListener([this] { NewGameClick(); });
    if (Button* b = _closeButton.get()) b->onClick().AddListener([this] { CloseClick(); });
    if (PopupAnimatorController* anim = _popupAnimatorController.get())
        anim->SetEventEndAnimClosePopup([this] { EventEndAnimClose(); });
}

void ContinuePopup::OnEnable() {
    // Cleared on each enabling; otherwise a popup instance shown a second time would ignore all
    // its buttons.
    _chosen = false;
    if (PopupAnimatorController* anim = _popupAnimatorController.get()) anim->OpenAnimator();
}

bool ContinuePopup::Choose() {
    if (_chosen) return false;
    _chosen = true;
    return true;
}

void ContinuePopup::Close() {
    if (PopupAnimatorController* anim = _popupAnimatorController.get())
        anim->CloseAnimator();
    else
        EventEndAnimClose();
}

void ContinuePopup::ContinueClick() {
    if (!Choose()) return;
    EnterGame(false);
    Close();
}

void ContinuePopup::NewGameClick() {
    if (!Choose()) return;
    EnterGame(true);
    // Runs after PlayGame(true) has returned, so this popup has not yet touched the saved list
    // when the new game starts.
    if (GameData* data = GameData::Instance()) data->ClearListFruitSave();
    Close();
}

void ContinuePopup::CloseClick() {
    // Closing counts as a choice too, so a tap on continue during the closing clip starts no game.
    if (!Choose()) return;
    Close();
}

void ContinuePopup::EventEndAnimClose() {
    Pop();
}

}  // namespace LoomkitSample::GamePlay::UI
