// Running the game in-process as `orchard` would: headless frames on the fixed clock, scripted input on
// its frame, the screenshot of the last frame, the settings of the command line, the exit codes, and the
// end of every run delivering focus lost and then pause on.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/WriteFailures.h"
#include "platform/engine/SceneManager.h"
#include "sdk/facade/CRVManager.h"
#include "services/analytics/TrackingManager.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

// Carries data both ways: a test sets `quitAt` and `clearFromFrame` before the run, and the
// Recorder fills the lists during it. Frames count from 1, so a `quitAt` of 0 never matches.
struct Record {
    std::vector<std::string> events;      // updates, input seen, focus, pause, destroy, in order
    std::vector<double> realtimes;        // real time at each update
    std::vector<double> deltas;           // scaled step at each update
    int quitAt = 0;                       // asks the application to quit in this frame's update
    std::optional<Color> clearFromFrame;  // sets the clear colour to (frame / 100, 0, 0) every update
};

// Global because the Recorder is destroyed before RunGame returns, while the tests read the
// results afterwards. SetUp resets it.
Record g_record;

// Default stream formatting prints whole floats without decimals, so the expected texts read
// "540,1440".
std::string Position() {
    std::ostringstream s;
    s << Input::mousePosition().x << "," << Input::mousePosition().y;
    return s.str();
}

// Writes everything it sees into one list, so the tests can check the order across updates, input,
// focus, pause and destruction and not just that each took place.
class Recorder : public MonoBehaviour {
    ORCHARD_TYPE(Recorder, "Tests.Recorder")
public:
    // The "update N" entry goes in before the input of that frame is looked at, so a press in
    // frame 2 is listed after "update 2".
    void Update() override {
        long long f = Time::frameCount();
        std::string at = std::to_string(f) + ": ";
        g_record.events.push_back("update " + std::to_string(f));
        g_record.realtimes.push_back(Time::realtimeSinceStartupAsDouble());
        g_record.deltas.push_back(Time::deltaTime());
        if (Input::GetMouseButtonDown(0)) g_record.events.push_back(at + "down " + Position());
        if (Input::GetMouseButtonUp(0)) g_record.events.push_back(at + "up " + Position());
        if (Input::GetKeyDown(KeyCode::Escape)) g_record.events.push_back(at + "back");
        // Ties the picture to the frame number: frame 60 clears to a red of 0.6, which a
        // screenshot shows as 153.
        if (g_record.clearFromFrame) Renderer::Get().SetClearColor(Color(float(f) / 100.0f, 0, 0));
        if (g_record.quitAt == f) Application::Quit();
    }
    void OnApplicationFocus(bool f) override { g_record.events.push_back(f ? "focus gained" : "focus lost"); }
    void OnApplicationPause(bool p) override { g_record.events.push_back(p ? "pause on" : "pause off"); }
    void OnDestroy() override { g_record.events.push_back("destroyed"); }
};

/// Temporarily sets an environment variable (nullptr unsets it), restoring the old value.
class EnvScope {
public:
    // The old value is copied before the variable changes, because the pointer from getenv may no
    // longer be valid after setenv. Only the pointer to the name is kept, so the name has to
    // outlive the scope, as a literal does.
    EnvScope(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset goes back to unset, which is not the same as set to an empty text.
    ~EnvScope() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Built on the plain test class and not on EngineTest, because RunGame starts and shuts down the
// engine itself.
class RunGameTest : public ::testing::Test {
protected:
    void SetUp() override { g_record = {}; }
    // Undoes the process-wide state that a run or a test may leave set: write faults, registered
    // scenes, the fixed seed, the data folder and the renderer. Without this a later test would
    // inherit them.
    void TearDown() override {
        FileIO::SetSeams({});
        SceneManager::ClearRegistry();
        Random::SetFixedSeed(std::nullopt);
        DataFolder::SetRoot({});
        Renderer::Get().Reset();
    }
    // Points the data folder into the test's temporary folder, so a run does not touch the
    // player's own data. A negative `frames` leaves the count to the runner.
    Options Headless(int frames) {
        Options o;
        o.headless = true;
        o.frames = frames;
        o.dataDir = folder.File("data");
        return o;
    }
    // The hook captures nothing, since the component it adds reports through `g_record`; the hooks
    // can therefore be copied or wrapped freely.
    static RunHooks WithRecorder() {
        RunHooks hooks;
        // Persistent: it outlives the splash's hand-over to the game scene.
        hooks.afterStart = [] {
            GameObject* recorder = GameObject::Create("recorder");
            Object::DontDestroyOnLoad(recorder);
            recorder->AddComponent<Recorder>();
        };
        return hooks;
    }
    // The file name is fixed, so a second call within a test replaces the first script.
    std::string WriteScript(const std::string& text) {
        std::string path = folder.File("input.txt");
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> Updates(int from, int to) {
        std::vector<std::string> out;
        for (int f = from; f <= to; ++f)
            out.push_back("update " + std::to_string(f));
        return out;
    }
    LogCapture log;
    RenderTempFolder folder;
};

}  // namespace

// Pins the order of the ending: the last update, focus lost, pause on, and only then the
// destruction of the objects, so components can still save when they are told of the pause.
TEST_F(RunGameTest, HeadlessRunTakesItsFramesOnTheFixedStepThenGoesToTheBackgroundAndQuits) {
    EXPECT_EQ(RunGame(Headless(3), WithRecorder()), kExitOk);
    EXPECT_EQ(g_record.events, (std::vector<std::string>{"update 1", "update 2", "update 3", "focus lost",
                                                         "pause on", "destroyed"}));
    ASSERT_EQ(g_record.realtimes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The clock has already moved when the first update runs, so the three updates read 1/60,
        // 2/60 and 3/60 s and none of them reads 0.
        EXPECT_NEAR(g_record.realtimes[size_t(i)], (i + 1) / 60.0, 1e-9);
        EXPECT_NEAR(g_record.deltas[size_t(i)], 1 / 60.0, 1e-6);
    }
    EXPECT_FALSE(Engine::IsRunning()) << "the run shuts its engine down";
    EXPECT_EQ(SceneManager::activeSceneName(), "");
}

// Quit is asked for inside the update of frame 2. No update 3 follows although 100 frames were
// allowed, and the ending is the same as that of a run that used up its frames.
TEST_F(RunGameTest, QuitFromTheGameEndsTheRunAfterThatFrameTheSameWay) {
    g_record.quitAt = 2;
    EXPECT_EQ(RunGame(Headless(100), WithRecorder()), kExitOk);
    EXPECT_EQ(g_record.events,
              (std::vector<std::string>{"update 1", "update 2", "focus lost", "pause on", "destroyed"}));
}

// The Recorder adds one real time per update, so the length of that list is the number of frames
// run.
TEST_F(RunGameTest, WithoutFramesAHeadlessRunTakesSixHundred) {
    EXPECT_EQ(RunGame(Headless(-1), WithRecorder()), kExitOk);
    EXPECT_EQ(g_record.realtimes.size(), size_t(kDefaultHeadlessFrames));
}

// Positions arrive flipped to y-up: 540 480 becomes 540,1440 and 0 1920 becomes 0,0. Focus events
// are listed before the update of their frame, as they are delivered before it runs. Focus is back
// from frame 7 on, so the end of the run sends focus lost again. The event of frame 99 never gets
// its turn and is reported in one warning.
TEST_F(RunGameTest, ScriptedEventsReachTheGameBeforeTheirFrame) {
    Options o = Headless(8);
    o.inputFile = WriteScript(
        "# press in the middle of the upper half, drag to the bottom left, let go\n"
        "2 down 540 480\n"
        "3 move 0 1920\n"
        "4 up 0 1920\n"
        "5 key back\n"
        "6 focus lost\n"
        "7 focus gained\n"
        "99 key back\n");
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitOk);
    std::vector<std::string> expected{"update 1",   "update 2",   "2: down 540,1440", "update 3",
                                      "update 4",   "4: up 0,0",  "update 5",         "5: back",
                                      "focus lost", "update 6",   "focus gained",     "update 7",
                                      "update 8",   "focus lost", "pause on",         "destroyed"};
    EXPECT_EQ(g_record.events, expected);
    EXPECT_EQ(log.Count(LogLevel::Warning, "1 event(s) of the input script come after the last frame (8)"),
              1);
}

// The script has already taken the focus and paused the game, and nothing brings it back. The end
// of the run therefore adds neither message, and "destroyed" follows straight after the last
// update.
TEST_F(RunGameTest, ScriptedBackgroundingIsNotRepeatedAtTheEnd) {
    Options o = Headless(3);
    o.inputFile = WriteScript("2 focus lost\n2 pause on\n");
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitOk);
    EXPECT_EQ(g_record.events, (std::vector<std::string>{"update 1", "focus lost", "pause on", "update 2",
                                                         "update 3", "destroyed"}));
}

TEST_F(RunGameTest, MalformedScriptLinesAreLoggedAndTheRestPlays) {
    Options o = Headless(3);
    o.inputFile = WriteScript("2 key back\n2 jump\n");
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitOk);
    EXPECT_EQ(log.Count(LogLevel::Error, o.inputFile + ":2: unknown event 'jump'"), 1);
    // Entries 0 and 1 are the updates of frames 1 and 2, so the back key of frame 2 comes third.
    EXPECT_EQ(g_record.events[2], "2: back");
}

// The script is read before the start hook runs, so no recorder is ever made and the refusal is
// the only error logged.
TEST_F(RunGameTest, AnUnreadableScriptRefusesToStart) {
    Options o = Headless(3);
    o.inputFile = folder.File("no-such-script.txt");
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitBadUsage);
    EXPECT_TRUE(g_record.events.empty()) << "nothing ran";
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"orchard: cannot read the input script '" + o.inputFile + "'"}));
}

TEST_F(RunGameTest, ScreenshotIsAPngOfTheAskedSizeShowingTheLastFrame) {
    Options o = Headless(60);
    o.width = 54;
    o.height = 96;
    o.screenshot = folder.File("shot.png");
    // Only the presence of a value matters here: it switches the Recorder's colouring on, and the
    // colour itself is not used.
    g_record.clearFromFrame = Color();
    RunHooks hooks = WithRecorder();
    // The capture copies the old hook before the assignment replaces it, so `recorder()` calls the
    // original and not this lambda again.
    hooks.afterStart = [recorder = hooks.afterStart] {
        recorder();
        // Without a camera and the screens the frame is the renderer's clear colour alone.
        if (GameObject* camera = GameObject::Find("Main Camera")) camera->SetActive(false);
        if (GameObject* canvas = GameObject::Find("Canvas")) canvas->SetActive(false);
        if (GameObject* splash = GameObject::Find("SplashCanvas")) splash->SetActive(false);
    };
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    OwnedSurface png = LoadPng(o.screenshot);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 54);
    EXPECT_EQ(png->h, 96);
    const Rgba lastFrame{153, 0, 0, 255};  // frame 60 set the clear colour to (0.6, 0, 0)
    // The four corners and the middle of the 54 x 96 picture, so a shot that is shifted or only
    // partly filled fails too.
    for (auto [x, y] : {std::pair{0, 0}, {53, 0}, {0, 95}, {53, 95}, {27, 48}})
        EXPECT_EQ(PixelAt(png.get(), x, y), lastFrame) << x << "," << y;
}

/// The returns to the app the analytics hub has counted (-1 without a hub).
int CountedReturns() {
    using Loomkit::APIs::Analytics::Analytics::TrackingManager;
    TrackingManager* tracking = TrackingManager::Existing();
    return tracking ? tracking->FocusCount() : -1;
}

/// The splash's frames: 1 s before its fill, 4 s of fill, then the game scene is asked for.
constexpr int kSplashFrames = 300;

// Looks at the first frame, the last splash frame (300) and frame 320, on the far side of the
// hand-over. The box of the game scene must be absent during the splash, and the splash must be
// gone once the box is there.
TEST_F(RunGameTest, EveryRunStartsOnTheSplashWhichHandsOverToTheGameSceneFiveSecondsIn) {
    struct Case {
        const char* name;
        int frames;
        const char* activeScene;
        bool splash, box;
        Rgba notAt270x480;  // the middle of the shot is not this colour
    };
    const Rgba clearColour{41, 48, 64, 255};
    const std::vector<Case> cases{
        {"first frame", 1, "SPL", true, false, clearColour},
        {"last splash frame", kSplashFrames, "SPL", true, false, clearColour},
        {"game scene", kSplashFrames + 20, "GamePlay", false, true, clearColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options o = Headless(c.frames);
        // One file per case, so a shot that was not written cannot be hidden by the picture of an
        // earlier case.
        o.screenshot = folder.File(std::string(c.name) + ".png");
        std::string scene;
        bool splash = false, box = false, persistent = false;
        RunHooks hooks;
        hooks.beforeFrame = [&](int frame) {
            // The scene has to be inspected from inside the run, before its last frame, because
            // the objects and the active scene are gone once RunGame returns.
            if (frame != c.frames) return;
            scene = SceneManager::activeSceneName();
            splash = GameObject::Find("SplashCanvas") != nullptr;
            box = GameObject::Find("Floor") && GameObject::Find("WallLeft") && GameObject::Find("Holder");
            persistent = GameObject::Find("GameData") && GameObject::Find("DateTimeManager") &&
                         GameObject::Find("RoutineRunner") && GameObject::Find("SceneLoadManager") &&
                         GameObject::Find("LoadingTransitionFX");
        };
        EXPECT_EQ(RunGame(o, hooks), kExitOk);
        // The registered scene names, unlike the active scene, can still be read after the run;
        // TearDown clears them.
        EXPECT_EQ(SceneManager::SceneNameByIndex(0), "SPL");
        EXPECT_EQ(SceneManager::SceneNameByIndex(1), "GamePlay");
        EXPECT_EQ(scene, c.activeScene);
        EXPECT_EQ(splash, c.splash);
        EXPECT_EQ(box, c.box);
        EXPECT_TRUE(persistent) << "the splash made the objects that live as long as the app";
        OwnedSurface png = LoadPng(o.screenshot);
        ASSERT_NE(png, nullptr) << IMG_GetError();
        // No size was set, so the shot has the default 540 x 960.
        EXPECT_EQ(png->w, 540);
        EXPECT_EQ(png->h, 960);
        EXPECT_NE(PixelAt(png.get(), 270, 480), c.notAt270x480) << "a picture covers the clear colour";
    }
}

// At 180 frames t is 3 s, so the amount is (2 / 4)^2 = 0.25 and the fill ends at 87 + 91 = 178.
// The test then expects gold at x = 170 and none at x = 186. The 8 pixels on either side keep the
// check off the edge of the fill.
TEST_F(RunGameTest, TheSplashFillsItsBarEasedInOverFourSecondsAfterTheFirst) {
    // The fill in the 540 x 960 shot: from x = 87 over 366 pixels, on the bar's middle row.
    constexpr int kLeft = 87, kWidth = 366, kRow = 826;
    struct Case {
        int frames;
        double amount;  // ((t - 1) / 4)^2 at t = frames / 60 s
    };
    for (Case c : {Case{90, 0.0156}, Case{180, 0.25}, Case{270, 0.7656}}) {
        SCOPED_TRACE(c.frames);
        Options o = Headless(c.frames);
        o.screenshot = folder.File("splash" + std::to_string(c.frames) + ".png");
        EXPECT_EQ(RunGame(o), kExitOk);
        OwnedSurface png = LoadPng(o.screenshot);
        ASSERT_NE(png, nullptr) << IMG_GetError();
        // Thresholds instead of one exact colour, so shading within the bar does not matter:
        // strong red and green with little blue.
        auto gold = [&](int x) {
            const Rgba p = PixelAt(png.get(), x, kRow);
            return p[0] > 200 && p[1] > 150 && p[2] < 120;
        };
        const int end = kLeft + int(c.amount * kWidth);
        // At 90 frames the fill is only 5 pixels wide (0.0156 * 366), and a point 8 pixels back
        // from its end would lie left of the bar. Only the unfilled side is checked then.
        if (end - kLeft > 16) {
            EXPECT_TRUE(gold(end - 8)) << "filled up to " << end;
        }
        EXPECT_FALSE(gold(end + 8)) << "not filled beyond " << end;
    }
}

// The first return comes at frame 61, within the splash, the second at frame 341, in the game. The
// counts are read at frames 300 and 359 of 360. Reading 0 and not -1 at frame 300 also shows that
// the hub exists by then, so the return was left out and not merely missed for want of a hub.
TEST_F(RunGameTest, AReturnToTheAppDuringTheSplashIsNotCountedButOneInTheGameIs) {
    Options o = Headless(kSplashFrames + 60);
    o.inputFile = WriteScript("60 focus lost\n61 focus gained\n" + std::to_string(kSplashFrames + 40) +
                              " focus lost\n" + std::to_string(kSplashFrames + 41) + " focus gained\n");
    int duringSplash = -1, inGame = -1;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == kSplashFrames) duringSplash = CountedReturns();
        if (frame == kSplashFrames + 59) inGame = CountedReturns();
    };
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    EXPECT_EQ(duringSplash, 0);
    EXPECT_EQ(inGame, 1);
}

// The folder in the path does not exist and is not made for the shot. The failure changes the exit
// code only: the game still hears focus lost and pause on, so it gets its chance to save.
TEST_F(RunGameTest, AScreenshotThatCannotBeWrittenFailsTheRunButStillEndsItCleanly) {
    Options o = Headless(2);
    o.screenshot = folder.File("no-such-folder/shot.png");
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitFailure);
    EXPECT_EQ(log.Count(LogLevel::Error, "could not write the PNG '" + o.screenshot + "'"), 1);
    EXPECT_EQ(g_record.events,
              (std::vector<std::string>{"update 1", "update 2", "focus lost", "pause on", "destroyed"}));
}

// The seed, editor flag and folder are read in the start hook, so they must be in place before any
// frame runs. CurrentRunSettings is read after RunGame returns and still holds the values of the
// last run.
TEST_F(RunGameTest, TheCommandLinesSettingsReachTheRun) {
    Options o = Headless(1);
    o.seed = 777u;
    o.editor = true;
    o.offline = true;
    std::optional<uint32_t> seed;
    bool editor = false;
    std::filesystem::path dataFolder;
    RunHooks hooks;
    hooks.afterStart = [&] {
        seed = Random::FixedSeed();
        editor = Application::isEditor();
        dataFolder = DataFolder::Path();
    };
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    EXPECT_EQ(seed, 777u);
    EXPECT_TRUE(editor);
    EXPECT_EQ(dataFolder, std::filesystem::path(o.dataDir));
    EXPECT_TRUE(std::filesystem::is_directory(o.dataDir)) << "the data folder is made at start-up";
    EXPECT_TRUE(CurrentRunSettings().offline);
    EXPECT_TRUE(CurrentRunSettings().editor);
    EXPECT_EQ(CurrentRunSettings().dataDir, o.dataDir);

    // The same seed draws the same numbers in a later run; no seed leaves none fixed.
    std::vector<int> draws[2];
    // Both runs draw at the same point, right after the start. Equal lists mean that the seed is
    // applied anew for each run and does not carry on from where the last run's draws ended.
    for (auto& d : draws) {
        hooks.afterStart = [&] {
            for (int i = 0; i < 5; ++i)
                d.push_back(Random::Range(0, 1000000));
        };
        EXPECT_EQ(RunGame(o, hooks), kExitOk);
    }
    EXPECT_EQ(draws[0], draws[1]);
    // `seed` still holds 777 from the first run, so finding it empty at the end proves both that
    // the hook ran and that no seed was fixed.
    o.seed.reset();
    hooks.afterStart = [&] { seed = Random::FixedSeed(); };
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    EXPECT_EQ(seed, std::nullopt);
}

// The hook's frame numbers match the Recorder's and the input script's: they start at 1, and the
// last one is the frame count asked for.
TEST_F(RunGameTest, BeforeFrameHookSeesFramesFromOne) {
    std::vector<int> frames;
    RunHooks hooks;
    hooks.beforeFrame = [&](int f) { frames.push_back(f); };
    EXPECT_EQ(RunGame(Headless(3), hooks), kExitOk);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

// SDL cannot start its video with a driver name it does not know, which gives the same result as a
// machine without a display. `headless` is switched off because a headless run needs no window.
TEST_F(RunGameTest, WithoutADisplayAWindowRunSaysSoInOneLineAndFails) {
    EnvScope driver("SDL_VIDEODRIVER", "no-such-video-driver");
    Options o = Headless(3);
    o.headless = false;
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitFailure);
    auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 means "starts with". The rest of the line is not compared, as
    // its wording depends on the reason given.
    EXPECT_EQ(errors[0].rfind("orchard: no display to open a window on (", 0), 0u) << errors[0];
    EXPECT_TRUE(g_record.events.empty());
}

TEST_F(RunGameTest, AWindowRunOnAnOffscreenDisplayTakesTheSamePath) {
    // SDL's offscreen driver stands in for a display; keeping the system's EGL stack out of it keeps the
    // run to SDL's software paths (and the sanitizer run free of that stack's own leaks).
    EnvScope driver("SDL_VIDEODRIVER", "offscreen");
    EnvScope egl("SDL_VIDEO_EGL_DRIVER", "no-such-egl-library");
    Options o = Headless(3);
    o.headless = false;
    o.width = 90;
    o.height = 160;
    o.screenshot = folder.File("window.png");
    o.inputFile = WriteScript("2 key back\n");
    // The first logged error is added to a failure, since the exit code alone does not tell why
    // the window run failed. An empty log is handled first so that index 0 is not read from an
    // empty list.
    EXPECT_EQ(RunGame(o, WithRecorder()), kExitOk)
        << (log.Lines(LogLevel::Error).empty() ? std::string() : log.Lines(LogLevel::Error)[0]);
    EXPECT_EQ(g_record.events, (std::vector<std::string>{"update 1", "update 2", "2: back", "update 3",
                                                         "focus lost", "pause on", "destroyed"}));
    OwnedSurface png = LoadPng(o.screenshot);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 90) << "the capture takes --size, not the window's size";
    EXPECT_EQ(png->h, 160);
}

/// Every name below `folder`, recursively, with the content of each file: what a run wrote shows as a change.
std::vector<std::string> Tree(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms are used so that an entry that cannot be read ends the walk instead of
    // throwing out of the test.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().lexically_relative(folder).string();
        std::error_code kind;
        // A link is listed with its target and not entered, so links that loop or lead nowhere
        // cannot upset the walk.
        if (it->is_symlink(kind)) {
            entry += " -> " + std::filesystem::read_symlink(it->path(), kind).string();
            it.disable_recursion_pending();
        }
        out.push_back(entry);
    }
    // The order of a directory walk is not specified, so two listings can be compared only after
    // sorting.
    std::sort(out.begin(), out.end());
    return out;
}

// Each case must end with exit code 2, a single log line giving the reason, no recorder and an
// unchanged folder tree. The read-only and full disks are simulated through the write seams, so
// the result depends neither on the rights of the user running the test nor on a real disk.
TEST_F(RunGameTest, AnUnusableDataFolderIsRefusedInOneLineWithExitCodeTwoBeforeAnyWrite) {
    namespace fs = std::filesystem;
    const fs::path root = folder.Path();
    struct Case {
        std::string name;
        std::string dataDir;
        std::string reason;
        FileIO::WriteSeams seams;
    };
    std::ofstream(root / "plain") << "x";
    // The targets need not exist when a link is made: "gone" never does, and the two loop links
    // point at each other.
    fs::create_directory_symlink(root / "gone", root / "broken");
    fs::create_directory_symlink(root / "loop-b", root / "loop-a");
    fs::create_directory_symlink(root / "loop-a", root / "loop-b");
    fs::create_directory(root / "ro");
    fs::create_directory(root / "full");
    // Builds a fault for one write step: that step gets the error number, and the others get 0,
    // which lets them go ahead. The captures are copies because the seam is used long after this
    // helper has returned.
    auto failing = [](int err, FileIO::WriteStep step) {
        FileIO::WriteSeams seams;
        seams.fault = [=](FileIO::WriteStep s, const fs::path&, size_t) { return s == step ? err : 0; };
        return seams;
    };
    const std::vector<Case> cases = {
        {"empty path",
         "",
         "--data-dir was given an empty path (leave the option out for the default folder)",
         {}},
        {"plain file", (root / "plain").string(), "it is not a folder", {}},
        {"broken link", (root / "broken").string(), "it is a link to nothing", {}},
        {"looping link", (root / "loop-a").string(), "it is a link that loops", {}},
        {"read-only", (root / "ro").string(), "it is read-only", failing(EROFS, FileIO::WriteStep::Create)},
        {"full", (root / "full").string(), "the disk is full", failing(ENOSPC, FileIO::WriteStep::Write)},
    };
    // The default folder lies under the test's folder: the empty path must not fall back to it.
    EnvScope xdg("XDG_DATA_HOME", (root / "xdg").c_str());
    // Taken once the files and links are in place and before the first run, so every case is
    // compared with the same state.
    const std::vector<std::string> before = Tree(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        g_record = {};
        Options o = Headless(5);
        o.dataDir = c.dataDir;
        // Set by hand because these options do not come from ParseOptions. It is what makes the
        // empty path an error here and not a request for the default folder.
        o.dataDirGiven = true;
        FileIO::SetSeams(c.seams);
        EXPECT_EQ(RunGame(o, WithRecorder()), kExitBadUsage);
        FileIO::SetSeams({});
        EXPECT_TRUE(g_record.events.empty()) << "nothing ran";
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  (std::vector<std::string>{"DataFolder: the data folder '" + c.dataDir +
                                            "' cannot be used: " + c.reason}));
        // Counts entries of all levels, so the refusal comes without any start-up message or
        // warning beside it.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(Tree(root), before) << "nothing was written";
    }
}

// The disk is good for the start and the splash and fails from frame 310 on, so the run gets under
// way normally and still has 190 frames in which to save. Failed writes do not stop it: it plays
// to the end and answers with its own exit code.
TEST_F(RunGameTest, WritesThatFailDuringPlayLogOncePerKeyAndTheExitCodeSaysSo) {
    RunHooks hooks;
    // The disk fills up once the game is running.
    hooks.beforeFrame = [](int frame) {
        // The hook is called before every frame; the fault is set at one of them and stays in
        // place for the rest of the run, including the saves on the way out.
        if (frame != kSplashFrames + 10) return;
        FileIO::WriteSeams seams;
        seams.fault = [](FileIO::WriteStep step, const std::filesystem::path&, size_t) {
            return step == FileIO::WriteStep::Write ? ENOSPC : 0;
        };
        FileIO::SetSeams(std::move(seams));
    };
    EXPECT_EQ(RunGame(Headless(kSplashFrames + 200), hooks), kExitNotSaved);  // PlayTime saves thrice
    std::map<std::string, int> perKey;
    for (const std::string& line : log.Lines(LogLevel::Error)) {
        // The text before " : " is the key of a failed save. Lines without it, such as the closing
        // summary, are not counted per key.
        auto colon = line.find(" : ");
        if (colon != std::string::npos) ++perKey[line.substr(0, colon)];
    }
    EXPECT_EQ(perKey["PlayTime"], 1);
    for (const auto& entry : perKey)
        EXPECT_EQ(entry.second, 1) << entry.first;
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs.Save: could not write prefs.json"), 1);
    // The summary must be the last error, after the saves made while the run ends, or it could not
    // name what those failed to write.
    const std::vector<std::string> errors = log.Lines(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("orchard: some of the player's data could not be saved in '", 0), 0u)
        << errors.back();
    EXPECT_NE(errors.back().find("PlayTime"), std::string::npos);
    EXPECT_NE(errors.back().find("prefs.json"), std::string::npos) << "the board saved on the way out";

    // The same run on a disk with room ends normally.
    FileIO::SetSeams({});
    // The same data folder is used again. An empty list afterwards shows that the failures of the
    // first run do not carry over into the second.
    EXPECT_EQ(RunGame(Headless(kSplashFrames + 200)), kExitOk);
    EXPECT_TRUE(WriteFailures::Unsaved().empty());
}

// Help goes to the output stream and errors to the error stream, and each case checks that the
// other one stays empty. In the last case the bad size wins although --help follows it, so help is
// answered only when all the arguments are valid.
TEST(RunMainTest, HelpAndWrongArgumentsAnswerWithoutRunning) {
    struct Case {
        std::vector<std::string> args;
        int code;
        bool usage;
        std::string err;
    } cases[] = {
        {{"--help"}, kExitOk, true, ""},
        {{"--headless", "--help", "--frames", "5"}, kExitOk, true, ""},
        {{"--bogus"}, kExitBadUsage, false, "orchard: unknown option '--bogus' (see --help)\n"},
        {{"--size", "1x1", "--help"},
         kExitBadUsage,
         false,
         "orchard: --size takes WxH with each side from 16 to 8192, not '1x1'\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunMain(c.args, out, err), c.code);
        EXPECT_EQ(out.str(), c.usage ? UsageText() : "");
        EXPECT_EQ(err.str(), c.err);
    }
    // Answers of this kind come before the engine is started, which is why a plain TEST without
    // the run fixture's clean-up is enough.
    EXPECT_FALSE(Engine::IsRunning());
}

// The highest count is sampled before each frame. It has to be above zero, or finding no open
// fonts at the end would prove nothing about closing them.
TEST_F(RunGameTest, EveryFontTheRunOpenedIsClosedWhenItEnds) {
    int mostOpen = 0;
    RunHooks hooks;
    hooks.beforeFrame = [&mostOpen](int) {
        mostOpen = std::max(mostOpen, TextRasterizer::Get().openFonts());
    };
    EXPECT_EQ(RunGame(Headless(30), hooks), kExitOk);
    EXPECT_GT(mostOpen, 0) << "the start screen draws texts";
    EXPECT_LE(mostOpen, TextRasterizer::MaxOpenFonts);
    EXPECT_EQ(TextRasterizer::Get().openFonts(), 0);
    EXPECT_EQ(TextRasterizer::Get().cachedPictures(), 0);
}

// Every tap is a down with its up one frame later at the same point. The 190 frames after the
// first tap leave the SDK time to start before the banner buttons are used. The last button throws
// on purpose: the exception is logged, the run carries on, and the exit code stays kExitOk.
TEST_F(RunGameTest, TheSdkDemoOpensInsteadOfTheGameAndItsButtonsAct) {
    Options o = Headless(420);
    o.sdkDemo = true;
    // Init SDK, then Banner Create and Banner Show, then the crash button (reference pixels).
    o.inputFile = WriteScript(
        "10 down 280 230\n11 up 280 230\n"
        "200 down 280 674\n201 up 280 674\n"
        "300 down 800 674\n301 up 800 674\n"
        "320 down 800 1710\n321 up 800 1710\n");
    std::string scene;
    RunHooks hooks;
    hooks.afterStart = [&scene] { scene = SceneManager::activeSceneName(); };
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    // The fixture's TearDown does not reset this manager, so the test does it itself.
    Corvane::CRVManager::ResetInstance();
    EXPECT_EQ(scene, "SdkDemo");
    EXPECT_EQ(log.Count(LogLevel::Info, "SDK Initialized Successfully!"), 1);
    EXPECT_GE(log.Count(LogLevel::Info, "Banner Ad Loaded - AdUnitId: 4f1a9c2e7b3d5a60"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "test exception please ignore"), 1);
}

// Sets the option directly, past ParseOptions, which would refuse it in a build without the panel;
// such a build skips the test. Running both values shows that the panel is absent by default and
// not just present on request.
TEST_F(RunGameTest, TheDebugPanelJoinsTheGameSceneOnlyWhenAskedFor) {
    if (!DebugPanelBuilt()) GTEST_SKIP() << "this build carries no debug panel";
    for (bool asked : {false, true}) {
        // The game scene takes over from the splash about five seconds (300 frames) in.
        Options o = Headless(340);
        o.debugPanel = asked;
        bool found = false;
        RunHooks hooks;
        hooks.beforeFrame = [&](int frame) {
            if (frame == 340) found = GameObject::Find("MenuHack") != nullptr;
        };
        EXPECT_EQ(RunGame(o, hooks), kExitOk);
        EXPECT_EQ(found, asked) << (asked ? "--debug-panel" : "no option");
        EXPECT_EQ(CurrentRunSettings().debugPanel, asked);
    }
}
