// The input script: each event form read, positions flipped to the y-up screen, malformed lines reported
// with their file and line and left out, and events fed before their own frame.
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

using Kind = ScriptEvent::Kind;

// Leaves the typed text at its default, as every event but a text one carries none.
ScriptEvent Event(int frame, Kind kind, Vector2 position, int line) {
    return {frame, kind, position, line};
}

// The position stays at its default, since typed text has no place on the screen.
ScriptEvent Typed(int frame, std::string text, int line) {
    return {frame, Kind::Text, {}, line, std::move(text)};
}

}  // namespace

TEST(InputScriptTest, ReadsEveryEventFormWithTopLeftPositionsFlipped) {
    LogCapture log;
    InputScript s = ParseInputScript(
        "# a comment, then a blank line\n"
        "\n"
        "1 down 540 480\n"
        "2 move 0 0\n"
        "3 up 1080 1920\n"
        "  4\tmove   12.5  100.25  \n"
        "5 key back\n"
        "6 focus lost\n"
        "6 focus gained\n"
        "7 pause on\r\n"
        "7 pause off\n"
        "   # an indented comment\n"
        "2147483647 key back",
        "in.txt");
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    std::vector<ScriptEvent> expected{
        Event(1, Kind::Down, {540, 1440}, 3), Event(2, Kind::Move, {0, 1920}, 4),
        Event(3, Kind::Up, {1080, 0}, 5),     Event(4, Kind::Move, {12.5f, 1819.75f}, 6),
        Event(5, Kind::Back, {}, 7),          Event(6, Kind::FocusLost, {}, 8),
        Event(6, Kind::FocusGained, {}, 9),   Event(7, Kind::PauseOn, {}, 10),
        Event(7, Kind::PauseOff, {}, 11),     Event(2147483647, Kind::Back, {}, 13),
    };
    EXPECT_EQ(s.events, expected);
}

TEST(InputScriptTest, EventsAreOrderedByFrameKeepingTheOrderOfOneFrame) {
    InputScript s = ParseInputScript("9 up 1 1\n2 down 1 1\n9 down 2 2\n2 move 3 3\n", "in.txt");
    ASSERT_EQ(s.events.size(), 4u);
    std::vector<int> lines;
    for (auto& e : s.events)
        lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 1, 3}));
}

TEST(InputScriptTest, ReadsTheKeysAndTypedTextOfTheDebugPanel) {
    LogCapture log;
    InputScript s = ParseInputScript(
        "1 key f12\n"
        "2 key backspace\n"
        "3 key return\n"
        "4 text 500\n"
        "5 text two words  and a tab\there\r\n"
        "6\ttext\t-7\n"
        "7 text  leading space\n"
        "8 text\n"
        "9 text \n"
        "10 key F12\n",
        "in.txt");
    std::vector<ScriptEvent> expected{
        Event(1, Kind::F12, {}, 1),
        Event(2, Kind::Backspace, {}, 2),
        Event(3, Kind::Return, {}, 3),
        Typed(4, "500", 4),
        Typed(5, "two words  and a tab\there", 5),
        Typed(6, "-7", 6),
        Typed(7, " leading space", 7),
    };
    EXPECT_EQ(s.events, expected);
    EXPECT_EQ(s.errors, (std::vector<std::string>{
                            "in.txt:8: 'text' takes the characters to type after one space",
                            "in.txt:9: 'text' takes the characters to type after one space",
                            "in.txt:10: 'key' takes 'back', 'f12', 'backspace' or 'return'",
                        }));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// The numbers sit just past their limits: 2147483648 is one more than an int holds, and 1081 and
// 1920.5 lie just off the screen, whose far corner 1080 1920 is still accepted. 'nan' needs its
// own line because a NaN compares false with both bounds, so a plain "below or above" check would
// let it through.
TEST(InputScriptTest, MalformedLinesAreReportedWithFileAndLineAndLeftOut) {
    LogCapture log;
    InputScript s = ParseInputScript(
        "0 key back\n"
        "-1 key back\n"
        "x down 1 1\n"
        "2147483648 key back\n"
        "5\n"
        "5 down 100\n"
        "5 down 100 200 300\n"
        "5 move 1081 0\n"
        "5 move 0 1920.5\n"
        "5 move -1 0\n"
        "5 up ten 10\n"
        "5 up nan 10\n"
        "5 key escape\n"
        "5 key\n"
        "5 focus on\n"
        "5 pause lost\n"
        "5 pause on now\n"
        "5 tap 1 1\n"
        "5 DOWN 1 1\n"
        "6 key back\n",
        "script.txt");
    std::vector<std::string> expected{
        "script.txt:1: '0' is not a frame number (1 or more)",
        "script.txt:2: '-1' is not a frame number (1 or more)",
        "script.txt:3: 'x' is not a frame number (1 or more)",
        "script.txt:4: '2147483648' is not a frame number (1 or more)",
        "script.txt:5: an event is missing after the frame number",
        "script.txt:6: 'down' takes an x and a y in reference pixels",
        "script.txt:7: 'down' takes an x and a y in reference pixels",
        "script.txt:8: the position '1081 0' is not a point of the 1080x1920 screen",
        "script.txt:9: the position '0 1920.5' is not a point of the 1080x1920 screen",
        "script.txt:10: the position '-1 0' is not a point of the 1080x1920 screen",
        "script.txt:11: the position 'ten 10' is not a point of the 1080x1920 screen",
        "script.txt:12: the position 'nan 10' is not a point of the 1080x1920 screen",
        "script.txt:13: 'key' takes 'back', 'f12', 'backspace' or 'return'",
        "script.txt:14: 'key' takes 'back', 'f12', 'backspace' or 'return'",
        "script.txt:15: 'focus' takes 'lost' or 'gained'",
        "script.txt:16: 'pause' takes 'on' or 'off'",
        "script.txt:17: 'pause' takes 'on' or 'off'",
        "script.txt:18: unknown event 'tap' (down, move, up, key, text, focus or pause)",
        "script.txt:19: unknown event 'DOWN' (down, move, up, key, text, focus or pause)",
    };
    EXPECT_EQ(s.errors, expected);
    // Each error is logged once, in script order, with the same words as in `errors` plus a prefix
    // and an ending.
    std::vector<std::string> logged;
    for (const std::string& e : expected)
        logged.push_back("Input script: " + e + "; the line is left out");
    EXPECT_EQ(log.Lines(LogLevel::Error), logged);
    // An ASSERT, because the next check indexes the first event.
    ASSERT_EQ(s.events.size(), 1u) << "the good line still plays";
    EXPECT_EQ(s.events[0], Event(6, Kind::Back, {}, 20));
}

// A bad line does not fail the load: the script comes back with its good events and the errors
// beside them. Only a file that cannot be read gives no script and fills `error`.
TEST(InputScriptTest, LoadReadsAFileAndNamesAFileItCannotRead) {
    RenderTempFolder folder;
    std::string path = folder.File("input.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(path) << "3 key back\nbad line\n";
    std::string error;
    LogCapture log;
    auto s = LoadInputScript(path, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->events.size(), 1u);
    EXPECT_EQ(s->errors, (std::vector<std::string>{path + ":2: 'bad' is not a frame number (1 or more)"}));

    EXPECT_FALSE(LoadInputScript(folder.File("missing.txt"), error));
    EXPECT_EQ(error, "cannot read the input script '" + folder.File("missing.txt") + "'");
    EXPECT_FALSE(LoadInputScript(folder.Path().string(), error)) << "a folder is not a script";
}

namespace {

// Global so that the test can read what the component's callbacks recorded. It outlives each test,
// so SetUp empties it.
std::vector<std::string> g_phone;

class PhoneRecorder : public MonoBehaviour {
public:
    void OnApplicationFocus(bool f) override { g_phone.push_back(f ? "focus gained" : "focus lost"); }
    void OnApplicationPause(bool p) override { g_phone.push_back(p ? "pause on" : "pause off"); }
};

class ScriptPlayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_phone.clear();
        GameObject::Create("recorder")->AddComponent<PhoneRecorder>();
    }
};

}  // namespace

// The script's y values are flipped on the way in: 1820 arrives as 100 and 1720 as 200. A scripted
// 'key back' shows up as the Escape key.
TEST_F(ScriptPlayerTest, FeedsEachFramesEventsBeforeThatFrame) {
    ScriptPlayer player(
        ParseInputScript("2 down 100 1820\n3 move 200 1720\n4 up 200 1720\n4 key back\n"
                         "5 focus lost\n5 pause on\n6 pause off\n6 focus gained\n",
                         "in.txt"));
    // The order every caller of the player has to keep: first the events of frame f, then the
    // frame itself.
    auto frame = [&](int f) {
        player.FeedBefore(f);
        Engine::Frame();
    };
    frame(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    frame(2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 100);
    frame(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200);
    frame(4);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(g_phone.empty());
    // Frame 5 is taken apart by hand to show that focus and pause reach the components and the
    // Application flags inside FeedBefore, with no frame run in between.
    player.FeedBefore(5);
    EXPECT_EQ(g_phone, (std::vector<std::string>{"focus lost", "pause on"}))
        << "delivered before frame 5 runs";
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    Engine::Frame();
    frame(6);
    EXPECT_EQ(g_phone, (std::vector<std::string>{"focus lost", "pause on", "pause off", "focus gained"}));
    EXPECT_EQ(player.Remaining(), 0);
}

// The first call is already for frame 5, so the events of frames 1 and 2 are gone without being
// played late. The one of frame 9 still counts as remaining until its own call.
TEST_F(ScriptPlayerTest, EventsOfFramesPassedOverAreDroppedAndLaterOnesWait) {
    ScriptPlayer player(ParseInputScript("1 key back\n2 key back\n9 key back\n", "in.txt"));
    player.FeedBefore(5);
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(player.Remaining(), 1);
    player.FeedBefore(9);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(player.Remaining(), 0);
}

// Text and keys share one input string per frame: "5x", then '\b' for backspace, then "00", then
// '\n' for return. F12 is a key press that adds no character.
TEST_F(ScriptPlayerTest, KeysAndTypedTextReachInputBeforeTheirFrame) {
    ScriptPlayer player(ParseInputScript("1 key f12\n2 text 5x\n2 key backspace\n2 text 00\n2 key return\n",
                                         "in.txt"));
    player.FeedBefore(1);
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_EQ(Input::inputString(), "");
    player.FeedBefore(2);
    Engine::Frame();
    // A key counts as pressed down for a single frame, so the F12 of frame 1 must be gone by frame
    // 2.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "5x\b00\n") << "in the order of the script's lines";
}
