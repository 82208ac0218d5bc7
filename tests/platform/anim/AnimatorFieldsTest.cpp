// Clips driving a component's integer field through a curve (rounded) and its text field through text
// keys: the values at known times of a one-shot and a looping state, the switch-over in a cross-fade,
// the kinds of registered names, and text keys read from JSON.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "tests/support/EngineTest.h"

namespace {

/// A sorting layer and order meant to be animated, as the game's sorting components carry them.
class SortingDriver : public Component {
    ORCHARD_TYPE(SortingDriver, "Tests.SortingDriver")
public:
    // The setters are lambdas written inside the class, which lets them assign the private fields
    // directly. Registration goes by name and is static, so it is not tied to any one
    // SortingDriver object.
    static void RegisterBindings() {
        AnimatorBindings::RegisterInt<SortingDriver>("SortingDriver._order",
                                                     [](SortingDriver& d, int v) { d._order = v; });
        AnimatorBindings::RegisterText<SortingDriver>(
            "SortingDriver._layer", [](SortingDriver& d, const std::string& v) { d._layer = v; });
    }
    int order() const { return _order; }
    const std::string& layer() const { return _layer; }

private:
    // Both starting values double as markers: a test that still reads 0 or "Default" knows that no
    // clip wrote to the field.
    int _order = 0;
    std::string _layer = "Default";
};

// Builds a root with a SortingDriver and an Animator, plus a child with its own SortingDriver. A
// clip path of "" then reaches own and the path "Child" reaches childDriver, so one animator can
// be seen driving both.
class AnimatorFieldsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SortingDriver::RegisterBindings();
        controller = std::make_shared<RuntimeAnimatorController>();
        root = GameObject::Create("Root");
        child = GameObject::Create("Child", root->transform());
        own = root->AddComponent<SortingDriver>();
        childDriver = child->AddComponent<SortingDriver>();
        animator = root->AddComponent<Animator>();
    }
    void TearDown() override {
        // The names are registered statically and would outlast the fixture, so they are taken out
        // again here.
        AnimatorBindings::Unregister("SortingDriver._order");
        AnimatorBindings::Unregister("SortingDriver._layer");
        EngineTest::TearDown();
    }
    // Adds the clip as a state under its own name and plays it from the start. Other states a test
    // needs, such as the target of a cross-fade, are added to the controller separately.
    void Use(std::shared_ptr<AnimationClip> clip) {
        controller->AddState(clip->name(), clip);
        animator->SetController(controller);
        animator->Play(clip->name(), 0, 0.0f);
    }
    std::shared_ptr<RuntimeAnimatorController> controller;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    SortingDriver* own = nullptr;
    SortingDriver* childDriver = nullptr;
    Animator* animator = nullptr;
};

// One row of expected values. Frames count from the start of the state, not from the previous row,
// so rows must be in rising order.
struct At {
    int frame;  // frames of 1/60 s since the state started
    int order, childOrder;
    const char* layer;
    const char* childLayer;
};

}  // namespace

TEST_F(AnimatorFieldsTest, AOneShotClipWritesTheIntegerAndTextFieldsAtKnownTimesAndHoldsItsEnd) {
    auto clip = std::make_shared<AnimationClip>("Raise");
    // Constant tangents make steps: 1 until 0.5 s, then 5, and -2 from 1 s on.
    clip->SetCurve("", "SortingDriver._order",
                   AnimationClip::MakeCurve({{0, 1}, {0.5f, 5}, {1, -2}}, TangentMode::Constant));
    // The line rises by 10 per second, so frame 20 gives 3.33 and frame 40 gives 6.67, which shows
    // the rounding in both directions.
    clip->SetCurve("Child", "SortingDriver._order", AnimationCurve::Linear(0, 0, 1, 10));
    // The keys are deliberately out of time order; the table below only holds if they are sorted
    // when set.
    clip->SetTextKeys("", "SortingDriver._layer", {{0.4f, "UI"}, {0, "Back"}, {0.8f, "Front"}});
    clip->SetTextKeys("Child", "SortingDriver._layer", {{0.3f, "Top"}});
    // The length comes from the last curve key at 1 s, as the text keys end earlier, at 0.8 s.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    Use(clip);

    const At table[] = {
        {1, 1, 0, "Back", "Top"},      // before the child's only key: that key's text
        {20, 1, 3, "Back", "Top"},     // 0.33 s: 3.3 rounds down
        {36, 5, 6, "UI", "Top"},       // 0.6 s: the step at 0.5, the text from 0.4
        {40, 5, 7, "UI", "Top"},       // 0.67 s: 6.7 rounds up
        {54, 5, 9, "Front", "Top"},    // 0.9 s
        {120, -2, 10, "Front", "Top"}  // held at the end
    };
    int ran = 0;
    for (const At& at : table) {
        // Runs only the frames still missing: the row for frame 20 comes after 1 frame, so it
        // advances 19.
        Engine::Frames(at.frame - ran);
        ran = at.frame;
        SCOPED_TRACE("frame " + std::to_string(at.frame));
        EXPECT_EQ(own->order(), at.order);
        EXPECT_EQ(childDriver->order(), at.childOrder);
        EXPECT_EQ(own->layer(), at.layer);
        EXPECT_EQ(childDriver->layer(), at.childLayer);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorFieldsTest, ALoopingClipStartsEachCycleFromItsFirstKeys) {
    auto clip = std::make_shared<AnimationClip>("Blink");
    clip->SetLoop(true);
    // The last keys are at 0.25 s. A length of 0.5 s gives the second values the other half of
    // each cycle.
    clip->SetLength(0.5f);
    clip->SetCurve("", "SortingDriver._order",
                   AnimationClip::MakeCurve({{0, 2}, {0.25f, 4}}, TangentMode::Constant));
    clip->SetTextKeys("", "SortingDriver._layer", {{0, "A"}, {0.25f, "B"}});
    Use(clip);
    // Frames 10 and 20 fall in the first 30-frame cycle. Frame 35 is 5 frames into the second,
    // back on the first keys, and frame 50 is 20 frames in, past the key at 0.25 s.
    const At table[] = {{10, 2, 0, "A", "Default"},
                        {20, 4, 0, "B", "Default"},
                        {35, 2, 0, "A", "Default"},
                        {50, 4, 0, "B", "Default"}};
    int ran = 0;
    for (const At& at : table) {
        Engine::Frames(at.frame - ran);
        ran = at.frame;
        SCOPED_TRACE("frame " + std::to_string(at.frame));
        EXPECT_EQ(own->order(), at.order);
        EXPECT_EQ(own->layer(), at.layer);
        EXPECT_EQ(childDriver->order(), 0) << "nothing animates the child";
    }
}

TEST_F(AnimatorFieldsTest, ACrossFadeBlendsNumbersButSwitchesIntegersAndTextsHalfWay) {
    auto from = std::make_shared<AnimationClip>("From");
    from->SetCurve("", "SortingDriver._order", AnimationCurve::Constant(0, 1, 10));
    // The scale goes from 0 in this clip to 1 in the other, so its blended value reads directly as
    // the weight of the fade.
    from->SetCurve("", "localScale.x", AnimationCurve::Constant(0, 1, 0));
    from->SetTextKeys("", "SortingDriver._layer", {{0, "Back"}});
    auto to = std::make_shared<AnimationClip>("To");
    to->SetCurve("", "SortingDriver._order", AnimationCurve::Constant(0, 1, 20));
    to->SetCurve("", "localScale.x", AnimationCurve::Constant(0, 1, 1));
    to->SetTextKeys("", "SortingDriver._layer", {{0, "UI"}});
    controller->AddState("To", to);
    Use(from);
    Engine::Frame();
    ASSERT_EQ(own->order(), 10);
    // 0.4 s is 24 frames, so the checks after 6 and 18 frames lie on either side of the half-way
    // switch at 12.
    animator->CrossFadeInFixedTime("To", 0.4f);

    Engine::Frames(6);  // a quarter of the fade
    EXPECT_NEAR(root->transform()->localScale().x, 0.25f, 1e-4f);
    EXPECT_EQ(own->order(), 10) << "an integer is not blended into 12 or 13";
    EXPECT_EQ(own->layer(), "Back");
    Engine::Frames(12);  // three quarters
    EXPECT_NEAR(root->transform()->localScale().x, 0.75f, 1e-4f);
    EXPECT_EQ(own->order(), 20);
    EXPECT_EQ(own->layer(), "UI");
    // This makes 28 frames since the fade began, 4 more than it lasts, so the transition must have
    // ended.
    Engine::Frames(10);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(own->order(), 20);
    EXPECT_EQ(own->layer(), "UI");
}

TEST_F(AnimatorFieldsTest, NamesHaveOneKindAndMissingTargetsOrNamesAreHandledQuietlyOrOnce) {
    // IsKnown answers for names a curve can drive and IsKnownText for names text keys can drive; a
    // name belongs to one of them.
    EXPECT_TRUE(AnimatorBindings::IsKnown("SortingDriver._order"));
    EXPECT_TRUE(AnimatorBindings::IsInt("SortingDriver._order"));
    EXPECT_FALSE(AnimatorBindings::IsKnownText("SortingDriver._order"));
    EXPECT_TRUE(AnimatorBindings::IsKnownText("SortingDriver._layer"));
    EXPECT_FALSE(AnimatorBindings::IsKnown("SortingDriver._layer")) << "a curve cannot drive a text";

    // Direct writes: rounding, the int range, a value that is not a number.
    const struct {
        float value;
        bool applied;
        // The field after the write. Halves round away from zero and huge values stop at the int
        // limits. A NaN is refused and leaves the field alone, so its row expects the result of
        // the row before it and must stay behind it.
        int order;
    } writes[] = {{2.5f, true, 3},
                  {-2.5f, true, -3},
                  {4.49f, true, 4},
                  {1e20f, true, 2147483647},
                  {-1e20f, true, -2147483647 - 1},
                  {NAN, false, -2147483647 - 1}};
    for (const auto& w : writes) {
        SCOPED_TRACE(w.value);
        EXPECT_EQ(AnimatorBindings::Apply(*root, "SortingDriver._order", w.value), w.applied);
        EXPECT_EQ(own->order(), w.order);
    }
    // A write of the wrong kind returns false, in either direction.
    EXPECT_FALSE(AnimatorBindings::Apply(*root, "SortingDriver._layer", 1.0f));
    EXPECT_FALSE(AnimatorBindings::ApplyText(*root, "SortingDriver._order", "UI"));
    EXPECT_TRUE(AnimatorBindings::ApplyText(*root, "SortingDriver._layer", "UI"));
    EXPECT_EQ(own->layer(), "UI");

    // Registering a name again as another kind replaces it.
    AnimatorBindings::RegisterText("SortingDriver._order", [](GameObject&, const std::string&) {});
    EXPECT_FALSE(AnimatorBindings::IsKnown("SortingDriver._order"));
    EXPECT_TRUE(AnimatorBindings::IsKnownText("SortingDriver._order"));
    // Restores the integer binding replaced above, which the curve in the next part relies on.
    SortingDriver::RegisterBindings();

    // A clip over an object without the component, a missing child and an unknown text property.
    GameObject* bare = GameObject::Create("Bare");
    Animator* other = bare->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>("Odd");
    clip->SetCurve("", "SortingDriver._order", AnimationCurve::Constant(0, 1, 4));
    clip->SetTextKeys("", "SortingDriver._layer", {{0, "UI"}});
    clip->SetTextKeys("Nobody/Here", "SortingDriver._layer", {{0, "UI"}});
    clip->SetTextKeys("", "nobody.knows", {{0, "x"}});
    controller->AddState("Odd", clip);
    // Use is not called in this test, so the root's animator has no controller and only this one
    // plays the clip.
    other->SetController(controller);
    other->Play("Odd");
    Engine::Frames(5);
    // Five frames give one warning, so the unknown name is not reported again on each frame. The
    // total below shows that the absent component and the absent child log no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown text property 'nobody.knows'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AnimatorFieldsTest, TextKeysAndIntegerCurvesReadFromJsonAndBadKeysAreRefused) {
    const char* text = R"({
        "name": "Sort",
        "curves": [{"property": "SortingDriver._order", "tangents": "constant", "keys": [[0, 3], [0.5, 7]]}],
        "texts": [
            {"property": "SortingDriver._layer", "keys": [[0.5, "UI"], [0, "Back"]]},
            {"path": "Child", "property": "SortingDriver._layer", "keys": [[0, "Top"]]},
            {"property": "SortingDriver._layer", "keys": [[0, 5]]},
            {"property": "SortingDriver._layer", "keys": []},
            {"path": 3, "property": "SortingDriver._layer", "keys": [[0, "x"]]},
            {"keys": [[0, "x"]]},
            "text"
        ]
    })";
    AnimationClip clip = LoadAnimationClipJson(text, "Sort.json");
    // Of seven entries two are kept. The refused five have a number as the text, an empty key
    // list, a path that is not a string, no property, and a plain string in place of an object.
    ASSERT_EQ(clip.texts().size(), 2u);
    EXPECT_EQ(clip.texts()[0].keys.front().value, "Back") << "keys in time order";
    EXPECT_EQ(log.Count(LogLevel::Warning, "a text property of 'Sort.json' was skipped"), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "[time, text]"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The last keys, of the curve and of the text, are both at 0.5 s.
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    Use(std::make_shared<AnimationClip>(clip));
    Engine::Frames(10);
    EXPECT_EQ(own->order(), 3);
    EXPECT_EQ(own->layer(), "Back");
    EXPECT_EQ(childDriver->layer(), "Top");
    // Now 40 frames, or 0.67 s, have run, which is past the end, so the last values are held.
    Engine::Frames(30);
    EXPECT_EQ(own->order(), 7);
    EXPECT_EQ(own->layer(), "UI");

    // Clearing the log lets the counts below start from zero.
    log.Clear();
    // A wrong type for the whole list is an error and gives an empty clip, unlike a single bad
    // entry, which is skipped with a warning.
    AnimationClip broken = LoadAnimationClipJson(R"({"texts": {}})", "broken.json");
    EXPECT_TRUE(broken.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"texts\" is not a list"), 1);

    log.Clear();
    AnimationClip byCode("Code");
    byCode.SetTextKeys("", "SortingDriver._layer", {{NAN, "x"}, {0.2f, "UI"}});
    // An empty key list is refused and does not clear the property, so the keys from the call
    // before are still there.
    byCode.SetTextKeys("", "SortingDriver._layer", {});
    ASSERT_EQ(byCode.texts().size(), 1u);
    EXPECT_EQ(byCode.texts()[0].keys.size(), 1u);
    // Time 0 lies before the remaining key at 0.2 s, and the first key's text applies there too.
    EXPECT_EQ(byCode.texts()[0].Evaluate(0), "UI");
    EXPECT_EQ(log.Count(LogLevel::Warning, "non-finite time were dropped"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "needs at least one key"), 1);
}
