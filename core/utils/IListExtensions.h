// Operations on lists: shuffle, random pick and removal, move, add-range and for-each. Random positions
// come from the engine's global generator (its integer draw excludes the upper end), so a fixed seed
// fixes every result.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace IListDetail {

/// A position drawn by the engine's integer draw in [0, count); a list too long for the draw throws
/// std::out_of_range before anything is drawn.
inline int DrawIndex(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX))
        throw std::out_of_range("The list holds " + std::to_string(count) +
                                " items, more than the engine's integer draw can index");
    return Random::Range(0, static_cast<int>(count));
}

/// "Value cannot be null. (Parameter '<name>')", the message of an absent argument.
inline std::string NullArgumentMessage(const char* name) {
    return std::string("Value cannot be null. (Parameter '") + name + "')";
}

/// Whether `source` lies inside `target`'s storage (the same object, or a view of its elements).
template <class List, class Source>
bool Aliases(const List& target, const Source& source) {
    if (static_cast<const void*>(std::addressof(target)) == static_cast<const void*>(std::addressof(source)))
        return true;
    if constexpr (std::ranges::contiguous_range<const List> && std::ranges::contiguous_range<const Source>) {
        const void* first = std::ranges::data(target);
        const void* last = std::ranges::data(target) + std::ranges::size(target);
        const void* p = std::ranges::data(source);
        return !std::ranges::empty(source) && std::less_equal<>()(first, p) && std::less<>()(p, last);
    }
    return false;
}

/// A list read by position whose size is known (vectors, deques, arrays, spans).
template <class L>
concept IndexedList = std::ranges::random_access_range<L> && std::ranges::sized_range<L>;

/// A list given by reference (not a pointer, which the absent-list forms take).
template <class L>
concept ListObject = !std::is_pointer_v<L>;

/// Anything that can be walked once from a const reference.
template <class S>
concept ReadableSource = std::ranges::input_range<const S>;

}  // namespace IListDetail

class IListExtensions {
public:
    /// Shuffles in place (Fisher-Yates): n = count; while n > 1, k = draw in [0, n), n -= 1, swap k and n.
    /// A list of zero or one element is left as it is and draws nothing.
    template <IListDetail::IndexedList List>
    static void Shuffle(List& list) {
        auto count = static_cast<std::size_t>(std::ranges::size(list));
        if (count > static_cast<std::size_t>(INT_MAX)) IListDetail::DrawIndex(count);  // throws
        int n = static_cast<int>(count);
        auto first = std::ranges::begin(list);
        while (n > 1) {
            int k = Random::Range(0, n);
            n--;
            std::ranges::iter_swap(first + k, first + n);
        }
    }

    /// A copy of the element at a drawn position; an empty list throws std::out_of_range "Cannot select a
    /// random item from an empty list".
    template <class List>
    static std::ranges::range_value_t<const List> RandomItem(const List& list) {
        static_assert(IListDetail::IndexedList<const List>, "RandomItem needs a list read by position");
        if (std::ranges::empty(list))
            throw std::out_of_range("Cannot select a random item from an empty list");
        return std::ranges::begin(list)[IListDetail::DrawIndex(std::ranges::size(list))];
    }

    /// Removes the element at a drawn position and returns it; an empty list throws std::out_of_range
    /// "Cannot remove a random item from an empty list".
    template <class List>
    static typename List::value_type RemoveRandom(List& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        auto it = list.begin() + IListDetail::DrawIndex(list.size());
        typename List::value_type item = std::move(*it);
        list.erase(it);
        return item;
    }

    /// Takes the element at `oldIndex` out and puts it at `newIndex` of the shortened list
    /// ([a, b, c, d] with 0 and 2 gives [b, c, a, d]). Both indices are checked first: either one outside
    /// the list (`newIndex` may be 0 to count - 1) throws std::out_of_range and leaves the list unchanged.
    template <IListDetail::IndexedList List>
    static void Move(List& list, int oldIndex, int newIndex) {
        const auto count = static_cast<long long>(std::ranges::size(list));
        if (oldIndex < 0 || oldIndex >= count)
            throw std::out_of_range("Move: oldIndex " + std::to_string(oldIndex) +
                                    " is outside the list of " + std::to_string(count) + " items");
        if (newIndex < 0 || newIndex >= count)
            throw std::out_of_range("Move: newIndex " + std::to_string(newIndex) +
                                    " is outside the shortened list of " + std::to_string(count - 1) +
                                    " items (0 to " + std::to_string(count - 1) + " allowed)");
        auto first = std::ranges::begin(list);
        if (oldIndex < newIndex)
            std::rotate(first + oldIndex, first + oldIndex + 1, first + newIndex + 1);
        else if (newIndex < oldIndex)
            std::rotate(first + newIndex, first + oldIndex, first + oldIndex + 1);
    }

    /// Appends every element of `source` to `target`, in order. A source that is `target` itself (or a view
    /// of its elements) is copied first, so the list ends up holding its old elements twice.
    template <IListDetail::ListObject List, IListDetail::ReadableSource Source>
    static void AddRange(List& target, const Source& source) {
        if (IListDetail::Aliases(target, source)) {
            const std::vector<std::ranges::range_value_t<const Source>> snapshot(std::ranges::begin(source),
                                                                                 std::ranges::end(source));
            for (const auto& element : snapshot)
                target.push_back(element);
            return;
        }
        for (const auto& element : source)
            target.push_back(element);
    }

    /// The same for lists that may be absent: a null `target` or `source` throws std::invalid_argument
    /// "Value cannot be null. (Parameter 'target')" (or 'source') and changes nothing.
    template <class List, class Source>
    static void AddRange(List* target, const Source* source) {
        if (target == nullptr) throw std::invalid_argument(IListDetail::NullArgumentMessage("target"));
        if (source == nullptr) throw std::invalid_argument(IListDetail::NullArgumentMessage("source"));
        AddRange(*target, *source);
    }

    /// Calls `action` for every element of `source`, in order; an empty `action` (an empty std::function, a
    /// null function pointer) walks nothing.
    template <std::ranges::input_range Source, class Action>
    static void Foreach(Source&& source, const Action& action) {
        if constexpr (std::is_null_pointer_v<Action>) {
            return;
        } else {
            if constexpr (std::is_constructible_v<bool, const Action&>)
                if (!static_cast<bool>(action)) return;
            for (auto&& element : source)
                action(element);
        }
    }

    /// The same for a source that may be absent: a null `source` throws std::invalid_argument "Object
    /// reference not set to an instance of an object. (Parameter 'source')".
    template <class Source, class Action>
    static void Foreach(Source* source, const Action& action) {
        if (source == nullptr)
            throw std::invalid_argument(
                "Object reference not set to an instance of an object. (Parameter 'source')");
        Foreach(*source, action);
    }
};

namespace QuorrinUlts::Ults {
/// The same list operations under the utilities' own namespace.
using IListExtensions = ::IListExtensions;
}  // namespace QuorrinUlts::Ults
