// The command line of `orchard`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    int frames = -1;         ///< frames to run, 1 or more (-1: headless 600, a window until closed)
    std::string screenshot;  ///< PNG of the last frame
    int width = 540, height = 960;
    std::optional<uint32_t> seed;
    std::string dataDir;        ///< --data-dir (empty when not given)
    bool dataDirGiven = false;  ///< --data-dir was given, even with an empty path (which is refused)
    std::string inputFile;
    bool editor = false;
    bool offline = false;
    bool sdkDemo = false;  ///< --sdk-demo: the services SDK's demo screen instead of the game
    bool debugPanel = false;  ///< --debug-panel: the developer's panel over the game (developer builds)
    bool help = false;
};

/// Whether this build carries the developer's panel (the CMake option ORCHARD_DEBUG_PANEL).
bool DebugPanelBuilt();

/// Parses argv; on a wrong argument returns nothing and fills `error` with one line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text printed by --help.
std::string UsageText();
