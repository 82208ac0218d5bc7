/*
 * Drives a dialog through its two ways of opening and its three presses, then checks what is
 * visible and which actions ran. The fixture wires a hidden panel with texts and buttons, and
 * hands out actions that write a label into a shared list, so order and repetition can be read
 * from that list. The later tests cover what happens between dialogs: leftover actions, an action
 * that opens another dialog, an action that throws, and parts that are missing.
 */
#include "core/editor/DialogMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::Assistants::Helper::DialogMessage;

// A dialog wired as its scene builds it: a panel holding the texts and the three buttons.
class DialogMessageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* host = GameObject::CreateWith<RectTransform>("Dialog");
        dialog = host->AddComponent<DialogMessage>();
        panel = GameObject::CreateWith<RectTransform>("Panel", host->transform());
        dialog->dialogPanel = panel;
        dialog->tileText = MakeText("Title");
        dialog->messageText = MakeText("Message");
        dialog->okObj = MakeButton("Ok");
        dialog->yesObj = MakeButton("Yes");
        dialog->noObj = MakeButton("No");
        // The captions are children of their buttons, so hiding a button hides its caption as
        // well.
        dialog->noText = MakeText("NoCaption", dialog->noObj);
        dialog->yesText = MakeText("YesCaption", dialog->yesObj);
        // The panel starts hidden, so a visible panel later proves that OpenDialog showed it.
        panel->SetActive(false);
    }

    // Without a parent the text goes under the panel, so the panel must be created before the
    // first call.
    Text* MakeText(const std::string& name, GameObject* parent = nullptr) {
        GameObject* obj = GameObject::CreateWith<RectTransform>(name, (parent ? parent : panel)->transform());
        return obj->AddComponent<Text>();
    }
    GameObject* MakeButton(const std::string& name) {
        return GameObject::CreateWith<RectTransform>(name, panel->transform());
    }
    // The label is captured by value because the action runs long after this call has returned.
    std::function<void()> Record(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
    // Reads the object's own flag, which doesn't depend on whether the panel around it is shown.
    bool Shown(const Ref<GameObject>& obj) const { return obj->activeSelf(); }

    DialogMessage* dialog = nullptr;
    GameObject* panel = nullptr;
    std::vector<std::string> ran;
};

enum class Press { Ok, Cancel, Close };

// twoButtons picks the form of OpenDialog, and expected is the full list of labels after one
// press. An empty list means that the press only closes.
struct PressCase {
    const char* label;
    bool twoButtons;
    Press press;
    std::vector<std::string> expected;
};

class DialogPressTest : public DialogMessageTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DialogPressTest, APressHidesThePanelAndRunsItsActionOnce) {
    const PressCase& c = GetParam();
    if (c.twoButtons)
        dialog->OpenDialog("Leave?", "The round will be lost.", "Stay", "Leave", Record("ok"),
                           Record("cancel"));
    else
        dialog->OpenDialog("Saved", "Your garden is safe.", Record("ok"));

    EXPECT_TRUE(panel->activeSelf());
    // The two forms exclude each other: either the OK button shows, or the yes and no buttons do.
    EXPECT_EQ(Shown(dialog->okObj), !c.twoButtons);
    EXPECT_EQ(Shown(dialog->yesObj), c.twoButtons);
    EXPECT_EQ(Shown(dialog->noObj), c.twoButtons);
    EXPECT_EQ(dialog->tileText->text(), c.twoButtons ? "Leave?" : "Saved");
    EXPECT_EQ(dialog->messageText->text(), c.twoButtons ? "The round will be lost." : "Your garden is safe.");
    if (c.twoButtons) {
        // The no caption comes before the yes caption in the call, while the OK action comes
        // before the cancel action.
        EXPECT_EQ(dialog->noText->text(), "Stay");
        EXPECT_EQ(dialog->yesText->text(), "Leave");
    }

    switch (c.press) {
        case Press::Ok:
            dialog->OnPressOkButton();
            break;
        case Press::Cancel:
            dialog->OnPressCancelButton();
            break;
        case Press::Close:
            dialog->OnPressCloseButton();
            break;
    }
    EXPECT_FALSE(panel->activeSelf());
    // Comparing the whole list catches a second run as well as a wrong action.
    EXPECT_EQ(ran, c.expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Closing counts as cancelling when there are two buttons, and runs nothing when there is only
// one. The yes button has no press of its own here: it goes through the OK press.
INSTANTIATE_TEST_SUITE_P(Forms, DialogPressTest,
                         ::testing::Values(PressCase{"OneButtonOk", false, Press::Ok, {"ok"}},
                                           PressCase{"OneButtonClose", false, Press::Close, {}},
                                           PressCase{"TwoButtonsYes", true, Press::Ok, {"ok"}},
                                           PressCase{"TwoButtonsNo", true, Press::Cancel, {"cancel"}},
                                           PressCase{"TwoButtonsClose", true, Press::Close, {"cancel"}}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(DialogMessageTest, AOneButtonDialogForgetsTheCancelActionOfTheDialogBefore) {
    // Leaves a cancel action behind that the next, one-button dialog has to clear.
    dialog->OpenDialog("Leave?", "Sure?", "Stay", "Leave", Record("old ok"), Record("old cancel"));
    dialog->OpenDialog("Saved", "Done.", Record("ok"));
    EXPECT_FALSE(dialog->cancelAction);
    dialog->OnPressCloseButton();
    dialog->OnPressCancelButton();
    // The message after the check is evaluated only on failure, so front() is never called on an
    // empty list.
    EXPECT_TRUE(ran.empty()) << ran.front();
    dialog->OpenDialog("Saved", "Done.", nullptr);
    dialog->OnPressOkButton();
    EXPECT_TRUE(ran.empty()) << "no OK action: the press only closes";
    EXPECT_FALSE(panel->activeSelf());
}

// The panel has to be hidden before the action runs. If it were hidden afterwards, the second
// dialog, opened from inside the first one's action, would vanish at once.
TEST_F(DialogMessageTest, AnActionMayOpenTheNextDialogWhichStaysOpen) {
    dialog->OpenDialog(
        "First", "One.", "No", "Yes",
        [this] {
            ran.push_back("first ok");
            dialog->OpenDialog("Second", "Two.", Record("second ok"));
        },
        Record("first cancel"));
    dialog->OnPressOkButton();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(dialog->tileText->text(), "Second");
    EXPECT_TRUE(Shown(dialog->okObj));
    EXPECT_FALSE(Shown(dialog->noObj));
    dialog->OnPressCloseButton();  // the first dialog's cancel does not linger
    // Closing dropped the second dialog unanswered, so it is opened again to show that its own OK
    // action runs, and runs once.
    dialog->OpenDialog("Second", "Two.", Record("second ok"));
    dialog->OnPressOkButton();
    EXPECT_EQ(ran, (std::vector<std::string>{"first ok", "second ok"}));
}

// The exception must not escape from the press: it ends up in the log, and the panel is hidden all
// the same.
TEST_F(DialogMessageTest, AThrowingActionIsLoggedAndTheDialogStillCloses) {
    dialog->OpenDialog("Oops", "Bad.", [] { throw std::runtime_error("the action broke"); });
    dialog->OnPressOkButton();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Exception, "the action broke"), 1);
}

TEST_F(DialogMessageTest, MissingPartsAreNamedAndTheRestStillWorks) {
    dialog->yesText = nullptr;
    Object::Destroy(dialog->okObj.get());
    // The destruction is carried out during a frame, so one has to pass before the reference
    // counts as not set.
    Engine::Frame();
    dialog->OpenDialog("Leave?", "Sure?", "Stay", "Leave", Record("ok"), Record("cancel"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "DialogMessage: 'yesText' is not set"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "DialogMessage: 'okObj' is not set"), 1);
    EXPECT_EQ(dialog->noText->text(), "Stay");
    EXPECT_TRUE(panel->activeSelf());
    // The cancel action still runs although the yes caption and the OK button are gone.
    dialog->OnPressCancelButton();
    EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
}

}  // namespace
