/*
 * Supplies the non-template parts of the JSON layer: errors that carry a path, float conversions,
 * a UTF-8 check and object parsing. An error starts at the failing value and gains one path
 * segment per enclosing level as it is rethrown outwards. Parsing turns exceptions into an empty
 * optional plus a message.
 */
#include "platform/storage/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace JsonDetail {

// The base class is initialised first, so it reads both strings before the members move them away.
ReadError::ReadError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      _path(std::move(path)),
      _reason(std::move(reason)) {}

ReadError ReadError::Under(const std::string& segment) const {
    std::string path = segment;
    // A dot goes before names but not before indexes: "IdFruit" under "[0]" gives "[0].IdFruit",
    // and that under "FruitList" gives "FruitList[0].IdFruit".
    if (!_path.empty()) path += (_path.front() == '[' ? "" : ".") + _path;
    return ReadError(path, _reason);
}

double FloatForJson(float value) {
    char buffer[64];
    // Widening 0.1f directly gives 0.10000000149011612; its shortest text is "0.1", which read
    // back as a double prints as "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double out = 0;
    auto parsed = std::from_chars(buffer, end, out);
    return parsed.ec == std::errc() ? out : static_cast<double>(value);
}

bool DoubleToFloat(double d, float& out) {
    if (std::isnan(d)) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Past the largest float by half a step or more, rounding gives infinity; up to there, the largest float.
    constexpr double max = std::numeric_limits<float>::max();
    // This is 2^128 - 2^103: the largest float, 2^128 - 2^104, plus half of the 2^104 step.
    const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (std::isinf(d) || std::fabs(d) >= limit) return false;
    constexpr float largest = std::numeric_limits<float>::max();
    out = std::fabs(d) > max ? (d > 0 ? largest : -largest) : static_cast<float>(d);
    return true;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            // The lead ranges leave out 0xC0 and 0xC1, which could only start overlong forms.
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte and its `extra` followers must all fit: a two-byte lead at the very end
        // has n - i = 1 and fails.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each follower adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace JsonDetail

std::optional<Json> ParseJsonObject(std::string_view text, std::string& error) noexcept {
    try {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            error = "empty text";
            return std::nullopt;
        }
        Json j = Json::parse(text.begin(), text.end());
        // Valid JSON of another kind, such as a list or a number, is refused too.
        if (!j.is_object()) {
            error = std::string("expected a JSON object, got ") + j.type_name();
            return std::nullopt;
        }
        return j;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure while parsing JSON";
    }
    return std::nullopt;
}

std::optional<Json> ParseJsonObject(std::string_view text) noexcept {
    std::string error;
    std::optional<Json> j = ParseJsonObject(text, error);
    if (!j) Debug::LogError("JSON: the text is not a JSON object: " + error);
    return j;
}
