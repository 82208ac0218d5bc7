// Clearing an array: every element back to its empty value.
#pragma once

#include <ranges>

class CollectionExtensions {
public:
    /// Sets every element to its empty value (null for pointers and handles, zero for numbers, the empty
    /// value of any other type), from index 0 upward.
    template <std::ranges::forward_range Collection>
    static void NullAllItems(Collection& collection) {
        for (auto&& element : collection)
            element = std::ranges::range_value_t<Collection>{};
    }
};

namespace QuorrinUlts::Ults {
/// The same array clearing under the utilities' own namespace.
using CollectionExtensions = ::CollectionExtensions;
}  // namespace QuorrinUlts::Ults
