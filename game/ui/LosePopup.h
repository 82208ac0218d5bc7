// The end of a game: the score over the selected background, with a replay and a home button. Opens with
// the shared popup clip over the lose view. Main thread only.
#pragma once

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class LosePopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(LosePopup, "LoomkitSample.GamePlay.UI.LosePopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> homeBtn, replayButton;
    Ref<Image> bg;
    Ref<Text> score;
    /// The opening clip's driver (optional).
    Ref<PopupAnimatorController> popupAnimatorController;
    /// The replay button was used (not read).
    bool replay = false;

    /// A new game in the same HUD; the popup and the lose view close.
    void ReplayClick();
    /// Back to the home screen with the box emptied and no saved board left.
    void HomeClick();

protected:
    /// Binds the buttons.
    void Awake() override;
    /// Shows the lose view, the selected background and the game's score, and plays the opening clip.
    void OnEnable() override;
};

}  // namespace LoomkitSample::GamePlay::UI
