// The phone's back key on a button: every frame the back key (Escape on the desktop) goes down, each
// active back button invokes its button's click listeners, whether or not the button is interactable.
// Every active back button reacts to the same key press.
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
    /// On the frame the back key went down, invokes every click listener of the button.
    void Update() override;
};

}  // namespace Loomkit::UI::Scripts::ItemUI
