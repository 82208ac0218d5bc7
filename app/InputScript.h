// The input script of `--input FILE`: events fed to the game before chosen frames.
//
// One event a line, frames counted from 1, positions in pixels of the 1080x1920 reference screen with
// the origin top left (flipped to the game's y-up screen on reading):
//   <frame> down|move|up <x> <y>
//   <frame> key back|f12|backspace|return
//   <frame> text <characters>     (the rest of the line after one space, typed into the edited field)
//   <frame> focus lost|gained
//   <frame> pause on|off
// Blank lines and lines starting with '#' are skipped. A malformed line is logged with its file name and
// line number and left out; the rest of the script still plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Back, F12, Backspace, Return, Text, FocusLost, FocusGained, PauseOn, PauseOff };
    int frame = 1;  ///< fed before this frame runs (1 is the first frame)
    Kind kind = Kind::Move;
    Vector2 position{};  ///< pointer events: reference pixels, y up, origin bottom left
    int line = 0;        ///< where it stood in the script
    std::string text;    ///< Text: the characters typed
    bool operator==(const ScriptEvent&) const = default;
};

struct InputScript {
    std::vector<ScriptEvent> events;  ///< ordered by frame, then by line
    std::vector<std::string> errors;  ///< one "<file>:<line>: <why>" per malformed line
};

/// Parses a script's text; `fileName` names it in the error lines. Each malformed line is logged as an error.
InputScript ParseInputScript(std::string_view text, std::string_view fileName);

/// Reads and parses a script file; nothing (with `error` set to one line) when the file cannot be read.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

/// Plays a script: before each frame, feeds that frame's events to Input and Application.
class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(InputScript script) : _script(std::move(script)) {}

    /// Feeds every event of `frame` (pointer, keys and text to Input, focus and pause to Application).
    /// Frames must be given in rising order; events of frames passed over are dropped.
    void FeedBefore(int frame);
    /// How many events have not been fed yet.
    int Remaining() const { return int(_script.events.size() - _next); }

private:
    InputScript _script;
    size_t _next = 0;
};
