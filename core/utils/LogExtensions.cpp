/*
 * Builds rich-text log lines and passes them to the engine's log at the matching level. The four
 * logging methods share one path: OrDefault settles the colour, Decorate wraps the text, and Debug
 * receives the result. An exception is first packed into a ColoredException, which keeps its type
 * name and undecorated message.
 */
#include "core/utils/LogExtensions.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Log.h"

namespace {

int Byte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN reads as 0
    if (channel >= 1.0f) return 255;
    // With the default rounding mode, 0.5 gives 127.5 and rounds to the even 128, written as 80.
    return int(std::nearbyint(channel * 255.0f));
}

std::string TypeNameOf(const std::exception& e) {
    // typeid on a polymorphic reference gives the dynamic type, so a derived exception keeps its
    // own name here.
    const char* raw = typeid(e).name();
    int status = 0;
    // The demangled buffer comes from malloc, so it must be released with free; if demangling
    // fails the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(raw);
}

}  // namespace

std::string LogExtensions::ToHtmlStringRGBA(Color color) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int b = Byte(channel);
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

std::string LogExtensions::Decorate(std::string_view message, Color color, bool bold) {
    std::string text = "<color=#" + ToHtmlStringRGBA(color) + ">" + std::string(message) + "</color>";
    return bold ? "<b>" + text + "</b>" : text;
}

Color LogExtensions::OrDefault(Color color, Color substitute) {
    const float dr = color.r, dg = color.g, db = color.b, da = color.a;
    // Alpha counts in the sum, so opaque black (0, 0, 0, 1) gives 1 and is kept.
    const float squared = dr * dr + dg * dg + db * db + da * da;
    return squared < 1e-10f ? substitute : color;
}

void LogExtensions::Log(std::string_view message, const Object*, Color color, bool bold) {
    Debug::Log(Decorate(message, OrDefault(color, InfoColor), bold));
}

void LogExtensions::LogWarning(std::string_view message, const Object*, Color color, bool bold) {
    Debug::LogWarning(Decorate(message, OrDefault(color, WarningColor), bold));
}

void LogExtensions::LogError(std::string_view message, const Object*, Color color, bool bold) {
    Debug::LogError(Decorate(message, OrDefault(color, WarningColor), bold));
}

void LogExtensions::LogException(const std::exception& exception, const Object*, Color color, bool bold) {
    const ColoredException wrapped(Decorate(exception.what(), OrDefault(color, ExceptionColor), bold),
                                   TypeNameOf(exception), exception.what());
    Debug::LogException(wrapped);
}
