// A simple message box: a title, a message and either one OK button or a yes / no pair.
//
//   DialogMessage::Instance()->OpenDialog("Saved", "Your garden is safe.", [] { Resume(); });
//   DialogMessage::Instance()->OpenDialog("Leave?", "The round will be lost.", "Stay", "Leave",
//                                         [] { GoHome(); }, [] { Resume(); });
//
// The scene that builds the box wires its texts and objects, and binds the buttons to the press handlers:
// OK and yes to OnPressOkButton, no to OnPressCancelButton, the close cross to OnPressCloseButton. A press
// hides the panel first, then runs the stored action, so an action may open the next dialog.
#pragma once

#include <functional>
#include <string>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace Loomkit::Assistants::Helper {

class DialogMessage : public SingletonBehaviour<DialogMessage> {
    ORCHARD_TYPE(DialogMessage, "Loomkit.Assistants.Helper.DialogMessage")
public:
    /// The title, the message and the captions of the no and yes buttons (either text kind).
    Ref<TextGraphic> tileText;
    Ref<TextGraphic> messageText;
    Ref<TextGraphic> noText;
    Ref<TextGraphic> yesText;
    /// The panel shown while the dialog is open, and the three button objects.
    Ref<GameObject> dialogPanel;
    Ref<GameObject> okObj;
    Ref<GameObject> yesObj;
    Ref<GameObject> noObj;
    /// What the OK (or yes) button runs, and what the no and close buttons run.
    std::function<void()> okAction;
    std::function<void()> cancelAction;

    /// Shows the panel with one OK button. An earlier dialog's cancel action is forgotten, so the close
    /// button of this one runs nothing but closing.
    void OpenDialog(const std::string& title, const std::string& message, std::function<void()> okAction);
    /// Shows the panel with the no and yes buttons captioned `no` and `yes`.
    void OpenDialog(const std::string& title, const std::string& message, const std::string& no,
                    const std::string& yes, std::function<void()> okAction,
                    std::function<void()> cancelAction);

    /// Hides the panel, then runs the OK action when there is one.
    void OnPressOkButton();
    /// Hide the panel, then run the cancel action when there is one.
    void OnPressCancelButton();
    void OnPressCloseButton();

private:
    void Show(const std::string& title, const std::string& message, bool twoButtons);
    void Hide();
    void SetText(const Ref<TextGraphic>& text, const char* field, const std::string& value);
    void SetActive(const Ref<GameObject>& object, const char* field, bool active);
    static void Run(const std::function<void()>& action);
};

}  // namespace Loomkit::Assistants::Helper
