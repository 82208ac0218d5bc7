#include "platform/engine/Input.h"

void Input::FeedPointer(PointerEvent kind, Vector2 p) {
    _pending.push_back({kind, p, false});
}

void Input::FeedBackKey() {
    _pending.push_back({PointerEvent::Move, {}, true});
}

void Input::BeginFrame() {
    _down = _up = _backDown = false;
    std::vector<Pending> pending;
    pending.swap(_pending);  // a filter may feed again: that waits for the next frame
    for (auto& e : pending) {
        if (_filter && _filter(e.kind, e.position, e.back)) continue;
        if (e.back) {
            _backDown = true;
            continue;
        }
        _position = Vector3(e.position.x, e.position.y, 0);
        if (e.kind == PointerEvent::Down) {
            _down = true;
            _held = true;
        } else if (e.kind == PointerEvent::Up) {
            if (_held || _down) _up = true;
            _held = false;
        }
    }
}

void Input::Reset() {
    _pending.clear();
    _down = _held = _up = _backDown = false;
    _position = {};
}
