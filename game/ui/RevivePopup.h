// The revive offer of a crowded box: a countdown of the revive seconds during which the player may watch a
// rewarded advertisement to clear the top of the box and play on. Declining or running out of time loses
// the game. Opens and closes with the shared popup clips. Main thread only.
#pragma once

#include <cstdint>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/anim/Tween.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class RevivePopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(RevivePopup, "LoomkitSample.GamePlay.UI.RevivePopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    Ref<Button> closeBtn, continueBtn;
    Ref<Text> timeTxt;
    /// A radial fill that empties over the countdown.
    Ref<Image> timeCountImg;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// Seconds left.
    int32_t timeCountdown = 0;
    /// The popup closes with a revive.
    bool IsRevive = false;

    /// Stops the countdown and asks for a rewarded advertisement; whatever its result, the popup closes
    /// with a revive.
    void ContinueClick();
    /// Declines: the popup closes at once and the game is lost.
    void CloseClick();
    /// The end of the opening clip: the fill starts emptying and the countdown runs.
    void EventEndAnimOpen();
    /// Revives (IsRevive) or loses the game, then closes the popup.
    void EventEndAnimClose();
    /// One second of the countdown; at 0 the popup closes without a revive.
    Routine StartCountDown();

protected:
    /// Binds the buttons and the ends of the opening and closing clips.
    void Awake() override;
    /// Starts the countdown at the revive seconds with a full fill and plays the opening clip.
    void OnEnable() override;
    /// Stops the fill.
    void OnDisable() override;

private:
    void ShowTime();

    Tween _fillTween;
    RoutineHandle _countDown;
    bool _closed = false;  // this opening has had its outcome (one revive or one loss per opening)
};

}  // namespace LoomkitSample::GamePlay::UI
