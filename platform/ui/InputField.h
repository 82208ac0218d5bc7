// The text input field: a selectable that a click opens for editing. While it is edited the characters
// typed reach it through Input (the window turns the system's text entry on), Backspace erases the last
// character and Return, a press anywhere else or switching the field off ends the edit. One field is
// edited at a time. Its text shows in its text graphic (rich text off, so typed tags stay letters), with a
// caret while it is edited; the placeholder shows while the text is empty.
//
//   auto* field = go->AddComponent<InputField>();
//   field->SetTextComponent(label);
//   field->onEndEdit().AddListener([](std::string text) { ... });
#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UnityEvent.h"

class InputField : public Selectable, public IPointerClickHandler {
    ORCHARD_TYPE(InputField, "UnityEngine.UI.InputField")
public:
    using TextEvent = UnityEvent<std::string>;
    /// What the text graphic shows after the text while the field is edited.
    static constexpr const char* kCaret = "|";

    /// The text (UTF-8).
    const std::string& text() const { return _text; }
    /// Sets the text (cut to the character limit); a change invokes `onValueChanged` with the new text.
    void SetText(std::string text);
    /// The same without invoking `onValueChanged`.
    void SetTextWithoutNotify(std::string text);

    /// The most characters the text holds (0: no limit; a negative limit is taken as 0). A lower limit
    /// cuts the present text.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    /// The graphic that shows the text (its rich text is switched off); none: the text shows nowhere.
    TextGraphic* textComponent() const { return _textComponent.get(); }
    void SetTextComponent(TextGraphic* text);
    /// Shown while the text is empty (a hint such as "Coins"); may be none.
    Graphic* placeholder() const { return _placeholder.get(); }
    void SetPlaceholder(Graphic* placeholder);

    /// Whether the field is being edited.
    bool isFocused() const { return _focused; }
    /// Opens the field for editing (ending the edit of any other field). Nothing when the field is not
    /// active, enabled and interactable.
    void ActivateInputField();
    /// Ends the edit: `onEndEdit` hears the text. Nothing when the field is not being edited.
    void DeactivateInputField();
    /// The field being edited (nullptr when none).
    static InputField* focused();

    /// The listeners of every change of the text, called with the new text.
    TextEvent& onValueChanged() { return _onValueChanged; }
    /// The listeners of the end of an edit, called with the text.
    TextEvent& onEndEdit() { return _onEndEdit; }

    /// A click opens the field for editing.
    void OnPointerClick(PointerEventData& eventData) override;
    /// Notes the press, so that the press that lands on the field does not end its edit.
    void OnPointerDown(PointerEventData& eventData) override;
    /// While edited: a press elsewhere ends the edit; else this frame's typing is applied in order.
    void Update() override;
    void OnEnable() override;
    /// Ends the edit.
    void OnDisable() override;

private:
    void Apply(std::string text, bool notify);
    void Show() const;

    std::string _text;
    int _characterLimit = 0;
    Ref<TextGraphic> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
    long long _pressFrame = -1;
    TextEvent _onValueChanged;
    TextEvent _onEndEdit;
};
