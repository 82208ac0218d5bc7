// Type names as text and enumeration-name tables.
//
// Every engine-visible class states its namespace-qualified name once, with ORCHARD_TYPE; logs and
// object names use that text (parts joined by dots, as the game's runtime printed them).
#pragma once

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// Declares the full type name of a class. Put it first in the class body; it leaves the access at private.
#define ORCHARD_TYPE(Class, FullName)                    \
public:                                                  \
    static constexpr std::string_view StaticTypeName() { \
        return FullName;                                 \
    }                                                    \
    std::string_view TypeName() const override {         \
        return FullName;                                 \
    }                                                    \
                                                         \
private:

/// The same for a plain class (no virtual TypeName in a base).
#define ORCHARD_PLAIN_TYPE(Class, FullName)              \
public:                                                  \
    static constexpr std::string_view StaticTypeName() { \
        return FullName;                                 \
    }                                                    \
                                                         \
private:

class Component;

/// Component factories by full type name, for content that names its components as text.
class TypeRegistry {
public:
    using Factory = std::function<Component*(class GameObject&)>;
    /// Registers a factory under a full name; a second registration of the name replaces the first.
    static void Register(std::string_view fullName, Factory factory);
    /// The factory for a name, or an empty function when none is registered.
    static Factory Find(std::string_view fullName);
    static std::vector<std::string> Names();
};

/// Enumeration-name tables: specialise with ORCHARD_ENUM_NAMES(Enum, {Enum::A, "A"}, ...) at global scope.
template <class E>
struct EnumTable;

#define ORCHARD_ENUM_NAMES(Enum, ...)                                                         \
    template <>                                                                               \
    struct EnumTable<Enum> {                                                                  \
        static const std::vector<std::pair<Enum, std::string_view>>& Entries() {              \
            static const std::vector<std::pair<Enum, std::string_view>> entries{__VA_ARGS__}; \
            return entries;                                                                   \
        }                                                                                     \
    }

/// The name of an enumeration value; a value without a name prints as its number, as the runtime does.
template <class E>
std::string EnumName(E value) {
    for (auto& [v, n] : EnumTable<E>::Entries())
        if (v == value) return std::string(n);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

/// Parses a value by its name (exact, case-sensitive) or by its number; false when neither matches.
template <class E>
bool EnumParse(std::string_view text, E& out) {
    for (auto& [v, n] : EnumTable<E>::Entries())
        if (n == text) {
            out = v;
            return true;
        }
    long long number = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc() && p == text.data() + text.size() && !text.empty()) {
        for (auto& [v, n] : EnumTable<E>::Entries())
            if (static_cast<long long>(static_cast<std::underlying_type_t<E>>(v)) == number) {
                out = v;
                return true;
            }
    }
    return false;
}

/// Every named value, in table order.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (auto& [v, n] : EnumTable<E>::Entries())
        out.push_back(v);
    return out;
}
