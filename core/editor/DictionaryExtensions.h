// Typed reads and writes of a text-keyed map of boxed values (the analytics parameters' `BoxedParams`).
//
//   BoxedParams params{{"level", 3}};
//   int level = DictionaryExtensions::Get<int>(params, "level");        // 3
//   DictionaryExtensions::Set(params, "mode", std::string("classic"));
//   DictionaryExtensions::Get<float>(params, "level");                   // throws InvalidCastException
//   DictionaryExtensions::Get<int>(params, "gone");                      // throws KeyNotFoundException
//
// A read unboxes: the value must hold exactly the asked type (an int is not a long, a float not a double),
// as the runtime the game was designed for does; an enumeration reads from its own boxed form or from a
// 32-bit integer. A missing key throws the map's key-not-found error (an std::out_of_range), a value of
// another type an invalid cast (an std::bad_cast); both name the key.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Boxed.h"

namespace Loomkit::Assistants::Helper {

/// The key-not-found error of a map read.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(std::string_view key)
        : std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.") {}
};

/// A boxed value read as a type it does not hold.
class InvalidCastException : public std::bad_cast {
public:
    explicit InvalidCastException(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

class DictionaryExtensions {
public:
    template <class T>
    static T Get(const BoxedParams& dictionary, std::string_view key) {
        const Boxed* value = FindBoxed(dictionary, key);
        if (!value) throw KeyNotFoundException(key);
        if constexpr (std::is_enum_v<T>) {
            if (const BoxedEnum* e = value->If<BoxedEnum>()) return static_cast<T>(e->value);
            if (const int32_t* i = value->If<int32_t>()) return static_cast<T>(*i);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int32_t>) {
            if (const int32_t* i = value->If<int32_t>()) return *i;
        } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, int64_t>) {
            if (const int64_t* i = value->If<int64_t>()) return static_cast<T>(*i);
        } else if constexpr (std::is_same_v<T, Boxed>) {
            return *value;
        } else {
            static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                              std::is_same_v<T, double> || std::is_same_v<T, BoxedEnum>,
                          "a boxed value holds a text, bool, int, long, float, double or enumeration");
            if (const T* v = value->If<T>()) return *v;
        }
        throw InvalidCastException("The value of '" + std::string(key) + "' (" + KindName(*value) +
                                   ") cannot be read as the asked type.");
    }

    /// Stores `value` under `key`, replacing what the key held.
    template <class T>
    static void Set(BoxedParams& dictionary, std::string_view key, T value) {
        SetBoxed(dictionary, key, Boxed(std::move(value)));
    }

private:
    static std::string KindName(const Boxed& value);
};

}  // namespace Loomkit::Assistants::Helper
