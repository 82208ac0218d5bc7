// Selectables and the button: interactable controls that tint their target graphic by state, and the
// button that invokes its click listeners when clicked.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UnityEvent.h"

class Graphic;

/// The tints of a selectable's states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.0f / 255, 245.0f / 255, 245.0f / 255, 1};
    Color pressedColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 1};
    Color disabledColor{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    std::string_view TypeName() const override { return "UnityEngine.UI.Selectable"; }

    /// Whether the control reacts (true by default).
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    /// Interactable, and no canvas group above it refuses interaction.
    bool IsInteractable() const;
    /// The graphic the transition tints (the object's own graphic when unset).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    Transition transition() const { return _transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    /// Whether the pointer is held on it.
    bool isPointerDown() const { return _pointerDown; }
    /// Whether the pointer is over it.
    bool isPointerInside() const { return _pointerInside; }

    /// Pressed and released, entered and left: each updates the state the tint shows.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    /// Shows the tint of the current state.
    void OnEnable() override { ApplyTint(); }
    /// Forgets the pointer (a press in progress gives no click) and shows the normal tint.
    void OnDisable() override;

protected:
    /// Applies the tint of the current state to the target graphic (instantly).
    void ApplyTint();

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    bool _pointerDown = false;
    bool _pointerInside = false;
};

class Button : public Selectable, public IPointerClickHandler {
    ORCHARD_TYPE(Button, "UnityEngine.UI.Button")
public:
    using ButtonClickedEvent = UnityEvent<>;

    /// The listeners a click calls, every one of them, in the order added.
    ButtonClickedEvent& onClick() { return _onClick; }
    const ButtonClickedEvent& onClick() const { return _onClick; }

    /// A click: invokes `onClick` when the button is active, enabled and interactable.
    void OnPointerClick(PointerEventData& eventData) override;

private:
    ButtonClickedEvent _onClick;
};
