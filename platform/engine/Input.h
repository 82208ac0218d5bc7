// Input as the game reads it: the primary pointer (left mouse button or first touch) and the back key.
// Positions are screen pixels of the 1080x1920 reference screen, y up, origin bottom left.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"

enum class KeyCode { Escape };

class Input {
public:
    /// Pressed in this frame / held / released in this frame. Only button 0 (the primary pointer) exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && _down; }
    static bool GetMouseButton(int button) { return button == 0 && _held; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _up; }
    static Vector3 mousePosition() { return _position; }
    /// 1 while the pointer is held (the desktop mouse stands in for one finger).
    static int touchCount() { return _held || _down ? 1 : 0; }
    static bool GetKeyDown(KeyCode key) { return key == KeyCode::Escape && _backDown; }

    // Feeding, for the window, the input script and tests. Events take effect at the next frame's start.
    enum class PointerEvent { Down, Move, Up };
    static void FeedPointer(PointerEvent kind, Vector2 screenPosition);
    static void FeedBackKey();
    /// Sees every fed event before it becomes a frame's input; an event it returns true for is taken and
    /// the game never sees it (an advertisement on screen takes the pointer). One filter; kept by Reset.
    using Filter = std::function<bool(PointerEvent kind, Vector2 screenPosition, bool backKey)>;
    static void SetFilter(Filter filter) { _filter = std::move(filter); }
    /// Applies queued events as this frame's input (the engine calls it at the start of each frame).
    static void BeginFrame();
    static void Reset();

private:
    struct Pending {
        PointerEvent kind;
        Vector2 position;
        bool back;
    };
    static inline std::vector<Pending> _pending;
    static inline Filter _filter;
    static inline bool _down = false, _held = false, _up = false, _backDown = false;
    static inline Vector3 _position{};
};
