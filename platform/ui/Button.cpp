/*
 * Tracks the pointer and interactable state of a control and shows it as a tint on its target
 * graphic. State changes end in ApplyTint, which works out the colour afresh from the current
 * flags, and Button adds the click that calls its listeners.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTransition(Transition t) {
    _transition = t;
    // ApplyTint does nothing for None, so without this reset the graphic would keep its last tint.
    if (t == Transition::None)
        if (Graphic* g = targetGraphic()) g->SetTint(Color::white());
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (_transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = _colors.normalColor;
    // The order sets the priority: disabled, pressed, highlighted, normal. A control held down
    // stays in its pressed colour even after the pointer leaves it.
    if (!IsInteractable())
        c = _colors.disabledColor;
    else if (_pointerDown)
        c = _colors.pressedColor;
    else if (_pointerInside)
        c = _colors.highlightedColor;
    float m = _colors.colorMultiplier;
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pointerDown = _pointerInside = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Checked at click time, so a canvas group that refuses interaction blocks the listeners too.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}
