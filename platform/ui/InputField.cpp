/*
 * Edits a UTF-8 string from the frame's typed input and mirrors it into a label and a placeholder.
 * Every change of the text goes through Apply, which cuts, compares, stores, shows and then
 * notifies. A shared reference names the field being edited, and it counts only while that field's
 * own flag is set too. Update builds a working copy from the typed bytes and hands it to Apply
 * once.
 */
#include "platform/ui/InputField.h"

#include <utility>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// The number of characters (code points) of a UTF-8 text.
int CharacterCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++n;
    return n;
}

/// The text cut after `limit` characters (0: not cut).
std::string Cut(std::string text, int limit) {
    if (limit <= 0) return text;
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // Cuts at the first byte of the character after the limit, so no character is split. With
        // limit 2, "añb" (4 bytes) reaches 'b' at i = 3 with n = 2 and keeps the 3 bytes of "añ".
        if (n++ == limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

/// The text without its last character.
void EraseLast(std::string& text) {
    while (!text.empty() && IsContinuation(text.back()))
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

InputField* InputField::focused() {
    InputField* field = Focused().get();
    return field && field->_focused ? field : nullptr;
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    text = Cut(std::move(text), _characterLimit);
    // Compared after the cut: a text that differs only beyond the limit is no change and notifies
    // nobody.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    Apply(_text, true);
}

void InputField::SetTextComponent(TextGraphic* text) {
    _textComponent = text;
    if (text) text->SetSupportRichText(false);
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::Show() const {
    // The caret goes into the label only; `_text` never contains it.
    if (TextGraphic* label = _textComponent.get()) label->SetText(_focused ? _text + kCaret : _text);
    if (Graphic* hint = _placeholder.get()) {
        const bool shown = _text.empty() && !_focused;
        if (hint->enabled() != shown) hint->SetEnabled(shown);
    }
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // The other field ends first: its end switches text input off, which must come before it is
    // switched on below.
    if (InputField* other = focused(); other && other != this) other->DeactivateInputField();
    _focused = true;
    Focused() = this;
    Input::SetTextInputActive(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the listeners run, so a listener that ends the edit again returns at the
    // check above.
    _focused = false;
    if (Focused().get() == this) {
        Focused().reset();
        Input::SetTextInputActive(false);
    }
    Show();
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    _pressFrame = Time::frameCount();
}

void InputField::Update() {
    if (!_focused) return;
    // A press on this field has set `_pressFrame` to the current frame, provided OnPointerDown ran
    // before this Update.
    if (Input::GetMouseButtonDown(0) && _pressFrame != Time::frameCount()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    std::string text = _text;
    bool end = false;
    // Takes the input in order and stops at the first newline: "ab\bc\nd" typed into an empty,
    // unlimited field gives "ac" and drops the 'd'.
    for (size_t i = 0; i < typed.size() && !end;) {
        const char c = typed[i];
        if (c == '\n' || c == '\b') {
            if (c == '\n')
                end = true;
            else
                EraseLast(text);
            ++i;
            continue;
        }
        // One character: its first byte and the bytes that continue it.
        size_t next = i + 1;
        while (next < typed.size() && IsContinuation(typed[next]))
            ++next;
        // A full field drops the character, but a later backspace makes room again: with limit 2
        // and "ab", typing "c\bd" gives "ad".
        if (_characterLimit <= 0 || CharacterCount(text) < _characterLimit) text.append(typed, i, next - i);
        i = next;
    }
    Apply(std::move(text), true);
    if (end) DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}
