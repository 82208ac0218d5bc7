// The toggle: a selectable that a click switches on and off, with a mark graphic drawn only while it is on
// and a value-changed event that fires only when the value really changes.
#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UnityEvent.h"

class Toggle : public Selectable, public IPointerClickHandler {
    ORCHARD_TYPE(Toggle, "UnityEngine.UI.Toggle")
public:
    using ToggleEvent = UnityEvent<bool>;

    /// Whether the toggle is on (off at first).
    bool isOn() const { return _isOn; }
    /// Switches it; a change shows or hides the mark and invokes `onValueChanged` with the new value. Setting
    /// the value it already has does nothing.
    void SetIsOn(bool on);
    /// Switches it and shows or hides the mark, without invoking `onValueChanged`.
    void SetIsOnWithoutNotify(bool on);

    /// The mark (a check, a filled dot): enabled while the toggle is on, disabled while it is off. None: the
    /// toggle shows its value only through its listeners.
    Graphic* graphic() const { return _graphic.get(); }
    void SetGraphic(Graphic* mark);

    /// The listeners of a change, called with the new value in the order added.
    ToggleEvent& onValueChanged() { return _onValueChanged; }
    const ToggleEvent& onValueChanged() const { return _onValueChanged; }

    /// A click flips the value when the toggle is active, enabled and interactable.
    void OnPointerClick(PointerEventData& eventData) override;

    /// Shows the mark of the current value (and the state's tint).
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void ShowMark() const;

    bool _isOn = false;
    Ref<Graphic> _graphic;
    ToggleEvent _onValueChanged;
};
