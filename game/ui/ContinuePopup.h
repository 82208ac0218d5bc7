// The continue-or-new-game popup over the home screen (opened as eUIName::ContinuePlayPopup): "continue"
// restores the saved board, "new game" discards it, close leaves home as it is. Each closes with the shared
// popup clip. Main thread only.
#pragma once

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

namespace LoomkitSample::GamePlay::UI {

class ContinuePopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(ContinuePopup, "LoomkitSample.GamePlay.UI.ContinuePopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> _closeButton, _newgameButton, _continueButton;
    Ref<PopupAnimatorController> _popupAnimatorController;

    /// Opens the HUD over the saved board (home closes) and plays the closing clip.
    void ContinueClick();
    /// Opens the HUD with a new game, discards the saved board (home closes) and plays the closing clip.
    void NewGameClick();
    /// Plays the closing clip; home stays.
    void CloseClick();
    /// The closing clip's end: the popup closes.
    void EventEndAnimClose();

protected:
    /// Binds the buttons and the closing clip's end.
    void Awake() override;
    /// Plays the opening clip; the popup takes one choice per opening.
    void OnEnable() override;

private:
    /// True (once per opening) for the first choice; a second tap while the clip closes is ignored.
    bool Choose();
    void Close();
    bool _chosen = false;
};

}  // namespace LoomkitSample::GamePlay::UI
