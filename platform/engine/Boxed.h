// A boxed value, as analytics parameters and other loosely typed maps carry them: nothing (missing), a
// text, a boolean, a 32- or 64-bit integer, a single or double float, or an enumeration value that keeps
// its name. `BoxedParams` is a list of named boxed values in the order they were added (keys are not made
// unique: whoever builds a map replaces an entry with `SetBoxed`).
//
//   BoxedParams params{{"level", 3}, {"mode", "classic"}, {"ratio", 0.01f}, {"kind", AdsType::inter}};
//   params[2].second.Text();        // "0.01"   (the float's own shortest form)
//   params[2].second.AsDouble();    // 0.009999999776482582 (widened)
//   BoxedParamsJson(params);        // {"level":3,"mode":"classic","ratio":0.01,"kind":"inter"}
//
// The text forms do not depend on the locale: "True"/"False", integers in decimal, floats in their
// shortest round-trip form with a decimal point ("Infinity", "-Infinity", "NaN" for the others), an
// enumeration by its name (its number when it has none), a missing value as the empty text.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/TypeName.h"

/// An enumeration value with its name.
struct BoxedEnum {
    std::string name;
    int64_t value = 0;
    bool operator==(const BoxedEnum&) const = default;
};

namespace BoxedDetail {
template <class E>
concept HasEnumTable = requires {
    EnumTable<E>::Entries();
};
template <class E>
concept HasToString = requires(E e) {
    { ToString(e) } -> std::convertible_to<std::string>;
};
/// The name of an enumeration value: its name table, else its own ToString, else its number.
template <class E>
std::string NameOf(E value) {
    if constexpr (HasEnumTable<E>)
        return EnumName(value);
    else if constexpr (HasToString<E>)
        return ToString(value);
    else
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}
template <class T>
concept PlainInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
}  // namespace BoxedDetail

class Boxed {
public:
    enum class Kind { Missing, Text, Bool, Int32, Int64, Float, Double, Enum };

    /// Missing.
    Boxed() = default;
    Boxed(std::nullptr_t) {}
    Boxed(std::nullopt_t) {}
    /// A text; a null pointer is missing.
    Boxed(const char* text) {
        if (text) _value = std::string(text);
    }
    Boxed(std::string text) : _value(std::move(text)) {}
    Boxed(std::string_view text) : _value(std::string(text)) {}
    Boxed(bool flag) : _value(flag) {}
    /// Integers of up to 32 bits (signed) box as 32-bit integers, wider ones and unsigned 32-bit ones as
    /// 64-bit integers (an unsigned 64-bit value above the signed range keeps its bits).
    template <BoxedDetail::PlainInteger T>
    Boxed(T number) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= 4)
            _value = static_cast<int32_t>(number);
        else
            _value = static_cast<int64_t>(number);
    }
    Boxed(float number) : _value(number) {}
    Boxed(double number) : _value(number) {}
    template <class E>
    requires std::is_enum_v<E> Boxed(E value)
        : _value(BoxedEnum{BoxedDetail::NameOf(value),
                           static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))}) {}
    Boxed(BoxedEnum value) : _value(std::move(value)) {}
    /// An optional value: missing when empty.
    template <class T>
    Boxed(const std::optional<T>& value) {
        if (value) *this = Boxed(*value);
    }

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsMissing() const { return GetKind() == Kind::Missing; }

    /// The value when it holds exactly that type (std::string, bool, int32_t, int64_t, float, double,
    /// BoxedEnum), else null.
    template <class T>
    const T* If() const {
        return std::get_if<T>(&_value);
    }
    /// A float or double (a float widened), an integer converted; none for the others.
    std::optional<double> AsDouble() const;
    /// A 32- or 64-bit integer; none for the others.
    std::optional<int64_t> AsInteger() const;

    /// The locale-independent text form (see the top of this file).
    std::string Text() const;
    /// The value as JSON: texts and enumeration names quoted and escaped, true/false, numbers in their
    /// text form (non-finite floats as quoted texts), missing as null.
    std::string Json() const;

    bool operator==(const Boxed&) const = default;

private:
    std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double, BoxedEnum> _value;
};

/// Named boxed values in the order they were added.
using BoxedParams = std::vector<std::pair<std::string, Boxed>>;

/// The entry under `key`, or null.
const Boxed* FindBoxed(const BoxedParams& params, std::string_view key);
/// Sets `key` to `value`: replaces the first entry of that key in place, else adds it at the end.
void SetBoxed(BoxedParams& params, std::string_view key, Boxed value);
/// The map as a JSON object, entries in order.
std::string BoxedParamsJson(const BoxedParams& params);
/// A text as a JSON string literal (quoted, escaped).
std::string JsonQuote(std::string_view text);
/// A float in its shortest round-trip form, decimal point, no grouping ("0.01", "1e+20").
std::string FloatText(float number);
/// A double likewise ("0.009999999776482582").
std::string DoubleText(double number);
