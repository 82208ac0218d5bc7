/*
 * Turns the words of the command line into an Options record or a one-line error, and builds the
 * usage text. The words are read once, left to right; an option with a value also consumes the
 * next word, and the first wrong word ends the parse without a record. Whether the debug panel was
 * compiled in decides both if its option is accepted and if the usage text lists it.
 */
#include "app/Options.h"

#include <charconv>
#include <climits>

namespace {

// Both bounds are inclusive and the whole text must be the number, so "" and "12x" fail. `out` may
// already be overwritten when the range check fails, so callers use it only after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

// Settled at compile time: the macro has to be defined and nonzero, so defining it as 0 leaves the
// panel out.
bool DebugPanelBuilt() {
#if defined(ORCHARD_DEBUG_PANEL) && ORCHARD_DEBUG_PANEL
    return true;
#else
    return false;
#endif
}

std::string UsageText() {
    const std::string debugPanel =
        DebugPanelBuilt() ? "  --debug-panel       show the developer's panel: a small \"Debug\" button (or F12) opens\n"
                            "                      it to set the coins, load a level, step one level up or down and\n"
                            "                      hide every screen\n"
                          : "";
    // The defaults are written out by hand here: 600 frames repeats kDefaultHeadlessFrames and
    // 540x960 the fields of Options, so a change there needs one here too.
    return "usage: orchard [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames (headless default: 600; a window runs until closed)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --size WxH          size of the screenshot (default 540x960)\n"
           "  --seed N            fix every random source\n"
           "  --data-dir DIR      keep the player's data in DIR (created when missing; a folder that cannot\n"
           "                      be written, and an empty DIR, are refused before anything is written)\n"
           "  --input FILE        play a script of input events, one a line, before frame F (from 1):\n"
           "                        F down|move|up X Y   (reference pixels 1080x1920, origin top left)\n"
           "                        F key back|f12|backspace|return | F focus lost|gained | F pause on|off\n"
           "                        F text CHARACTERS    (typed into the text field being edited)\n"
           "                      '#' starts a comment; a malformed line is logged and left out\n"
           "  --editor            take the paths the game takes inside its editor\n"
           "  --offline           act as if no network can be reached\n"
           "  --sdk-demo          open the services SDK's demo screen (a button per SDK operation, every\n"
           "                      callback logged) instead of the game\n" +
           debugPanel +
           "  --help              print this text\n"
           "exit codes:\n"
           "  0  the run ended normally\n"
           "  1  no display or renderer, or the screenshot could not be written\n"
           "  2  a wrong argument, an input script that cannot be read, or a data folder that cannot be "
           "used\n"
           "  3  the run ended, but some of the player's data could not be saved (the log names it)\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, so "--input --offline" names a file
        // "--offline". Moving `i` here keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--editor")
            o.editor = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--sdk-demo")
            o.sdkDemo = true;
        else if (a == "--debug-panel") {
            if (!DebugPanelBuilt()) {
                error = "--debug-panel: this build has no debug panel (configure with -DORCHARD_DEBUG_PANEL=ON)";
                return std::nullopt;
            }
            o.debugPanel = true;
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Starting at 1 keeps -1 free to mean that no count was given, and INT_MAX as the
            // upper bound lets the value fit the int field.
            if (!ParseInt(v, 1, INT_MAX, n)) {
                error = "--frames takes a whole number of frames from 1, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = int(n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The upper bound is the largest uint32_t, so the cast loses nothing. 0 is a real
            // seed, since the optional field tells it apart from none.
            if (!ParseInt(v, 0, 0xFFFFFFFFLL, n)) {
                error = "--seed takes a number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = uint32_t(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // Splits at the first 'x': "1280x720x2" leaves "720x2" for the height, which ParseInt
            // refuses. The npos test comes first because npos + 1 wraps to 0.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 8192, w) ||
                !ParseInt(v.substr(x + 1), 16, 8192, h)) {
                error = "--size takes WxH with each side from 16 to 8192, not '" + v + "'";
                return std::nullopt;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // Recorded apart from the path, because an empty path alone would look like the option
            // left out; StartDataFolder refuses the empty one.
            o.dataDirGiven = true;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // A repeated option keeps its last value. "--help" does not end the loop, so a wrong word
    // after it still gives an error.
    return o;
}
