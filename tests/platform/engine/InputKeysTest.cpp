// The keys and typed text of Input: a key counts in the one frame after it was fed, typed text and the
// editing keys keep their order in the frame's input string, and the advertisement's filter takes the back
// key but lets the other keys and the text by.
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "tests/support/EngineTest.h"

namespace {

using InputKeysTest = EngineTest;

}  // namespace

TEST_F(InputKeysTest, AKeyCountsForOneFrameAndEachKeyOnItsOwn) {
    Input::FeedKey(KeyCode::F12);
    Input::FeedKey(KeyCode::F12);  // twice in one frame: still one press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12)) << "not before the next frame";
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
}

TEST_F(InputKeysTest, TheInputStringKeepsTheOrderOfTextAndEditingKeys) {
    Input::FeedText("ab");
    Input::FeedKey(KeyCode::Backspace);
    Input::FeedText("c\x01\x7F\n");  // control characters in typed text are left out
    Input::FeedKey(KeyCode::Return);
    Input::FeedText("");
    Engine::Frame();
    EXPECT_EQ(Input::inputString(), "ab\bc\n");
    Engine::Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputKeysTest, TheFilterTakesTheBackKeyButNotTheOtherKeysOrText) {
    int seenBackKeys = 0;
    Input::SetFilter([&](Input::PointerEvent, Vector2, bool backKey) {
        if (backKey) ++seenBackKeys;
        return true;  // an advertisement on screen takes everything it is shown
    });
    Input::FeedBackKey();
    Input::FeedKey(KeyCode::F12);
    Input::FeedText("9");
    Input::FeedPointer(Input::PointerEvent::Down, {10, 10});
    Engine::Frame();
    Input::SetFilter(nullptr);
    EXPECT_EQ(seenBackKeys, 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_EQ(Input::inputString(), "9");
}

TEST_F(InputKeysTest, ResetForgetsPendingKeysTextAndTheTextEntry) {
    Input::FeedKey(KeyCode::Return);
    Input::FeedText("x");
    Input::SetTextInputActive(true);
    Input::Reset();
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::textInputActive());
}
