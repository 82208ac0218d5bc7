// Input as the game reads it: the primary pointer (left mouse button or first touch), the back key, a few
// keys of the desktop keyboard and the text typed into an edited text field. Positions are screen pixels
// of the 1080x1920 reference screen, y up, origin bottom left.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

/// The keys the game reads: Escape is the phone's back key; F12 opens the developer's panel; Backspace and
/// Return edit a text field.
enum class KeyCode { Escape, F12, Backspace, Return };

class Input {
public:
    /// Pressed in this frame / held / released in this frame. Only button 0 (the primary pointer) exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && _down; }
    static bool GetMouseButton(int button) { return button == 0 && _held; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _up; }
    static Vector3 mousePosition() { return _position; }
    /// 1 while the pointer is held (the desktop mouse stands in for one finger).
    static int touchCount() { return _held || _down ? 1 : 0; }
    /// Whether the key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    /// What was typed in this frame, in order (UTF-8): the characters, a Backspace as '\b' and a Return as
    /// '\n'. Empty in a frame without typing.
    static const std::string& inputString() { return _inputString; }

    /// Whether a text field is being edited; the window turns the system's text entry on while it is.
    static bool textInputActive() { return _textInputActive; }
    static void SetTextInputActive(bool on) { _textInputActive = on; }

    // Feeding, for the window, the input script and tests. Events take effect at the next frame's start.
    enum class PointerEvent { Down, Move, Up };
    static void FeedPointer(PointerEvent kind, Vector2 screenPosition);
    /// The back key (the same as FeedKey(KeyCode::Escape)).
    static void FeedBackKey();
    /// A key press; Backspace and Return also enter the input string as '\b' and '\n'.
    static void FeedKey(KeyCode key);
    /// Typed characters (UTF-8). Control characters are left out, so only FeedKey can erase or end a text.
    static void FeedText(const std::string& utf8);
    /// Sees every fed pointer event and back key before it becomes a frame's input; an event it returns
    /// true for is taken and the game never sees it (an advertisement on screen takes the pointer). The
    /// other keys and typed text pass it by. One filter; kept by Reset.
    using Filter = std::function<bool(PointerEvent kind, Vector2 screenPosition, bool backKey)>;
    static void SetFilter(Filter filter) { _filter = std::move(filter); }
    /// Applies queued events as this frame's input (the engine calls it at the start of each frame).
    static void BeginFrame();
    static void Reset();

private:
    struct Pending {
        enum class Kind { Pointer, Key, Text } kind = Kind::Pointer;
        PointerEvent pointer = PointerEvent::Move;
        Vector2 position{};
        KeyCode key = KeyCode::Escape;
        std::string text;
    };
    static inline std::vector<Pending> _pending;
    static inline Filter _filter;
    static inline bool _down = false, _held = false, _up = false;
    static inline std::vector<KeyCode> _keysDown;
    static inline std::string _inputString;
    static inline bool _textInputActive = false;
    static inline Vector3 _position{};
};
