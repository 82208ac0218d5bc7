/*
 * Drives a message box through one shared panel. Both OpenDialog forms store their actions first
 * and then call Show, which fills the texts and picks the buttons; each press handler hides the
 * panel and passes a stored action to Run. Opening a dialog while another is up overwrites its
 * texts and actions, since there is one set of fields and no queue.
 */
#include "core/editor/DialogMessage.h"

#include "platform/engine/Log.h"

namespace Loomkit::Assistants::Helper {

void DialogMessage::OpenDialog(const std::string& title, const std::string& message,
                               std::function<void()> okAction) {
    this->okAction = std::move(okAction);
    cancelAction = nullptr;
    Show(title, message, false);
}

void DialogMessage::OpenDialog(const std::string& title, const std::string& message, const std::string& no,
                               const std::string& yes, std::function<void()> okAction,
                               std::function<void()> cancelAction) {
    SetText(noText, "noText", no);
    SetText(yesText, "yesText", yes);
    this->okAction = std::move(okAction);
    this->cancelAction = std::move(cancelAction);
    Show(title, message, true);
}

void DialogMessage::OnPressOkButton() {
    Hide();
    Run(okAction);
}

void DialogMessage::OnPressCancelButton() {
    Hide();
    Run(cancelAction);
}

// Closing counts as a refusal: a two-button dialog runs the same cancelAction as its no button.
void DialogMessage::OnPressCloseButton() {
    Hide();
    Run(cancelAction);
}

void DialogMessage::Show(const std::string& title, const std::string& message, bool twoButtons) {
    SetText(tileText, "tileText", title);
    SetText(messageText, "messageText", message);
    SetActive(yesObj, "yesObj", twoButtons);
    SetActive(noObj, "noObj", twoButtons);
    SetActive(okObj, "okObj", !twoButtons);
    // The panel goes on last, when its texts and buttons already belong to this dialog.
    SetActive(dialogPanel, "dialogPanel", true);
}

void DialogMessage::Hide() {
    SetActive(dialogPanel, "dialogPanel", false);
}

// A text that was not assigned costs one warning, and the rest of the dialog still opens.
void DialogMessage::SetText(const Ref<TextGraphic>& text, const char* field, const std::string& value) {
    if (text) {
        text->SetText(value);
        return;
    }
    Debug::LogWarning(std::string("DialogMessage: '") + field + "' is not set; its text is not shown");
}

void DialogMessage::SetActive(const Ref<GameObject>& object, const char* field, bool active) {
    if (object) {
        object->SetActive(active);
        return;
    }
    Debug::LogWarning(std::string("DialogMessage: '") + field + "' is not set");
}

// The action is copied before it runs: it may open another dialog, which replaces the stored one.
void DialogMessage::Run(const std::function<void()>& action) {
    // An empty action is a normal case: the one-button form leaves cancelAction null.
    if (!action) return;
    std::function<void()> running = action;
    SafeCall(running);
}

}  // namespace Loomkit::Assistants::Helper
