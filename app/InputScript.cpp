/*
 * Turns the text of an input script into events sorted by frame, and replays them into Input and
 * Application as the frames advance. Loading reads the whole file, then hands its text to the
 * parser, which passes each line that is neither blank nor a comment to ParseLine; that gives back
 * either an event or the reason for an error entry. The player relies on the sorted order: one
 * index moves only forward through the events, so frames have to be fed in rising order.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace {

// The words are views into the caller's text, not copies, so they last only as long as that text;
// ParseLine also uses this to find where a word sits in its line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of a line leave `start` at its end, and this check keeps that empty
        // word out.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseFrame(std::string_view word, int& out) {
    long long n = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    // Comparing `p` with the end refuses "12a", where from_chars stops after the 2. Parsing into a
    // long long lets the range check see 2147483648 before it is narrowed to int. `out` keeps its
    // old value on failure.
    if (ec != std::errc() || p != word.data() + word.size() || n < 1 || n > INT_MAX) return false;
    out = int(n);
    return true;
}

bool ParseCoordinate(std::string_view word, float limit, float& out) {
    float v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // from_chars also reads "inf" and "nan", and a NaN would slip past both range comparisons, so
    // isfinite has to catch it. The limit itself is accepted: x may be 1080 on a 1080 wide screen.
    if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v) || v < 0 || v > limit)
        return false;
    out = v;
    return true;
}

/// Parses one line that is neither blank nor a comment; nothing with `why` set when it is malformed.
std::optional<ScriptEvent> ParseLine(std::string_view line, std::string& why) {
    using Kind = ScriptEvent::Kind;
    std::vector<std::string_view> w = Words(line);
    ScriptEvent e;
    // `w[0]` needs at least one word. The caller ensures it by skipping blank lines with the same
    // idea of a blank as Words, a space or a tab.
    if (!ParseFrame(w[0], e.frame)) {
        why = "'" + std::string(w[0]) + "' is not a frame number (1 or more)";
        return std::nullopt;
    }
    if (w.size() < 2) {
        why = "an event is missing after the frame number";
        return std::nullopt;
    }
    std::string_view verb = w[1];
    if (verb == "down" || verb == "move" || verb == "up") {
        if (w.size() != 4) {
            why = "'" + std::string(verb) + "' takes an x and a y in reference pixels";
            return std::nullopt;
        }
        const float refW = float(Screen::ReferenceWidth), refH = float(Screen::ReferenceHeight);
        float x = 0, y = 0;
        if (!ParseCoordinate(w[2], refW, x) || !ParseCoordinate(w[3], refH, y)) {
            why = "the position '" + std::string(w[2]) + " " + std::string(w[3]) +
                  "' is not a point of the 1080x1920 screen";
            return std::nullopt;
        }
        e.kind = verb == "down" ? Kind::Down : (verb == "move" ? Kind::Move : Kind::Up);
        // Scripts count y from the top, the game from the bottom: with a height of 1920, a y of
        // 100 becomes 1820.
        e.position = {x, refH - y};
        return e;
    }
    // Settles an event that takes one of two words. It wants exactly three words in the line, so
    // "5 pause on now" is refused, and it fills `e` or `why` of the enclosing call.
    auto pick = [&](std::string_view a, Kind ka, std::string_view b, Kind kb) -> std::optional<ScriptEvent> {
        if (w.size() == 3 && (w[2] == a || w[2] == b)) {
            e.kind = w[2] == a ? ka : kb;
            return e;
        }
        why = "'" + std::string(verb) + "' takes '" + std::string(a) + "'" +
              (b.empty() ? std::string() : " or '" + std::string(b) + "'");
        return std::nullopt;
    };
    if (verb == "key") {
        static constexpr std::pair<std::string_view, Kind> keys[] = {
            {"back", Kind::Back}, {"f12", Kind::F12}, {"backspace", Kind::Backspace}, {"return", Kind::Return}};
        for (const auto& [name, kind] : keys)
            if (w.size() == 3 && w[2] == name) {
                e.kind = kind;
                return e;
            }
        why = "'key' takes 'back', 'f12', 'backspace' or 'return'";
        return std::nullopt;
    }
    if (verb == "text") {
        // The characters are the rest of the line after the word and one space, spaces included.
        const size_t at = size_t(verb.data() - line.data()) + verb.size();
        if (at >= line.size() || (line[at] != ' ' && line[at] != '\t') || at + 1 >= line.size()) {
            why = "'text' takes the characters to type after one space";
            return std::nullopt;
        }
        e.kind = Kind::Text;
        // Copied, because the event outlives the script text that `line` looks into.
        e.text = std::string(line.substr(at + 1));
        return e;
    }
    if (verb == "focus") return pick("lost", Kind::FocusLost, "gained", Kind::FocusGained);
    if (verb == "pause") return pick("on", Kind::PauseOn, "off", Kind::PauseOff);
    why = "unknown event '" + std::string(verb) + "' (down, move, up, key, text, focus or pause)";
    return std::nullopt;
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string_view fileName) {
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // A last line without a newline runs to the end of the text; `pos` then lands past the end
        // and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in messages match the
        // file.
        ++lineNumber;
        // The file is opened in binary mode, so a CRLF ending leaves a '\r' that would stick to
        // the last word and keep "back" from matching.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        // '#' marks a comment only as the first non-blank character; later in a line it is part of
        // the event's words.
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string why;
        if (auto e = ParseLine(line, why)) {
            e->line = lineNumber;
            script.events.push_back(*e);
        } else {
            std::string message = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why;
            Debug::LogError("Input script: " + message + "; the line is left out");
            script.errors.push_back(std::move(message));
        }
    }
    // Stable, so events of one frame keep their order in the script: a down written above an up is
    // fed first.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    std::error_code ec;
    // With an error_code a failed query returns false instead of throwing, so a missing path goes
    // on to the open below and is reported there.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read the input script '" + path + "': it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    return ParseInputScript(text.str(), path);
}

void ScriptPlayer::FeedBefore(int frame) {
    using Kind = ScriptEvent::Kind;
    auto& events = _script.events;
    while (_next < events.size() && events[_next].frame <= frame) {
        const ScriptEvent& e = events[_next++];
        // The index has already moved on, so an event of a passed frame is dropped, not fed late:
        // after frame 3, a call for frame 5 skips those of frame 4.
        if (e.frame < frame) continue;
        switch (e.kind) {
            case Kind::Down:
                Input::FeedPointer(Input::PointerEvent::Down, e.position);
                break;
            case Kind::Move:
                Input::FeedPointer(Input::PointerEvent::Move, e.position);
                break;
            case Kind::Up:
                Input::FeedPointer(Input::PointerEvent::Up, e.position);
                break;
            case Kind::Back:
                Input::FeedBackKey();
                break;
            case Kind::F12:
                Input::FeedKey(KeyCode::F12);
                break;
            case Kind::Backspace:
                Input::FeedKey(KeyCode::Backspace);
                break;
            case Kind::Return:
                Input::FeedKey(KeyCode::Return);
                break;
            case Kind::Text:
                Input::FeedText(e.text);
                break;
            case Kind::FocusLost:
                Application::SendFocus(false);
                break;
            case Kind::FocusGained:
                Application::SendFocus(true);
                break;
            case Kind::PauseOn:
                Application::SendPause(true);
                break;
            case Kind::PauseOff:
                Application::SendPause(false);
                break;
        }
    }
}
