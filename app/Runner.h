// Running `orchard`: the start-up from the command line, the frame loop in a window or headless, and the
// orderly end (focus lost, then pause on, as a phone sent to the background, then shutdown).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Options.h"

/// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,   ///< no display, no renderer, or the screenshot could not be written
    kExitBadUsage = 2,  ///< a wrong argument, an input script that cannot be read, or an unusable data folder
    kExitNotSaved = 3,  ///< the run ended, but a write of the player's data failed and was not made good
};

/// Frames a headless run takes when no --frames is given.
constexpr int kDefaultHeadlessFrames = 600;

/// What this run was started with, for the start-up steps of the layers above (read after RunGame began).
struct RunSettings {
    std::string dataDir;   ///< --data-dir, empty for the default data folder
    bool offline = false;  ///< --offline: act as if no network can be reached
    bool editor = false;   ///< --editor
    bool headless = false;
    bool debugPanel = false;  ///< --debug-panel: the game scene carries the developer's panel
};

/// The settings of the current (or last) run.
const RunSettings& CurrentRunSettings();

/// Calls into a run, for tests and tools; each may be empty.
struct RunHooks {
    /// After the start scene is loaded, before the first frame.
    std::function<void()> afterStart;
    /// Before each frame, after that frame's scripted events were fed (frames counted from 1).
    std::function<void(int frame)> beforeFrame;
};

/// Registers the game's scenes (those not registered yet): the splash "SPL" first, then the game scene
/// "GamePlay". Returns the name of the scene to start with, the splash.
std::string RegisterScenes();

/// Registers the services SDK's demo scene (built in code) and returns its name.
std::string RegisterSdkDemoScene();

/// Runs the game as the options say and returns the exit code. Problems are logged (one line each). The data
/// folder is checked first, before anything is written or a window opens.
int RunGame(const Options& options, const RunHooks& hooks = {});

/// The whole program: parses the arguments (without the program's name), prints the usage or the one-line
/// error of a wrong argument (exit code 2), or runs the game.
int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
