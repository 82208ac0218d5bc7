// Scripted pointer input for UI tests: press, move frame by frame, release, each move delivered by a frame.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

struct PointerScript {
    Vector2 at;

    void Press(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Input::FeedPointer(Input::PointerEvent::Down, p);
        Engine::Frame();
        at = p;
    }
    void MoveTo(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Engine::Frame();
        at = p;
    }
    /// Moves the held pointer by `total` in `frames` equal steps, one a frame.
    void DragBy(Vector2 total, int frames) {
        Vector2 start = at;
        for (int i = 1; i <= frames; ++i)
            MoveTo(start + total * (float(i) / float(frames)));
    }
    void Release() {
        Input::FeedPointer(Input::PointerEvent::Up, at);
        Engine::Frame();
    }
};
