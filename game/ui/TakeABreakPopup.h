// The take-a-break popup: the HUD's countdown opens it during a game; it counts the seconds down on
// screen, then shows an interstitial advertisement, and whatever the advertisement did it closes and the
// HUD's countdown starts again. Leaving the app while it counts (or the game ending under it) closes it
// without an advertisement; the pause of its own advertisement does not. Opens and closes with the shared
// popup clips. Main thread only.
//
//   canvas->Push(eUIName::TakeBreakPopup);   // no arguments
#pragma once

#include <cstdint>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/PopupAnimatorController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Text.h"

namespace LoomkitSample::GamePlay::UI {

class TakeABreakPopup : public Loomkit::UI::Scripts::CanvasPopup::BaseUI {
    ORCHARD_TYPE(TakeABreakPopup, "LoomkitSample.GamePlay.UI.TakeABreakPopup")
public:
    using PopupAnimatorController = Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

    // Set by the popup's template.
    /// Shows the seconds left.
    Ref<Text> timeCountDown;
    Ref<PopupAnimatorController> popupAnimatorController;

    /// Seconds left before the advertisement.
    int32_t timeCount = 5;

    /// No arguments are read: the count starts at the game constants' wait (5 without them).
    void Init(const Loomkit::UI::Scripts::CanvasPopup::UIArgs& args) override;
    /// (Re)starts the countdown from the seconds left.
    void StartCountdown();
    /// The end of the opening clip: the countdown starts.
    void EventEndAnimOpen();
    /// The end of the closing clip: the popup closes.
    void EventEndAnimClose();
    /// One second of the countdown, shown; below 0 the interstitial is asked for.
    Routine ShowTimeCountdown();

    /// Whether the popup waits for its interstitial's answer.
    bool IsWaitingAds() const { return _waitingAds; }

    /// The seconds the countdown starts from: the game constants' wait, 5 without them; a negative one
    /// (logged) counts from 0.
    static int32_t CountdownSeconds();

protected:
    /// Binds the ends of the opening and closing clips.
    void Awake() override;
    /// Plays the opening clip (a new opening: nothing of an earlier one carries over).
    void OnEnable() override;
    /// Stops the countdown.
    void OnDisable() override;
    /// A game that stops being played while the popup counts closes it without an advertisement.
    void Update() override;
    /// Leaving the app while the popup shows closes it without an advertisement and restarts the HUD's
    /// countdown (its own advertisement's pause excepted).
    void OnApplicationPause(bool paused) override;

private:
    void ShowText();
    /// Asks for the interstitial; its answer closes the popup.
    void ShowAds();
    /// Restarts the HUD's countdown and plays the closing clip, once per opening.
    void Close();

    RoutineHandle _countdown;
    bool _waitingAds = false;  // the interstitial was asked for and has not answered
    bool _closing = false;     // this opening is closing
    uint32_t _opening = 0;     // tells a late answer of an earlier opening from this one's
};

}  // namespace LoomkitSample::GamePlay::UI
