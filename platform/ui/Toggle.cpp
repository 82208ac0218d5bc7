/*
 * Both setters and a left click end in Set, which stores the value and updates the mark before
 * invoking listeners, so they already see the new state.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* mark) {
    _graphic = mark;
    ShowMark();
}

void Toggle::Set(bool on, bool notify) {
    // An equal value stops here, so a listener setting the same value again cannot recurse.
    if (_isOn == on) return;
    _isOn = on;
    ShowMark();
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::ShowMark() const {
    if (Graphic* mark = _graphic.get(); mark && mark->enabled() != _isOn) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}
