// A part of the interface outside the screen stack that hides and shows together with it when the debug
// panel's hide switch is used (for screenshots without any interface). It works through the object's
// canvas group, added when the object has none.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/CanvasGroup.h"

namespace LoomkitSample::_menuhack {

class HideUIHack : public MonoBehaviour {
    ORCHARD_TYPE(HideUIHack, "LoomkitSample._menuhack.HideUIHack")

public:
    /// The object's canvas group (taken, or added, at the creation).
    Ref<CanvasGroup> _canvasGroup;

    /// Invisible, not interactable, lets the pointer through.
    void Hide();
    /// Visible, interactable, stops the pointer again.
    void Show();

    /// Takes the object's canvas group, adding one when it has none.
    void Awake() override;

private:
    void Apply(bool shown);
};

}  // namespace LoomkitSample::_menuhack
