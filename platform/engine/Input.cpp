/*
 * Turns fed events into one frame's input. The Feed methods only queue; BeginFrame clears the last
 * frame's presses, releases and text, then applies the queue in the order fed. The held flag and
 * position carry over between frames until an event or Reset changes them.
 */
#include "platform/engine/Input.h"

#include <algorithm>

bool Input::GetKeyDown(KeyCode key) {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

void Input::FeedPointer(PointerEvent kind, Vector2 p) {
    Pending e;
    e.pointer = kind;
    e.position = p;
    _pending.push_back(std::move(e));
}

void Input::FeedBackKey() {
    FeedKey(KeyCode::Escape);
}

void Input::FeedKey(KeyCode key) {
    Pending e;
    e.kind = Pending::Kind::Key;
    e.key = key;
    _pending.push_back(std::move(e));
}

void Input::FeedText(const std::string& utf8) {
    Pending e;
    e.kind = Pending::Kind::Text;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte keeps values of 0x80 and above, which make up non-ASCII UTF-8
        // characters; as a signed char they would be negative and fail the test.
        if (byte >= 0x20 && byte != 0x7F) e.text += c;
    }
    if (!e.text.empty()) _pending.push_back(std::move(e));
}

void Input::BeginFrame() {
    _down = _up = false;
    _keysDown.clear();
    _inputString.clear();
    std::vector<Pending> pending;
    pending.swap(_pending);  // a filter may feed again: that waits for the next frame
    for (auto& e : pending) {
        if (e.kind == Pending::Kind::Text) {
            _inputString += e.text;
            continue;
        }
        if (e.kind == Pending::Kind::Key) {
            if (e.key == KeyCode::Escape && _filter && _filter(PointerEvent::Move, {}, true)) continue;
            // Two Backspaces in one frame list the key once but add two '\b' to the text, so
            // neither press is lost there.
            if (!GetKeyDown(e.key)) _keysDown.push_back(e.key);
            if (e.key == KeyCode::Backspace) _inputString += '\b';
            if (e.key == KeyCode::Return) _inputString += '\n';
            continue;
        }
        if (_filter && _filter(e.pointer, e.position, false)) continue;
        _position = Vector3(e.position.x, e.position.y, 0);
        if (e.pointer == PointerEvent::Down) {
            _down = true;
            _held = true;
        } else if (e.pointer == PointerEvent::Up) {
            // An Up with no press before it reports no release. A Down and Up in one frame set
            // both flags and leave the pointer not held.
            if (_held || _down) _up = true;
            _held = false;
        }
    }
}

void Input::Reset() {
    _pending.clear();
    _down = _held = _up = false;
    _keysDown.clear();
    _inputString.clear();
    _textInputActive = false;
    _position = {};
}
