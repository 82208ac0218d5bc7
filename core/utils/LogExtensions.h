// Coloured log lines: the message wrapped in the console's rich-text colour tag, and in bold tags unless
// asked otherwise. The all-zero colour (the default) picks the level's colour: white for information,
// yellow for warnings and errors, red for exceptions.
//
//   LogExtensions::LogWarning("low coins");   // "<b><color=#FFEB04FF>low coins</color></b>" as a warning
//
// The context names the object a line is about; the engine's log keeps no link to objects, so it is
// accepted for the callers' sake and not written.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

class Object;

class LogExtensions {
public:
    /// The colour of information lines when none is given.
    static constexpr Color InfoColor{1, 1, 1, 1};
    /// The colour of warning and error lines when none is given.
    static constexpr Color WarningColor{1, 0.92156863f, 0.015686275f, 1};
    /// The colour of exception lines when none is given.
    static constexpr Color ExceptionColor{1, 0, 0, 1};

    /// What LogException logs: an exception whose message is the coloured text, carrying the type and
    /// message of the exception it wraps.
    class ColoredException : public std::runtime_error {
    public:
        /// An exception with `text` as its message, wrapping one of `innerType` with `innerMessage`.
        ColoredException(const std::string& text, std::string innerType, std::string innerMessage)
            : std::runtime_error(text),
              _innerType(std::move(innerType)),
              _innerMessage(std::move(innerMessage)) {}
        /// The wrapped exception's type name.
        const std::string& innerType() const { return _innerType; }
        /// The wrapped exception's message.
        const std::string& innerMessage() const { return _innerMessage; }

    private:
        std::string _innerType, _innerMessage;
    };

    /// Logs `message` as information in `color` (white when it is the all-zero colour), bold by default.
    static void Log(std::string_view message, const Object* context = nullptr, Color color = Color::clear(),
                    bool bold = true);
    /// Logs `message` as a warning in `color` (yellow when it is the all-zero colour).
    static void LogWarning(std::string_view message, const Object* context = nullptr,
                           Color color = Color::clear(), bool bold = true);
    /// Logs `message` as an error in `color` (yellow when it is the all-zero colour).
    static void LogError(std::string_view message, const Object* context = nullptr,
                         Color color = Color::clear(), bool bold = true);
    /// Logs, through the engine's exception log, a ColoredException whose message is `exception`'s message
    /// in `color` (red when it is the all-zero colour) and which wraps `exception`.
    static void LogException(const std::exception& exception, const Object* context = nullptr,
                             Color color = Color::clear(), bool bold = true);

    /// The colour as 8 upper-case hexadecimal digits RRGGBBAA (each channel clamped to 0..1, scaled to
    /// 0..255 and rounded to the nearest, halves to even).
    static std::string ToHtmlStringRGBA(Color color);
    /// "<color=#RRGGBBAA>message</color>", inside "<b>" ... "</b>" when `bold`.
    static std::string Decorate(std::string_view message, Color color, bool bold);
    /// `color`, or `substitute` when `color` equals the all-zero colour (squared difference below 1e-10).
    static Color OrDefault(Color color, Color substitute);
};

namespace QuorrinUlts::Ults {
/// The same coloured log lines under the utilities' own namespace.
using LogExtensions = ::LogExtensions;
}  // namespace QuorrinUlts::Ults
