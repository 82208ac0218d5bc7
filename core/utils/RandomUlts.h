// Random draws of the toolbox: numbers in ranges, picks from collections with optional weights and
// exclusions, weighted sampling without replacement, and the best element by a caller-given test.
//
// Two sources serve these draws and each operation always uses the same one:
// - the engine's global generator (`Random`): float draws include both ends, integer draws exclude the top;
// - the class's own generator, made on first use from `Random::SeedForNewGenerator()` (so --seed fixes it
//   too) and shared by every caller; tests restart it with `Reseed`.
// A pick that finds nothing to pick (an empty list, everything excluded) throws std::out_of_range; nothing
// here reads outside a list. Main thread only: the own generator has no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A pair of float bounds, as the range draws take them.
struct Range {
    float min = 0;
    float max = 0;
    Range() = default;
    /// The bounds `min_` and `max_`, in either order.
    Range(float min_, float max_) : min(min_), max(max_) {}
};

class RandomUlts {
public:
    /// A float between the bounds (either order): drawn below the upper one in double, it may round onto it.
    static float Range(float min, float max);
    /// A double between the bounds (either order), the upper one excluded.
    static double Range(double min, double max);
    /// An int between the bounds (either order), both included; the full int range works.
    static int Range(int min, int max);
    /// A 64-bit integer between the bounds (either order), both included; the full range works.
    static int64_t Range(int64_t min, int64_t max);
    /// The float Range(range.min, range.max).
    static float Range(const ::Range& range);

    /// The engine's integer draw over both truncated bounds (min 1.9, max 3.9 give 1, 2 or 3).
    static int GetRandom(const ::Range& rangeInt);
    /// One interval picked uniformly by the engine, then the engine's float draw in it; throws
    /// std::out_of_range for an empty list.
    static float RandomRanges(const std::vector<::Range>& intervals);
    /// One interval picked uniformly by the engine, then an int over its truncated bounds, both included;
    /// throws std::out_of_range for an empty list.
    static int RandomRangesInt(const std::vector<::Range>& intervals);

    /// An index picked by weight among those not in `exclude` (engine draw); -1 when nothing can be picked.
    static int GetRandomIndexByRate(const std::vector<float>& rate, const std::vector<int>& exclude = {});

    /// The element of `list` at GetRandomIndexByRate(rate, exclude); throws std::out_of_range when nothing
    /// can be picked or the pick lies outside `list`.
    template <class T>
    static T GetRandomByRate(const std::vector<T>& list, const std::vector<float>& rate,
                             const std::vector<int>& exclude = {}) {
        int index = GetRandomIndexByRate(rate, exclude);
        if (index < 0 || size_t(index) >= list.size())
            throw std::out_of_range("RandomUlts.GetRandomByRate: no element can be picked (index " +
                                    std::to_string(index) + " of " + std::to_string(list.size()) + ").");
        return list[size_t(index)];
    }

    /// A uniform pick (engine draw) among the indices of `list` not in `excludeIndex`; throws
    /// std::out_of_range when every index is excluded or the list is empty.
    template <class T>
    static T GetRandom(const std::vector<T>& list, const std::vector<int>& excludeIndex) {
        std::vector<float> ones(list.size(), 1.0f);
        int index = GetRandomIndexByRate(ones, excludeIndex);
        if (index < 0 || size_t(index) >= list.size())
            throw std::out_of_range("RandomUlts.GetRandom: no index of the list can be picked.");
        return list[size_t(index)];
    }

    /// An element at a uniform position (own generator), in the collection's enumeration order; throws
    /// std::out_of_range for an empty collection.
    template <std::ranges::forward_range C>
    static std::ranges::range_value_t<C> GetRandom(const C& collection) {
        auto count = std::ranges::distance(collection);
        if (count <= 0) throw std::out_of_range("RandomUlts.GetRandom: the collection is empty.");
        int64_t position = Range(int64_t(0), int64_t(count) - 1);
        return *std::ranges::next(std::ranges::begin(collection), position);
    }

    /// Takes an element at a uniform position (own generator), removes the first element equal to it and
    /// returns it; throws std::logic_error "Invalid list!!!" for an empty list.
    template <class T>
    static T GetRandomRemove(std::vector<T>& list) {
        if (list.empty()) throw std::logic_error("Invalid list!!!");
        T picked = list[size_t(NextBelow(list.size()))];
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == picked) {
                list.erase(it);
                break;
            }
        return picked;
    }

    /// `count` distinct items (each item weighing 1), in the order drawn; all of them when `count` is larger.
    /// Absent for an empty list.
    template <class T>
    static std::optional<std::vector<T>> GetRandomElements(const std::vector<T>& items, int count) {
        return GetRandomElements(items, std::vector<float>(items.size(), 1.0f), count);
    }

    /// Weighted sampling without replacement (own generator): up to `count` elements in the order drawn.
    /// Absent when either list is empty or their sizes differ.
    template <class T>
    static std::optional<std::vector<T>> GetRandomElements(const std::vector<T>& elements,
                                                           const std::vector<float>& weights, int count) {
        if (elements.empty() || weights.empty() || elements.size() != weights.size()) return std::nullopt;
        std::vector<T> work = elements;
        std::vector<double> workWeights(weights.begin(), weights.end());
        double sum = 0;
        for (double w : workWeights)
            sum += w;
        std::vector<T> result;
        for (int pass = 0; pass < count && !work.empty(); ++pass) {
            double target = sum * NextDouble();
            double running = 0;
            for (size_t i = 0; i < work.size(); ++i) {
                running += workWeights[i];
                if (target <= running) {
                    result.push_back(std::move(work[i]));
                    work.erase(work.begin() + std::ptrdiff_t(i));
                    sum -= workWeights[i];
                    workWeights.erase(workWeights.begin() + std::ptrdiff_t(i));
                    break;
                }
            }
        }
        return result;
    }

    /// The best element: starting from the first, every element for which `compare(element, best)` holds
    /// becomes the best (so with a test that holds for equals, the last of them wins). Throws
    /// std::invalid_argument "The collection cannot be null or empty." for an empty collection.
    template <std::ranges::input_range C, class Compare>
    static std::ranges::range_value_t<C> GetEst(const C& collection, Compare compare) {
        auto it = std::ranges::begin(collection);
        auto end = std::ranges::end(collection);
        if (it == end) throw std::invalid_argument("The collection cannot be null or empty.");
        std::ranges::range_value_t<C> best = *it;
        for (; it != end; ++it)
            if (compare(*it, best)) best = *it;
        return best;
    }

    /// Restarts the own generator from `seed` (tests use it to make the draws repeat).
    static void Reseed(uint32_t seed);
    /// Restarts the own generator from Random::SeedForNewGenerator() (the --seed value when one is set).
    static void Reseed();

private:
    static std::mt19937& Generator();
    // A uniform double in [0, 1) from 53 random bits.
    static double NextDouble();
    // A uniform integer in [0, n), n > 0.
    static uint64_t NextBelow(uint64_t n);
};

namespace QuorrinUlts::Ults {
/// The same random draws and range record under the utilities' own namespace.
using RandomUlts = ::RandomUlts;
using Range = ::Range;
}  // namespace QuorrinUlts::Ults
