// The JSON layer over nlohmann-json: records in declared member order, enums as integers, math types
// as {x,y,z} / {x,y,z,w}, lists, checked reads, and text conversions that never throw.
//
//   struct BoosterData { int amount = 1; bool unlocked = false; };
//   ORCHARD_JSON_RECORD(BoosterData, amount, unlocked)        // at namespace scope, public members
//   class Dict { ... ORCHARD_JSON_RECORD_FRIEND(Dict, list) }  // inside a class, private members too
//   ORCHARD_JSON_RECORD(Row, id, ORCHARD_JSON_NAMED(Display_Name, "Display Name"))  // a JSON name of its own
//
// Reading a record leaves absent members at their current (default) values. A member of the wrong JSON
// type or out of its C++ type's range fails the whole read with a message naming its path. A record
// with `OnBeforeSerialize()` has it called before its members are written (on the object itself when
// the hook is const, else on a copy) and one with `OnAfterDeserialize()` after its members were read.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/storage/JsonMacros.h"

/// The JSON value type of the game: objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

namespace JsonDetail {

/// A read that found the wrong type or range; `Path()` names where ("FruitList[0].IdFruit").
class ReadError : public std::runtime_error {
public:
    /// An error at `path` (empty: the value itself) for `reason`.
    ReadError(std::string path, std::string reason);
    /// Where the read failed, e.g. "FruitList[0].IdFruit".
    const std::string& Path() const { return _path; }
    /// Why, e.g. "expected an integer, got string".
    const std::string& Reason() const { return _reason; }
    /// The same error seen from the enclosing value: `segment` is a member name or "[i]".
    ReadError Under(const std::string& segment) const;

private:
    std::string _path, _reason;
};

/// The shortest decimal form of a float as the double that prints so (0.1f is written "0.1").
double FloatForJson(float value);
/// `d` as the nearest float; false when it lies beyond the float range (it would round to infinity).
bool DoubleToFloat(double d, float& out);
/// Whether `text` is well-formed UTF-8 (JSON text must be).
bool IsValidUtf8(std::string_view text);

/// Whether T is a std::vector (written as a JSON list).
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// The before-save and after-load hooks a record may have.
template <class T>
concept HasConstBeforeSerialize = requires(const T& t) {
    t.OnBeforeSerialize();
};
template <class T>
concept HasBeforeSerialize = requires(T& t) {
    t.OnBeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& t) {
    t.OnAfterDeserialize();
};

/// Restricts the record functions to nlohmann's JSON value types.
template <class J>
using EnableJson = std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int>;

/// The integer checked against T's range; a float must hold a whole number.
template <class T, class J>
T ReadInteger(const J& j) {
    const auto out = [] {
        return ReadError({}, "out of the range of a " + std::to_string(sizeof(T) * 8) + "-bit integer");
    };
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if (!std::in_range<T>(u)) throw out();
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        auto s = j.template get<std::int64_t>();
        if (!std::in_range<T>(s)) throw out();
        return static_cast<T>(s);
    }
    if (j.is_number_float()) {
        double d = j.template get<double>();
        double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        double low = std::is_signed_v<T> ? -limit : 0.0;
        if (!std::isfinite(d) || d != std::trunc(d)) throw ReadError({}, "expected a whole number");
        if (d < low || d >= limit) throw out();
        return static_cast<T>(d);
    }
    throw ReadError({}, std::string("expected an integer, got ") + j.type_name());
}

/// A number checked against T's range; "NaN", "Infinity" and "-Infinity" are the non-finite values.
template <class T, class J>
T ReadFloat(const J& j) {
    if (j.is_string()) {
        const auto& s = j.template get_ref<const typename J::string_t&>();
        if (s == "NaN") return std::numeric_limits<T>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<T>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<T>::infinity();
    }
    if (!j.is_number()) throw ReadError({}, std::string("expected a number, got ") + j.type_name());
    double d = j.template get<double>();
    if constexpr (std::is_same_v<T, float>) {
        float f = 0;
        if (!DoubleToFloat(d, f)) throw ReadError({}, "out of the range of a float");
        return f;
    } else {
        return static_cast<T>(d);
    }
}

template <class J, class T>
void ReadValue(const J& j, T& out);

/// Reads member `name` of object `j` into `out` when present; absent members keep their value.
template <class J, class T>
void ReadMember(const J& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        ReadValue(*it, out);
    } catch (const ReadError& e) {
        throw e.Under(name);
    }
}

/// Reads any supported value: bool, integers, floats, enums (as integers), strings, vectors, records.
template <class J, class T>
void ReadValue(const J& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw ReadError({}, std::string("expected true or false, got ") + j.type_name());
        out = j.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = ReadInteger<T>(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = ReadFloat<T>(j);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw ReadError({}, std::string("expected a string, got ") + j.type_name());
        out = j.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) throw ReadError({}, std::string("expected a list, got ") + j.type_name());
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadValue(j[i], element);
            } catch (const ReadError& e) {
                throw e.Under("[" + std::to_string(i) + "]");
            }
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else {
        j.get_to(out);  // records and math types, through their from_json
    }
}

/// Any supported value as JSON; floats in their shortest form, non-finite ones as "NaN"/"Infinity".
template <class J, class T>
J WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return J(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(v)) return J("NaN");
        if (std::isinf(v)) return J(v > 0 ? "Infinity" : "-Infinity");
        if constexpr (std::is_same_v<T, float>)
            return J(FloatForJson(v));
        else
            return J(static_cast<double>(v));
    } else if constexpr (std::is_enum_v<T>) {
        return J(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (IsVector<T>::value) {
        J list = J::array();
        for (std::size_t i = 0; i < v.size(); ++i)
            list.push_back(WriteValue<J>(static_cast<const typename T::value_type&>(v[i])));
        return list;
    } else {
        return J(v);
    }
}

/// Writes a record as an object, after its before-save hook.
template <class J, class T, class F>
void WriteRecord(J& j, const T& v, F&& writeMembers) {
    j = J::object();
    if constexpr (HasConstBeforeSerialize<T>) {
        v.OnBeforeSerialize();
        writeMembers(v);
    } else if constexpr (HasBeforeSerialize<T>) {
        T copy(v);
        copy.OnBeforeSerialize();
        writeMembers(std::as_const(copy));
    } else {
        writeMembers(v);
    }
}

/// Reads a record from an object, then runs its after-load hook.
template <class J, class T, class F>
void ReadRecord(const J& j, T& v, F&& readMembers) {
    if (!j.is_object()) throw ReadError({}, std::string("expected an object, got ") + j.type_name());
    readMembers();
    if constexpr (HasAfterDeserialize<T>) v.OnAfterDeserialize();
}

}  // namespace JsonDetail

/// A record member kept under a JSON name of its own (any text, spaces included) instead of its C++ name:
///   struct Row { std::string Display_Name; };
///   ORCHARD_JSON_RECORD(Row, ORCHARD_JSON_NAMED(Display_Name, "Display Name"))
#define ORCHARD_JSON_NAMED(member, jsonName) (member, jsonName)

// A bare member goes under its C++ name, a named one (the parenthesised pair above) under the name it carries.
#define ORCHARD_JSON_WRITE_AS_(m, name) j[name] = ::JsonDetail::WriteValue<J>(src.m);
#define ORCHARD_JSON_READ_AS_(m, name) ::JsonDetail::ReadMember(j, name, v.m);
#define ORCHARD_JSON_WRITE_MEMBER_(m) ORCHARD_JSON_MEMBER_(ORCHARD_JSON_WRITE_AS_, m)
#define ORCHARD_JSON_READ_MEMBER_(m) ORCHARD_JSON_MEMBER_(ORCHARD_JSON_READ_AS_, m)
#define ORCHARD_JSON_MEMBER_(action, m) ORCHARD_JSON_CAT_(ORCHARD_JSON_MEMBER_FORM_, ORCHARD_JSON_IS_PAIR_(m))(action, m)
#define ORCHARD_JSON_MEMBER_FORM_0(action, m) action(m, #m)
#define ORCHARD_JSON_MEMBER_FORM_1(action, m) action m
#define ORCHARD_JSON_CAT_(a, b) ORCHARD_JSON_CAT_I_(a, b)
#define ORCHARD_JSON_CAT_I_(a, b) a##b
// 1 when m is a parenthesised pair, else 0.
#define ORCHARD_JSON_IS_PAIR_(m) ORCHARD_JSON_SECOND_(ORCHARD_JSON_PAIR_PROBE_ m, 0, )
#define ORCHARD_JSON_PAIR_PROBE_(...) ~, 1
#define ORCHARD_JSON_SECOND_(...) ORCHARD_JSON_SECOND_I_(__VA_ARGS__)
#define ORCHARD_JSON_SECOND_I_(a, b, ...) b
#define ORCHARD_JSON_FUNCTIONS_(Prefix, Type, ...)                                                           \
    template <class J, ::JsonDetail::EnableJson<J> = 0>                                                      \
    Prefix void to_json(J& j, const Type& v) {                                                               \
        ::JsonDetail::WriteRecord(                                                                           \
            j, v, [&j](const Type& src) { ORCHARD_JSON_FOR_EACH(ORCHARD_JSON_WRITE_MEMBER_, __VA_ARGS__) }); \
    }                                                                                                        \
    template <class J, ::JsonDetail::EnableJson<J> = 0>                                                      \
    Prefix void from_json(const J& j, Type& v) {                                                             \
        ::JsonDetail::ReadRecord(                                                                            \
            j, v, [&j, &v] { ORCHARD_JSON_FOR_EACH(ORCHARD_JSON_READ_MEMBER_, __VA_ARGS__) });               \
    }

/// Defines to_json/from_json for a record with public members, at the record's namespace scope.
#define ORCHARD_JSON_RECORD(Type, ...) ORCHARD_JSON_FUNCTIONS_(inline, Type, __VA_ARGS__)
/// The same inside the record's class body (members may be private; works in class templates).
#define ORCHARD_JSON_RECORD_FRIEND(Type, ...) ORCHARD_JSON_FUNCTIONS_(friend, Type, __VA_ARGS__)

ORCHARD_JSON_RECORD(Vector2, x, y)
ORCHARD_JSON_RECORD(Vector3, x, y, z)
ORCHARD_JSON_RECORD(Quaternion, x, y, z, w)

#include "platform/storage/JsonText.h"
