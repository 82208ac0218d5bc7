// Text conversions of the JSON layer. None of them throws: the `Try` forms hand back the failure's message
// for the caller to log in its own words, the others log it themselves.
#pragma once

#include "platform/storage/Json.h"

/// Parses `text` as a JSON object; invalid JSON, empty text and any other value (a number, a list...)
/// fail with `error` set. Does not log.
std::optional<Json> ParseJsonObject(std::string_view text, std::string& error) noexcept;
/// Parses `text` as a JSON object; a failure is logged as an error and gives nothing.
std::optional<Json> ParseJsonObject(std::string_view text) noexcept;

/// Reads `j` into `out`; on failure `out` is untouched and `error` says why. A fresh value is read, so
/// members absent from `j` take the type's defaults. Does not log.
template <class T>
bool TryFromJson(const Json& j, T& out, std::string& error) noexcept {
    try {
        T value{};
        JsonDetail::ReadValue(j, value);
        out = std::move(value);
        return true;
    } catch (const JsonDetail::ReadError& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure while reading JSON";
    }
    return false;
}

/// Reads the JSON object in `text` into `out` (see TryFromJson). Does not log.
template <class T>
bool TryFromJsonText(std::string_view text, T& out, std::string& error) noexcept {
    std::optional<Json> j = ParseJsonObject(text, error);
    return j && TryFromJson(*j, out, error);
}

/// Reads the JSON object in `text` into `out`; a failure is logged and leaves `out` untouched.
template <class T>
bool FromJsonText(std::string_view text, T& out) noexcept {
    std::string error;
    if (TryFromJsonText(text, out, error)) return true;
    Debug::LogError("JSON: could not read the text: " + error);
    return false;
}

/// Writes `value` as compact JSON text into `text`; fails (for example on a string that is not UTF-8)
/// with `error` set. Does not log.
template <class T>
bool TryToJsonText(const T& value, std::string& text, std::string& error) noexcept {
    try {
        text = JsonDetail::WriteValue<Json>(value).dump();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure while writing JSON";
    }
    return false;
}

/// `value` as compact JSON text; a failure is logged and gives the empty text (which no value writes).
template <class T>
std::string ToJsonText(const T& value) noexcept {
    std::string text, error;
    if (TryToJsonText(value, text, error)) return text;
    Debug::LogError("JSON: could not write the value: " + error);
    return {};
}
