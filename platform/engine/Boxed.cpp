/*
 * Turns boxed values into numbers, text and JSON, and finds, replaces and prints entries in lists
 * of them. The conversions switch on the kind, which is the variant's index, so Kind and the
 * variant's alternatives must stay in the same order. Json builds on Text and sends what needs
 * quotes through JsonQuote.
 */
#include "platform/engine/Boxed.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

template <class F>
std::string FloatingText(F number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // The longest shortest-form double takes about 24 characters, so 64 are enough and the error
    // code needs no check. to_chars writes no terminator, hence the string built from two
    // pointers.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FloatText(float number) {
    return FloatingText(number);
}

std::string DoubleText(double number) {
    return FloatingText(number);
}

std::optional<double> Boxed::AsDouble() const {
    switch (GetKind()) {
        case Kind::Float:
            return static_cast<double>(std::get<float>(_value));
        case Kind::Double:
            return std::get<double>(_value);
        case Kind::Int32:
            return static_cast<double>(std::get<int32_t>(_value));
        case Kind::Int64:
            // Above 2^53 a 64-bit integer may round to a neighbouring double; AsInteger keeps it
            // exact.
            return static_cast<double>(std::get<int64_t>(_value));
        default:
            return std::nullopt;
    }
}

std::optional<int64_t> Boxed::AsInteger() const {
    switch (GetKind()) {
        case Kind::Int32:
            return std::get<int32_t>(_value);
        case Kind::Int64:
            return std::get<int64_t>(_value);
        default:
            return std::nullopt;
    }
}

std::string Boxed::Text() const {
    switch (GetKind()) {
        case Kind::Missing:
            return {};
        case Kind::Text:
            return std::get<std::string>(_value);
        case Kind::Bool:
            return std::get<bool>(_value) ? "True" : "False";
        case Kind::Int32:
            return std::to_string(std::get<int32_t>(_value));
        case Kind::Int64:
            return std::to_string(std::get<int64_t>(_value));
        case Kind::Float:
            return FloatText(std::get<float>(_value));
        case Kind::Double:
            return DoubleText(std::get<double>(_value));
        case Kind::Enum:
            return std::get<BoxedEnum>(_value).name;
    }
    return {};
}

std::string Boxed::Json() const {
    switch (GetKind()) {
        case Kind::Missing:
            return "null";
        case Kind::Text:
            return JsonQuote(std::get<std::string>(_value));
        case Kind::Bool:
            return std::get<bool>(_value) ? "true" : "false";
        case Kind::Enum:
            return JsonQuote(std::get<BoxedEnum>(_value).name);
        case Kind::Float:
        case Kind::Double: {
            // The widened number serves just the finiteness test. Text prints from the stored
            // type, so 0.01f gives 0.01 and not 0.009999999776482582. JSON has no literal for NaN
            // or infinity, so these become quoted texts.
            const double number = *AsDouble();
            return std::isfinite(number) ? Text() : JsonQuote(Text());
        }
        default:
            return Text();
    }
}

// The pointer leads into the vector, so adding an entry may leave it dangling. With duplicate keys
// the first entry wins, as in SetBoxed.
const Boxed* FindBoxed(const BoxedParams& params, std::string_view key) {
    for (const auto& entry : params)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void SetBoxed(BoxedParams& params, std::string_view key, Boxed value) {
    for (auto& entry : params)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    params.emplace_back(std::string(key), std::move(value));
}

std::string JsonQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string BoxedParamsJson(const BoxedParams& params) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) out += ',';
        first = false;
        out += JsonQuote(key);
        out += ':';
        out += value.Json();
    }
    out += '}';
    return out;
}
