// The phone's back key on a button: on the frame the back key (Escape on the desktop) goes down, the back
// buttons of the screen drawn on top invoke their buttons' click listeners, whether or not the buttons are
// interactable. Every active back button of that screen reacts to the same press (so do back buttons that
// belong to no screen); screens underneath it do not, so one press closes one popup, and an open screen
// without a back button over them on their layer keeps the press from them. A back button that comes up
// during the frame of a press (a popup that another back button's click reopened) waits for the next
// press.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"  // Button.h uses it without including it

namespace Loomkit::UI::Scripts::ItemUI {

class AndroidBackButton : public MonoBehaviour {
    ORCHARD_TYPE(AndroidBackButton, "Loomkit.UI.Scripts.ItemUI.AndroidBackButton")

public:
    /// The button on the same object (taken at the creation).
    Ref<Button> button;

protected:
    /// Takes the button of its own object (a warning when there is none).
    void Awake() override;
    /// Sits out a press of this very frame: it came up after the press was read.
    void OnEnable() override;
    /// On the frame the back key went down, the first back button to see it decides which back buttons
    /// take the press (those of the top screen) and invokes their click listeners.
    void Update() override;

private:
    /// Gives the press of this frame to the back buttons of the top screen.
    static void DispatchPress(long long frame);

    /// The last frame whose press this back button has seen (dealt with, or came up after).
    long long _pressFrame = -1;
};

}  // namespace Loomkit::UI::Scripts::ItemUI
