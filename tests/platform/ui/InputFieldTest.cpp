// The text input field: a click opens it for editing, what is typed reaches only the field being edited
// (in order, Backspace erasing whole characters, the limit holding), and Return, a press elsewhere or
// switching it off ends the edit once, with the text.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

class InputFieldTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        field = MakeField("Field", {0, 200});
        // Every end of an edit is recorded, so tests can check both the text handed over and that
        // it came exactly once, or not at all.
        field->onEndEdit().AddListener([this](std::string text) { ended.push_back(text); });
    }
    InputField* MakeField(const std::string& name, Vector2 position) {
        Image* box = MakeImage(canvas->transform(), name, position, {400, 100});
        auto* f = box->gameObject()->AddComponent<InputField>();
        RectTransform* labelRect = UIObject::CreateRect("Text", box->transform());
        auto* label = labelRect->gameObject()->AddComponent<Text>();
        // The label lies over the box; as it is no raycast target, a press there goes to the box
        // that carries the field.
        label->SetRaycastTarget(false);
        f->SetTextComponent(label);
        return f;
    }
    /// Feeds one frame of typing: "\b" is Backspace, "\n" Return, anything else typed characters.
    static void Type(const std::vector<std::string>& strokes) {
        // All the strokes are fed before the one frame below, so a frame can hold text and keys
        // mixed, and their order matters. Only a stroke that is exactly "\b" or "\n" becomes a
        // key; a longer string containing them is fed as typed text.
        for (const std::string& s : strokes) {
            if (s == "\b")
                Input::FeedKey(KeyCode::Backspace);
            else if (s == "\n")
                Input::FeedKey(KeyCode::Return);
            else
                Input::FeedText(s);
        }
        Engine::Frame();
    }
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
    // Screen points with the canvas centre at (540, 960): the field placed at (0, 200) is centred
    // at y 1160. The other point, y 400, is also clear of a second field at (0, -200), which
    // covers 710 to 810.
    const Vector2 fieldPoint{540, 1160};
    const Vector2 elsewhere{540, 400};
};

struct TypingCase {
    const char* name;
    std::string start;
    // Counted in characters; 0 sets no limit.
    int limit;
    std::vector<std::vector<std::string>> frames;  // the strokes of each frame
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. It prints the case's name when a parameter is reported.
void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

class InputFieldTypingTest : public InputFieldTest, public ::testing::WithParamInterface<TypingCase> {};

}  // namespace

TEST_P(InputFieldTypingTest, TypingReachesTheEditedFieldInOrder) {
    const TypingCase& c = GetParam();
    // Set before the listener is added, so the starting text is not recorded as a change.
    field->SetText(c.start);
    std::vector<std::string> changes;
    field->onValueChanged().AddListener([&](std::string text) { changes.push_back(text); });
    // Set after the listener is added, because lowering the limit can itself change the text:
    // "123456" with a limit of 4 must report "1234", although that case types nothing.
    field->SetCharacterLimit(c.limit);
    Tap(fieldPoint);
    ASSERT_TRUE(field->isFocused());
    for (const auto& strokes : c.frames)
        Type(strokes);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(changes.empty() ? c.start : changes.back(), c.expected) << "the last change reports the text";
    // The label shows the caret after the text only during an edit. The case ended by Return
    // therefore expects the bare text, the others the text and the caret.
    EXPECT_EQ(static_cast<TextGraphic*>(field->textComponent())->text(),
              c.expected + (field->isFocused() ? InputField::kCaret : ""));
}

// The accented letter is two bytes in UTF-8, C3 A9. Backspace must remove both, and a limit of 2
// keeps two such letters, four bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldTypingTest,
    ::testing::Values(
        TypingCase{"digits over frames", "", 0, {{"5"}, {"0", "0"}}, "500"},
        TypingCase{"appended to the text", "12", 0, {{"3"}}, "123"},
        TypingCase{"backspace between letters", "", 0, {{"a", "b", "\b", "c"}}, "ac"},
        TypingCase{"backspace on an empty text", "", 0, {{"\b", "\b", "x"}}, "x"},
        TypingCase{"backspace erases a whole character", "", 0, {{"p\xC3\xA9", "\b"}}, "p"},
        TypingCase{"the limit drops what comes past it", "", 3, {{"12345"}, {"6"}}, "123"},
        TypingCase{"room made by backspace is used again", "", 2, {{"12", "\b", "9"}}, "19"},
        TypingCase{"the limit counts characters, not bytes", "", 2,
                   {{"\xC3\xA9\xC3\xA9\xC3\xA9"}}, "\xC3\xA9\xC3\xA9"},
        TypingCase{"return ends the edit, later typing is lost", "", 0, {{"4", "\n", "2"}, {"7"}}, "4"},
        TypingCase{"a lower limit cuts the text", "123456", 4, {}, "1234"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in test names, so anything else
        // becomes an underscore. Two names that differ only in punctuation would collide.
        std::string name;
        // The cast below matters: passing a negative char to isalnum is undefined.
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(InputFieldTest, TypingReachesNoFieldUntilOneIsOpenedAndControlCharactersAreLeftOut) {
    Type({"123"});
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(Input::textInputActive());
    Tap(fieldPoint);
    EXPECT_TRUE(Input::textInputActive()) << "the window turns the system's text entry on";
    // One stroke, so it is fed whole as text and no key is pressed. The three control characters
    // are dropped and the four digits stay.
    Type({std::string("1\b2\n3\t4")});  // typed text cannot erase or end anything
    EXPECT_EQ(field->text(), "1234");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, EachWayOfEndingTheEditEndsItOnceWithTheText) {
    struct Case {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"return", [] { Type({"\n"}); }},
        {"a press elsewhere", [this] { Tap(elsewhere); }},
        {"the field switched off", [this] { field->SetEnabled(false); }},
        {"its object hidden", [this] { field->gameObject()->SetActive(false); }},
        {"asked by code", [this] { field->DeactivateInputField(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two of the cases leave the field or its object switched off, so both are restored before
        // the next tap. The text and the record are emptied too, as the previous round left "42"
        // in each.
        field->SetEnabled(true);
        field->gameObject()->SetActive(true);
        field->SetText("");
        ended.clear();
        Tap(fieldPoint);
        Type({"42"});
        c.end();
        // Some of these ways only change a setting, so a frame is run after them. For the others
        // it is one more chance for a second end to show up.
        Engine::Frame();
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(Input::textInputActive());
        EXPECT_EQ(ended, std::vector<std::string>{"42"});
        Type({"9"});
        EXPECT_EQ(field->text(), "42") << "typing after the end reaches nothing";
    }
}

TEST_F(InputFieldTest, APressOnTheFieldItselfKeepsTheEdit) {
    Tap(fieldPoint);
    Tap(fieldPoint);
    Type({"7"});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "7");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, OpeningAnotherFieldEndsTheFirstAndTypingGoesToTheSecond) {
    InputField* second = MakeField("Second", {0, -200});
    Tap(fieldPoint);
    Type({"1"});
    // The second field sits at (0, -200), which is y 960 - 200 = 760 on the screen.
    Tap({540, 760});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(second->isFocused());
    EXPECT_EQ(InputField::focused(), second);
    Type({"2"});
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(second->text(), "2");
    EXPECT_EQ(ended, std::vector<std::string>{"1"});
    // Ending the first edit must not leave the system's text entry off once the second has begun.
    EXPECT_TRUE(Input::textInputActive());
}

TEST_F(InputFieldTest, AFieldThatCannotBeUsedDoesNotOpen) {
    field->SetInteractable(false);
    Tap(fieldPoint);
    EXPECT_FALSE(field->isFocused());
    // The field's own switch goes back on, so that only the group above it can be what keeps it
    // closed.
    field->SetInteractable(true);
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(fieldPoint);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmptyAndNotEdited) {
    RectTransform* hintRect = UIObject::CreateRect("Placeholder", field->transform());
    auto* hint = hintRect->gameObject()->AddComponent<Text>();
    hint->SetRaycastTarget(false);
    field->SetPlaceholder(hint);
    EXPECT_TRUE(hint->enabled());
    Tap(fieldPoint);
    EXPECT_FALSE(hint->enabled()) << "hidden while edited";
    // Return ends the edit with the text still empty, which brings the placeholder back. Text set
    // by code then hides it without an edit.
    Type({"\n"});
    EXPECT_TRUE(hint->enabled());
    field->SetText("3");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(static_cast<TextGraphic*>(field->textComponent())->text(), "3") << "no caret outside an edit";
}
