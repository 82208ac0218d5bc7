// The window's events as the game sees them: the mouse as the one finger on the y-up reference screen,
// Escape as the back key, and focus and minimise in a phone's order. No display is needed: the events are
// built by hand.
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/render/GameWindow.h"
#include "tests/support/EngineTest.h"

namespace {

// Global because the probe is created through AddComponent and holds no link to the test. It
// outlives each test, so SetUp empties it.
std::vector<std::string> g_calls;

// Writes each callback down as words in the order it arrives, so a test can compare a whole
// sequence at once and catch a missing, doubled or swapped call.
class PhoneProbe : public MonoBehaviour {
public:
    void OnApplicationFocus(bool f) override { g_calls.push_back(f ? "focus gained" : "focus lost"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(p ? "pause on" : "pause off"); }
};

// SDL_Event is a union, and the type tells the reader which member is valid. The empty braces zero
// the fields that are not set here.
SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// Serves both press and release through the type. The position is in window pixels, counted from
// the top left with y downwards.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Motion events carry their position in their own union member, so the button fields cannot be
// used for them.
SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A repeat other than 0 marks a press that the system generates while the key is held down.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class GameWindowEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        GameObject::Create("probe")->AddComponent<PhoneProbe>();
    }
    // The window is half the reference size each way, so one window pixel counts as two reference
    // pixels in the tests that use this.
    WindowRequest Send(const SDL_Event& e) { return HandleWindowEvent(e, 540, 960); }
};

}  // namespace

// x is scaled by 1080 / w, and y becomes 1920 - y * 1920 / h, then both are clamped. For example
// (800, -5) in 540x960 gives (1600, 1930), which is held to (1080, 1920). One empty side is enough
// for the centre, as dividing by a zero width has no usable result.
TEST(WindowToReferenceTest, ScalesWindowPixelsAndFlipsYClampingToTheScreen) {
    struct Case {
        float x, y;
        int w, h;
        Vector2 expected;
    } cases[] = {
        {0, 0, 540, 960, {0, 1920}},       // the window's top left is the screen's top left
        {0, 960, 540, 960, {0, 0}},        // its bottom edge is y 0
        {270, 480, 540, 960, {540, 960}},  // the centre
        {540, 960, 540, 960, {1080, 0}},
        {1080, 1920, 1080, 1920, {1080, 0}},  // a full-size window is the reference itself
        {-20, 2000, 540, 960, {0, 0}},        // outside the window: clamped to the screen
        {800, -5, 540, 960, {1080, 1920}},
        {10, 10, 0, 960, {540, 960}},  // an empty window gives the centre
    };
    for (const Case& c : cases) {
        Vector2 p = WindowToReference(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
}

// The tighter side is cut to 90 percent and the other follows from 9:16, with fractions dropped. A
// height of 1080 gives 972, and 972 * 9 / 16 = 546.75 gives 546. A width of 400 gives 360, and 360
// * 16 / 9 = 640. The result never goes below 90x160 in these cases, even for a zero or negative
// display size.
TEST(FitWindowToDisplayTest, KeepsThePortraitShapeInsideNinetyPercentOfTheDisplay) {
    struct Case {
        int w, h;
        SDL_Point expected;
    } cases[] = {
        {1920, 1080, {546, 972}},                           // a landscape display: the height decides
        {1280, 1024, {518, 921}}, {400, 1920, {360, 640}},  // a narrow display: the width decides
        {0, 0, {90, 160}},                                  // nothing usable: the smallest window
        {-5, 100, {90, 160}},
    };
    for (const Case& c : cases) {
        SDL_Point p = FitWindowToDisplay(c.w, c.h);
        EXPECT_EQ(p.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.expected.y) << c.w << "x" << c.h;
    }
}

TEST_F(GameWindowEventsTest, LeftButtonIsThePointerInReferencePixelsYUp) {
    // Doubled and flipped: x = 135 * 2 = 270 and y = 1920 - 240 * 2 = 1440.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240));
    // Sent after the left press and at another place, so the position checks below would fail if
    // this button moved the pointer.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 900));  // other buttons are not the finger
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 270);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1440);

    Send(MouseMove(270, 720));
    Engine::Frame();
    // The press is reported in its own frame only, while the held state lasts until the release.
    // The events must therefore be sent before the Frame call whose input is checked.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 540);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 480);

    Send(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 720));
    Engine::Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(GameWindowEventsTest, EscapeIsTheBackKeyOncePerPress) {
    Send(Key(SDLK_ESCAPE));
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The frame of the first press is over, so the key would read as pressed again only if the
    // repeat counted as a new press.
    Send(Key(SDLK_ESCAPE, 1));  // the key held down repeating
    Send(Key(SDLK_a));
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(GameWindowEventsTest, F12BackspaceReturnAndTypedTextReachInput) {
    auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event's text is a fixed-size array, so the copy is bounded by its size and always
        // ends with a zero.
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        return e;
    };
    Send(Key(SDLK_F12));
    Send(text("4"));
    // One character of two UTF-8 bytes, which must arrive whole and unchanged.
    Send(text("\xC3\xA9"));
    Send(Key(SDLK_BACKSPACE));
    Send(Key(SDLK_BACKSPACE, 1));  // held down, it goes on erasing
    // The keypad's Enter counts as Return and also adds a newline to the typed text.
    Send(Key(SDLK_KP_ENTER));
    Engine::Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Text and editing keys from one frame share a single string in the order sent. The repeated
    // Backspace adds a second \b.
    EXPECT_EQ(Input::inputString(), "4\xC3\xA9\b\b\n");

    Send(Key(SDLK_F12, 1));  // a held F12 presses once
    Send(Key(SDLK_RETURN, 1));
    Engine::Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F12));
    // Empty for two reasons: a repeated Return adds no newline, unlike a repeated Backspace, and
    // the previous frame's text is not carried over.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(GameWindowEventsTest, ClosingTheWindowAsksToQuit) {
    EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_CLOSE)), WindowRequest::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowRequest::Quit);
    EXPECT_EQ(Send(WindowEvent(SDL_WINDOWEVENT_MOVED)), WindowRequest::None);
    // Escape goes to the game as input and does not ask the window to close.
    EXPECT_EQ(Send(Key(SDLK_ESCAPE)), WindowRequest::None);
}

// Losing focus is reported before the pause, and the pause ends before focus returns. When the
// minimise comes first it must still yield both words in that order, and the late focus event must
// not add a second "focus lost". A restore without an earlier minimise reports nothing.
TEST_F(GameWindowEventsTest, MinimiseAndRestoreFollowThePhonesOrderWhicheverEventComesFirst) {
    struct Case {
        const char* name;
        std::vector<Uint8> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"focus lost, then minimised",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {"focus lost", "pause on"}},
        {"minimised before focus lost",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
         {"focus lost", "pause on"}},
        {"minimised, restored, focus gained",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"focus lost", "pause on", "pause off", "focus gained"}},
        {"minimised, focus gained before restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED},
         {"focus lost", "pause on", "pause off", "focus gained"}},
        {"only the focus moves to another window and back",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"focus lost", "focus gained"}},
        {"restored from a maximised size while running",
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN},
         {}},
    };
    for (const Case& c : cases) {
        // Cleared at the start of each round because bringing the app back at the end of the last
        // one can itself record calls.
        g_calls.clear();
        for (Uint8 kind : c.events)
            Send(WindowEvent(kind));
        // No frame runs in between, so the callbacks must come directly from handling the events.
        EXPECT_EQ(g_calls, c.expected) << c.name;
        Application::BringToForeground();  // back to a running, focused app for the next case
    }
}
