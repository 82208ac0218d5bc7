/*
 * Checks the typewriter effect at two levels: single writers stepped by hand with chosen time
 * steps, and TextWriterManager driving its writers from engine frames. A writer reveals its text
 * character by character, can keep the rest in place as transparent text, and calls its callback
 * once when it completes. The manager tests run for both Text and TextMeshProUGUI, each kind
 * having its own writer list. They follow a writer from being added, through frames, early
 * completion or removal, until it has left the list.
 */
#include "core/editor/TextWriterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::Assistants::Helper::TextMeshWriterSingle;
using Loomkit::Assistants::Helper::TextWriterManager;
using Loomkit::Assistants::Helper::TextWriterSingle;

// The last two digits of the colour are its alpha, so text inside this tag is laid out but fully
// transparent.
const std::string kHide = "<color=#00000000>";
const std::string kEnd = "</color>";

class TypewriterFixture : public EngineTest {
protected:
    // The base class sets up the engine first; the canvas is created after that and becomes the
    // parent of each text element.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
    }
    template <class TText>
    TText* MakeText(const std::string& name) {
        GameObject* obj = GameObject::CreateWith<RectTransform>(name, canvas->transform());
        RectTransform::Of(obj)->SetSizeDelta({400, 200});
        return obj->AddComponent<TText>();
    }
    GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// One writer, stepped by hand with exact binary steps.

struct PacingCase {
    const char* label;
    std::string text;
    float timePerCharacter;
    float step;
    bool invisible;
    // The length of this list also sets how many updates the test makes.
    std::vector<std::string> shown;  // the element's text after each update, the last one completing
};

class TypewriterPacingTest : public TypewriterFixture, public ::testing::WithParamInterface<PacingCase> {};

// Update returns true once the writer is finished, so it has to be false for all but the last
// expected text. One more call after the end must still return true, without running the callback
// again or changing the text.
TEST_P(TypewriterPacingTest, RevealsOneCharacterEachTimeTheCountdownRunsOutAndCompletesOnce) {
    const PacingCase& c = GetParam();
    Text* text = MakeText<Text>("Caption");
    text->SetText("before");
    int completed = 0;
    // The callback captures the counter by reference, which works because the counter is declared
    // before the writer and outlives it.
    TextWriterSingle writer(text, c.text, c.timePerCharacter, c.invisible, [&] { ++completed; });
    EXPECT_EQ(text->text(), "before") << "nothing shows before the first update";
    for (size_t i = 0; i < c.shown.size(); ++i) {
        SCOPED_TRACE("update " + std::to_string(i + 1));
        const bool last = i + 1 == c.shown.size();
        EXPECT_EQ(writer.Update(c.step), last);
        EXPECT_EQ(text->text(), c.shown[i]);
        EXPECT_EQ(completed, last ? 1 : 0);
        EXPECT_EQ(writer.IsActive(), !last);
    }
    EXPECT_TRUE(writer.Update(c.step));
    EXPECT_EQ(completed, 1) << "onComplete runs once";
    EXPECT_EQ(text->text(), c.text);
}

const std::string kApple = "\xF0\x9F\x8D\x8E";  // beyond the basic plane: four bytes, one character
// Two bytes in UTF-8 but one character, so a reveal that counted bytes would cut it in half.
const std::string kE = "\xC3\xA9";

// The expected texts fit a countdown that starts at 0, loses the step at each update and, while it
// is at or below 0, reveals a character and gains the time per character. With 0.25 and a step of
// 0.125 it goes to -0.125 (shows "a", back to 0.125), 0 (shows "ab", back to 0.25), 0.125 (nothing
// new), 0 (shows "abc"). A step of 0.5 first gives -0.5, which pays for three characters. Quarters
// and eighths are exact in binary, so reaching 0 isn't subject to rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypewriterPacingTest,
    ::testing::Values(PacingCase{"EveryOtherStep", "abc", 0.25f, 0.125f, false, {"a", "ab", "ab", "abc"}},
                      PacingCase{"SeveralInOneStep", "abcde", 0.25f, 0.5f, false, {"abc", "abcde"}},
                      PacingCase{"ZeroTimeAllAtOnce", "abc", 0.0f, 0.125f, false, {"abc"}},
                      PacingCase{"NegativeTimeReadAsZero", "abc", -1.0f, 0.125f, false, {"abc"}},
                      PacingCase{"EmptyText", "", 0.25f, 0.125f, false, {""}},
                      PacingCase{
                          "InvisibleTail",
                          "ab c",
                          0.25f,
                          0.125f,
                          true,
                          {"a" + kHide + "b c" + kEnd, "ab" + kHide + " c" + kEnd, "ab" + kHide + " c" + kEnd,
                           "ab " + kHide + "c" + kEnd, "ab " + kHide + "c" + kEnd, "ab c"}},
                      PacingCase{"MultiByteLetters",
                                 "h" + kE + kApple,
                                 0.25f,
                                 0.125f,
                                 true,
                                 {"h" + kHide + kE + kApple + kEnd, "h" + kE + kHide + kApple + kEnd,
                                  "h" + kE + kHide + kApple + kEnd, "h" + kE + kApple}},
                      PacingCase{"StrayBytesAreCharacters",
                                 "a\xFF"
                                 "b",
                                 0.25f,
                                 0.25f,
                                 false,
                                 {"a\xFF",
                                  "a\xFF"
                                  "b"}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return std::string(info.param.label); });

// Measuring the full text first gives the size that each partly revealed state has to match.
// Without the hidden tail the text would grow and might wrap differently as characters appear.
TEST_F(TypewriterFixture, TheInvisibleTailKeepsTheLayoutOfTheWholeText) {
    auto* text = MakeText<TextMeshProUGUI>("Caption");
    const std::string full = "Drop two melons together";
    text->SetText(full);
    const Vector2 whole = text->preferredSize();
    ASSERT_GT(whole.x, 0);
    TextMeshWriterSingle writer(text, full, 0.25f, true, nullptr);
    bool done = false;
    // The limit only keeps a writer that never finishes from hanging the test; the text has 24
    // characters, far fewer than 100.
    for (int i = 0; i < 100 && !done; ++i) {
        done = writer.Update(0.25f);
        EXPECT_EQ(text->preferredSize(), whole) << text->text();
    }
    EXPECT_TRUE(done);
}

TEST_F(TypewriterFixture, AWriterWhoseTextIsGoneStopsWithoutCompleting) {
    Text* text = MakeText<Text>("Caption");
    int completed = 0;
    TextWriterSingle writer(text, "abc", 0.25f, false, [&] { ++completed; });
    // One update before the element is destroyed puts the writer in mid-text, so it is stopped
    // while characters are still due.
    writer.Update(0.125f);
    Object::Destroy(text->gameObject());
    // The frame lets the destruction take effect before the writer is updated again.
    Engine::Frame();
    // True means there is nothing left to update, not that the text was completed: the callback
    // count below stays at 0.
    EXPECT_TRUE(writer.Update(0.125f));
    EXPECT_FALSE(writer.IsActive());
    EXPECT_EQ(writer.GetUIText(), nullptr);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "TextWriter: the text element of a writer is gone"), 1);
}

// ---------------------------------------------------------------------------------------------------------
// The manager, on both text kinds.

template <class TText>
class TextWriterManagerTest : public TypewriterFixture {
protected:
    // The manager component has to exist before the tests use its static functions, because
    // Writers reaches the lists through Instance().
    void SetUp() override {
        TypewriterFixture::SetUp();
        GameObject::Create("Typewriter")->AddComponent<TextWriterManager>();
    }
    // The two lists hold different writer types, so the return type is deduced. With if constexpr
    // only the branch for this TText is compiled in, and the function has a single return type per
    // kind.
    static const auto& Writers() {
        if constexpr (std::is_same_v<TText, Text>)
            return TextWriterManager::Instance()->textWriterSingleList();
        else
            return TextWriterManager::Instance()->textMeshWriterSingleList();
    }
    // The element type picks the overload of AddWriterStatic. The invisible tail is switched off,
    // so in these tests the element holds just the characters revealed so far.
    static auto Add(TText* text, std::string what, float perCharacter, bool removeBefore,
                    std::function<void()> done) {
        return TextWriterManager::AddWriterStatic(text, std::move(what), perCharacter, false, removeBefore,
                                                  std::move(done));
    }
};

class KindNames {
public:
    // GoogleTest calls this for each type in the list and uses the result in the suite's name, in
    // place of a bare index.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, Text> ? "Text" : "TextMeshProUGUI";
    }
};

using TextKinds = ::testing::Types<Text, TextMeshProUGUI>;
TYPED_TEST_SUITE(TextWriterManagerTest, TextKinds, KindNames);

TYPED_TEST(TextWriterManagerTest, WritersRunOnUnscaledTimeAndLeaveTheListWhenComplete) {
    Time::SetTimeScale(0);  // a paused game still finishes its captions
    // The base class depends on the type parameter, so its members need this->, and the explicit
    // template argument needs the template keyword.
    auto* text = this->template MakeText<TypeParam>("Caption");
    int completed = 0;
    auto writer = this->Add(text, "Melon!", 0.05f, true, [&] { ++completed; });
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(this->Writers().size(), 1u);
    // Six characters, one each 0.05 s, in 1/60 s frames: the last shows in frame 16 (give or take one).
    int frames = 0;
    // Stops on completion or after 30 frames, so a writer that stands still fails the checks below
    // instead of looping forever.
    while (completed == 0 && frames < 30) {
        Engine::Frame();
        ++frames;
        if (completed == 0) {
            EXPECT_NE(text->text(), "Melon!");
        }
    }
    // The first character shows in frame 1 and the other five need 5 * 0.05 = 0.25 s, which is 15
    // frames at 1/60 s: 1 + 15 = 16. The margin of one frame on each side allows for rounding, as
    // neither number is exact in binary.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_EQ(text->text(), "Melon!");
    EXPECT_FALSE(writer->IsActive());
    EXPECT_TRUE(this->Writers().empty());
    // Frames after the end would reveal a writer that stayed active and completed a second time.
    for (int i = 0; i < 10; ++i)
        Engine::Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Time::time(), 0.0f) << "scaled time stood still";
    EXPECT_EQ(this->log.Count(LogLevel::Error), 0);
}

TYPED_TEST(TextWriterManagerTest, WriteAllAndDestroyShowsEverythingCompletesOnceAndRemovesTheWriter) {
    auto* text = this->template MakeText<TypeParam>("Caption");
    auto* other = this->template MakeText<TypeParam>("Other");
    int completed = 0;
    auto writer = this->Add(text, "A long caption", 0.5f, true, [&] { ++completed; });
    // A second writer on another element shows that finishing one leaves the rest of the list
    // alone. It also has no callback, which is allowed.
    auto sibling = this->Add(other, "Keeps going", 0.5f, true, nullptr);
    // At 0.5 s per character a single frame reveals only the first one, so most of the caption is
    // left for WriteAllAndDestroy.
    Engine::Frame();
    EXPECT_EQ(text->text(), "A");
    writer->WriteAllAndDestroy();
    EXPECT_EQ(text->text(), "A long caption");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(writer->IsActive());
    ASSERT_EQ(this->Writers().size(), 1u);
    EXPECT_EQ(this->Writers()[0], sibling);
    writer->WriteAllAndDestroy();
    // Sixty frames are about one second, enough for two more characters at this pace, so a writer
    // that was still running would have had time to act.
    for (int i = 0; i < 60; ++i)
        Engine::Frame();
    EXPECT_EQ(completed, 1) << "neither a second call nor later frames complete it again";
    EXPECT_EQ(text->text(), "A long caption");
}

TYPED_TEST(TextWriterManagerTest, ANewWriterReplacesTheOldOneOnlyWhenAsked) {
    for (bool removeBefore : {true, false}) {
        SCOPED_TRACE(removeBefore ? "removing first" : "keeping both");
        auto* text = this->template MakeText<TypeParam>("Caption");
        int firstDone = 0, secondDone = 0;
        // With a time of 0 a writer shows its whole text in its first update, so one frame is
        // enough to settle both cases.
        auto first = this->Add(text, "first", 0.0f, true, [&] { ++firstDone; });
        auto second = this->Add(text, "second", 0.0f, removeBefore, [&] { ++secondDone; });
        EXPECT_EQ(this->Writers().size(), removeBefore ? 1u : 2u);
        // Removal happens while the second writer is being added, before any frame runs, and the
        // caller's pointer to the first stays usable.
        EXPECT_EQ(first->IsActive(), !removeBefore);
        Engine::Frame();
        EXPECT_EQ(firstDone, removeBefore ? 0 : 1) << "a removed writer never completes";
        EXPECT_EQ(secondDone, 1);
        // When both are kept they write to the same element in one frame, and the text of the one
        // added later is what remains.
        EXPECT_EQ(text->text(), "second");
        EXPECT_TRUE(this->Writers().empty());
    }
}

TYPED_TEST(TextWriterManagerTest, RemovingAnElementsWritersStopsThemWhereTheyAre) {
    auto* text = this->template MakeText<TypeParam>("Caption");
    auto* other = this->template MakeText<TypeParam>("Other");
    int completed = 0;
    auto stopped = this->Add(text, "abcdef", 0.5f, true, [&] { ++completed; });
    auto going = this->Add(other, "xy", 0.0f, true, [&] { ++completed; });
    // Called before the first frame, so the stopped writer has shown nothing and its element stays
    // empty. Only the other writer completes, which makes the shared count 1.
    TextWriterManager::RemoveWriterStatic(text);
    EXPECT_FALSE(stopped->IsActive());
    Engine::Frame();
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(other->text(), "xy");
    EXPECT_EQ(completed, 1);
}

TYPED_TEST(TextWriterManagerTest, OnCompleteMayStartTheNextLineOnTheSameText) {
    auto* text = this->template MakeText<TypeParam>("Caption");
    std::vector<std::string> done;
    // The callback runs inside Engine::Frame while the manager is going through its writers, so
    // adding one here changes the list in mid-update. The new writer must neither be lost nor run
    // in the same frame. The text pointer is captured by value; the rest is captured by reference
    // and outlives both frames.
    this->Add(text, "one", 0.0f, true, [&, text] {
        done.push_back("one");
        this->Add(text, "two", 0.0f, true, [&] { done.push_back("two"); });
    });
    Engine::Frame();
    EXPECT_EQ(done, std::vector<std::string>{"one"});
    EXPECT_EQ(this->Writers().size(), 1u) << "the next line waits for the next frame";
    Engine::Frame();
    EXPECT_EQ(done, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(text->text(), "two");
    EXPECT_TRUE(this->Writers().empty());
}

TYPED_TEST(TextWriterManagerTest, AMissingTextIsAnErrorAndNoWriter) {
    // The null passes through Add's typed parameter, which still selects the overload for this
    // text kind; a bare nullptr would not say which one is meant.
    EXPECT_EQ(this->Add(nullptr, "lost", 0.1f, true, nullptr), nullptr);
    EXPECT_EQ(this->log.Count(LogLevel::Error, "TextWriterManager: a writer needs a text element"), 1);
    // The total is checked beside the exact message, so a second error of another wording would
    // fail the test.
    EXPECT_EQ(this->log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(this->Writers().empty());
}

}  // namespace
