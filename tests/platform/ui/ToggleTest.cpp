// The toggle: a click flips it, its mark follows the value, and its change event fires once per real change
// (never for a value it already has, never for a silent set).
#include <ostream>
#include <vector>

#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

// Taps a toggle in the middle of the screen, or sets it from code, and compares its value, its
// mark and the events it sent. SetUp registers one listener that logs both the value passed to it
// and the value the toggle shows at that moment. The tests compare these logs with the expected
// sequence, so a missing, extra or early event shows up as well as a wrong final value.
class ToggleTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Image* box = MakeImage(canvas->transform(), "Toggle", {0, 0}, {200, 100});
        mark = MakeImage(box->transform(), "Checkmark", {0, 0}, {50, 50});
        // The mark lies over the box's centre, where the tests tap; without raycasts it lets the
        // tap reach the toggle's own image.
        mark->SetRaycastTarget(false);
        toggle = box->gameObject()->AddComponent<Toggle>();
        toggle->SetGraphic(mark);
        toggle->onValueChanged().AddListener([this](bool on) {
            events.push_back(on);
            seenInside.push_back(toggle->isOn());
        });
    }
    Canvas* canvas = nullptr;
    Toggle* toggle = nullptr;
    Image* mark = nullptr;
    std::vector<bool> events;      // the values reported
    std::vector<bool> seenInside;  // the toggle's value as a listener reads it
    const Vector2 centre{540, 960};
};

}  // namespace

TEST_F(ToggleTest, EachClickFlipsTheValueTheMarkFollowsAndTheChangeIsReportedOnce) {
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled()) << "off at first: the mark is hidden";
    const std::vector<bool> expected{true, false, true};
    for (size_t i = 0; i < expected.size(); ++i) {
        Tap(centre);
        EXPECT_EQ(toggle->isOn(), expected[i]) << "click " << i;
        EXPECT_EQ(mark->enabled(), expected[i]) << "click " << i;
    }
    EXPECT_EQ(events, expected);
    EXPECT_EQ(seenInside, expected) << "listeners read the new value";
}

TEST_F(ToggleTest, AToggleThatCannotBeUsedIgnoresClicks) {
    toggle->SetInteractable(false);
    Tap(centre);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // Usable again by itself, so only the group on the canvas above can block the next tap. The
    // third tap is set up the same way, with only the disabled component in its way.
    toggle->SetInteractable(true);
    group->SetInteractable(false);
    Tap(centre);
    group->SetInteractable(true);
    toggle->SetEnabled(false);
    Tap(centre);
    EXPECT_FALSE(toggle->isOn());
    // Needed besides the value, since two flips would bring it back to off unnoticed.
    EXPECT_TRUE(events.empty());
    toggle->SetEnabled(true);
    // The box covers screen 440..640 x 910..1010, so this point misses it although the toggle can
    // be used again.
    Tap({100, 100});  // beside it
    EXPECT_TRUE(events.empty());
}

enum class Op { Set, SetSilently };

struct Step {
    Op op;
    bool value;
};

struct SetCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<bool> events;
    bool finalOn;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class ToggleSetTest : public ToggleTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ToggleSetTest, SettingTheValueReportsOnlyRealChangesAndTheMarkAlwaysFollows) {
    const SetCase& c = GetParam();
    for (const Step& step : c.steps) {
        if (step.op == Op::Set)
            toggle->SetIsOn(step.value);
        else
            toggle->SetIsOnWithoutNotify(step.value);
        // Checked after each step, so a silent set has to update the mark too.
        EXPECT_EQ(mark->enabled(), toggle->isOn());
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(toggle->isOn(), c.finalOn);
}

// A set is compared with the current value, however that came about. On after a silent on is no
// change and reports nothing; off after a silent on reports false, although no true was reported
// before.
INSTANTIATE_TEST_SUITE_P(
    Sets, ToggleSetTest,
    ::testing::Values(
        SetCase{"TheValueItHas", {{Op::Set, false}}, {}, false},
        SetCase{"OnTwiceThenOff", {{Op::Set, true}, {Op::Set, true}, {Op::Set, false}}, {true, false}, false},
        SetCase{"SilentlyOn", {{Op::SetSilently, true}}, {}, true},
        SetCase{"SilentlyOnThenOnAgain", {{Op::SetSilently, true}, {Op::Set, true}}, {}, true},
        SetCase{"SilentlyOnThenOff", {{Op::SetSilently, true}, {Op::Set, false}}, {false}, false}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

TEST_F(ToggleTest, AMarkGivenLaterOrShownByHandIsBroughtBackToTheValue) {
    toggle->SetIsOn(true);
    Image* other = MakeImage(toggle->transform(), "Dot", {0, 0}, {20, 20});
    other->SetEnabled(false);
    toggle->SetGraphic(other);
    EXPECT_TRUE(other->enabled()) << "a new mark shows the value at once";

    toggle->SetIsOnWithoutNotify(false);
    other->SetEnabled(true);  // shown by hand while the toggle is off
    // Switching the object off and on is what makes the toggle apply its value to the mark again.
    toggle->gameObject()->SetActive(false);
    toggle->gameObject()->SetActive(true);
    EXPECT_FALSE(other->enabled()) << "enabling the toggle shows its value again";

    toggle->SetGraphic(nullptr);
    Tap(centre);
    EXPECT_TRUE(toggle->isOn()) << "a toggle without a mark still works";
    // One true from the first set and one from the tap; the silent off between them leaves no
    // false.
    EXPECT_EQ(events, (std::vector<bool>{true, true}));
}
