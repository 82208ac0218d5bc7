// The type questions editor tools ask, in the form C++ can answer them: compile-time traits of a type, the
// member lists of JSON records (their JSON form names every member, in order), the names of an
// enumeration's table, and the component registry's full names. What none of these holds answers none or
// false: C++ keeps no run-time description of a class.
//
//   struct Row { int id = 0; std::string name; };
//   ORCHARD_JSON_RECORD(Row, id, name)
//   ReflectionWrapper::GetFields<Row>();            // {"id", "name"}
//   ReflectionWrapper::GetField<Row>("name");       // FieldInfo{"name", 1}
//   ReflectionWrapper::GetMembers<ItemResourceType>();   // the enumeration's names
//   ReflectionWrapper::IsClass("FruitController");  // a registered component type
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"
#include "platform/storage/JsonText.h"

namespace Loomkit::Assistants::Helper {

namespace ReflectionDetail {
template <class T>
concept JsonRecord = std::is_default_constructible_v<T> && requires(Json& j, const T& v) {
    to_json(j, v);
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::Entries();
};
}  // namespace ReflectionDetail

class ReflectionWrapper {
public:
    /// A member of a JSON record: its name and its place in the record.
    struct FieldInfo {
        std::string name;
        int index = 0;
        bool operator==(const FieldInfo&) const = default;
    };

    /// The members of a JSON record, in order; empty for any other type.
    template <class T>
    static std::vector<std::string> GetFields() {
        std::vector<std::string> names;
        if constexpr (ReflectionDetail::JsonRecord<T>) {
            Json j;
            to_json(j, T{});
            if (j.is_object())
                for (auto it = j.begin(); it != j.end(); ++it)
                    names.push_back(it.key());
        }
        return names;
    }
    /// The member of that name, or none.
    template <class T>
    static std::optional<FieldInfo> GetField(std::string_view name) {
        const std::vector<std::string> names = GetFields<T>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return FieldInfo{names[i], static_cast<int>(i)};
        return std::nullopt;
    }
    /// A record's members, or an enumeration's named values; empty for any other type.
    template <class T>
    static std::vector<std::string> GetMembers() {
        if constexpr (ReflectionDetail::NamedEnum<T>) {
            std::vector<std::string> names;
            for (const auto& entry : EnumTable<T>::Entries())
                names.emplace_back(entry.second);
            return names;
        } else {
            return GetFields<T>();
        }
    }

    template <class T>
    static constexpr bool IsClass() {
        return std::is_class_v<T>;
    }
    template <class T>
    static constexpr bool IsEnum() {
        return std::is_enum_v<T>;
    }
    /// Copied by value as a whole: numbers, enumerations and classes without virtual functions (a class with
    /// them is an engine object, handled through pointers).
    template <class T>
    static constexpr bool IsValueType() {
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || (std::is_class_v<T> && !std::is_polymorphic_v<T>);
    }
    /// Whether a `From` can be used where a `To` is asked for: the same type or a public base.
    template <class To, class From>
    static constexpr bool IsAssignableFrom() {
        return std::is_same_v<To, From> || std::is_base_of_v<To, From>;
    }

    /// By full name: a registered component type is a class.
    static bool IsClass(std::string_view fullName) { return static_cast<bool>(TypeRegistry::Find(fullName)); }
    /// By full name: no table holds enumerations by name, so false.
    static bool IsEnum(std::string_view) { return false; }
    /// No table holds base classes: none.
    static std::optional<std::string> GetBaseType(std::string_view) { return std::nullopt; }
};

}  // namespace Loomkit::Assistants::Helper
