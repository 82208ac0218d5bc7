// Conversion between enumeration types by member name: a value of one enumeration becomes the member
// of another that has the same name. Names come from each type's ORCHARD_ENUM_NAMES table.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"

namespace EnumDetail {

/// The type's name without its namespaces or enclosing classes ("Fruit" for Game::Fruit).
std::string SimpleTypeName(const std::type_info& type);

/// The member of T whose name is exactly `name`, if any.
template <class T>
std::optional<T> FindByName(std::string_view name) {
    for (const auto& [member, memberName] : EnumTable<T>::Entries())
        if (memberName == name) return member;
    return std::nullopt;
}

/// An enumeration type.
template <class T>
concept Enumeration = std::is_enum_v<T>;

}  // namespace EnumDetail

class EnumExtensions {
public:
    /// Whether T has a member named exactly (same letter case) as `value` is.
    template <EnumDetail::Enumeration T, EnumDetail::Enumeration E>
    static bool CanConvertToEnum(E value) {
        return EnumDetail::FindByName<T>(EnumName(value)).has_value();
    }

    /// The same for a value that may be absent: an absent value gives false.
    template <EnumDetail::Enumeration T, EnumDetail::Enumeration E>
    static bool CanConvertToEnum(const std::optional<E>& value) {
        return value.has_value() && CanConvertToEnum<T>(*value);
    }

    /// The member of T with the name of `value`. A name T does not define (a value without a name reads as
    /// its number) throws std::invalid_argument "The value '<name>' is not defined in the enum type '<T>'.".
    template <EnumDetail::Enumeration T, EnumDetail::Enumeration E>
    static T ToEnum(E value) {
        const std::string name = EnumName(value);
        if (auto member = EnumDetail::FindByName<T>(name)) return *member;
        throw std::invalid_argument(FormatText("The value '{0}' is not defined in the enum type '{1}'.",
                                               {name, EnumDetail::SimpleTypeName(typeid(T))}));
    }

    /// The same for a value that may be absent: an absent value throws std::invalid_argument
    /// "Value cannot be null. (Parameter 'value')".
    template <EnumDetail::Enumeration T, EnumDetail::Enumeration E>
    static T ToEnum(const std::optional<E>& value) {
        if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
        return ToEnum<T>(*value);
    }
};

namespace QuorrinUlts::Ults {
/// The same enumeration conversions under the utilities' own namespace.
using EnumExtensions = ::EnumExtensions;
}  // namespace QuorrinUlts::Ults
