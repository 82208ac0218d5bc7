// Deep copies of serialisable values. A type counts as serialisable when the game's JSON layer can both
// write and read it (numbers, text, enums, lists, maps and every record declared with ORCHARD_JSON_RECORD),
// as a saved record must be; such a type holds no pointer, so copying it yields an independent value.
#pragma once

#include <concepts>
#include <stdexcept>
#include <type_traits>

#include "platform/storage/Json.h"

/// Whether T is a value the game's serializer can write and read back.
template <class T>
concept SerializableValue =
    std::copy_constructible<T> && !std::is_pointer_v<T> && std::is_constructible_v<Json, const T&> &&
    nlohmann::detail::has_from_json<Json, T>::value;

namespace ObjectExtensionDetail {
/// A type that is not a pointer (pointers go to the absent-source form).
template <class T>
concept NonPointer = !std::is_pointer_v<T>;
}  // namespace ObjectExtensionDetail

class ObjectExtension {
public:
    /// A new, independent copy of `source`. A type that is not serialisable throws std::invalid_argument
    /// "Type must be serializable (Parameter 'source')".
    template <ObjectExtensionDetail::NonPointer T>
    static T DeepClone(const T& source) {
        if constexpr (SerializableValue<T>) {
            return T(source);
        } else {
            throw std::invalid_argument("Type must be serializable (Parameter 'source')");
        }
    }

    /// The same for a source that may be absent: a null `source` throws std::invalid_argument "Source cannot
    /// be null (Parameter 'source')".
    template <class T>
    static T DeepClone(const T* source) {
        if (source == nullptr) throw std::invalid_argument("Source cannot be null (Parameter 'source')");
        return DeepClone(*source);
    }
};

namespace QuorrinUlts::Ults {
/// The same deep copies under the utilities' own namespace.
using ObjectExtension = ::ObjectExtension;
}  // namespace QuorrinUlts::Ults
