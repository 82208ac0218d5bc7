#include "core/utils/RandomUlts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

// A float bound toward zero as an int; out-of-range bounds saturate and a bound that is not a number is 0.
int Truncate(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return int(value);
}

// The engine's integer draw in [lo, hi + 1) (so hi is included), also when hi + 1 does not fit an int.
// With hi + 1 below lo this is the engine's reversed draw in (hi + 1, lo].
int EngineRangeUpTo(int lo, int hi) {
    if (hi < INT_MAX) return Random::Range(lo, hi + 1);
    if (lo > INT_MIN) return Random::Range(lo - 1, INT_MAX) + 1;
    // Every int: two 16-bit halves drawn by the engine.
    uint32_t high = uint32_t(Random::Range(0, 65536)), low = uint32_t(Random::Range(0, 65536));
    return int32_t((high << 16) | low);
}

// The engine's uniform pick of an interval; an empty list has nothing to pick.
const Range& PickInterval(const std::vector<Range>& intervals, const char* what) {
    if (intervals.empty()) throw std::out_of_range(std::string(what) + ": the list of intervals is empty.");
    int count = int(std::min<size_t>(intervals.size(), size_t(INT_MAX)));
    return intervals[size_t(Random::Range(0, count))];
}

}  // namespace

std::mt19937& RandomUlts::Generator() {
    static std::mt19937 generator(Random::SeedForNewGenerator());
    return generator;
}

void RandomUlts::Reseed(uint32_t seed) {
    Generator().seed(seed);
}

void RandomUlts::Reseed() {
    Generator().seed(Random::SeedForNewGenerator());
}

double RandomUlts::NextDouble() {
    uint64_t high = Generator()() >> 5, low = Generator()() >> 6;  // 27 + 26 bits
    return double((high << 26) | low) / 9007199254740992.0;        // / 2^53
}

uint64_t RandomUlts::NextBelow(uint64_t n) {
    if (n <= (uint64_t(1) << 32)) return (uint64_t(Generator()()) * n) >> 32;
    uint64_t bits = (uint64_t(Generator()()) << 32) | uint64_t(Generator()());
    return bits % n;
}

float RandomUlts::Range(float min, float max) {
    double lo = min < max ? min : max, hi = min < max ? max : min;
    return float(lo + NextDouble() * (hi - lo));
}

double RandomUlts::Range(double min, double max) {
    double lo = min < max ? min : max, hi = min < max ? max : min;
    double u = NextDouble();
    double span = hi - lo;
    if (std::isinf(span) && std::isfinite(lo) && std::isfinite(hi)) {
        // The bounds are more than the largest double apart: go there in two halves.
        double half = (hi * 0.5 - lo * 0.5) * u;
        return lo + half + half;
    }
    return lo + span * u;
}

int RandomUlts::Range(int min, int max) {
    // The span is counted in 64 bits: hi - lo + 1 reaches 2^32 for the full int range.
    int64_t lo = std::min(min, max), hi = std::max(min, max);
    int64_t span = hi - lo + 1;
    uint32_t bits = Generator()();
    if (span <= (int64_t(1) << 31)) {
        // The bits as a signed number; the magnitude of its remainder covers [0, span).
        int64_t r = int64_t(int32_t(bits)) % span;
        return int(lo + std::llabs(r));
    }
    // Wider spans: the magnitude of a signed remainder would never pass lo + 2^31; use the unsigned one.
    return int(lo + int64_t(uint64_t(bits) % uint64_t(span)));
}

int64_t RandomUlts::Range(int64_t min, int64_t max) {
    int64_t lo = std::min(min, max), hi = std::max(min, max);
    // Unsigned: wraps to 0 exactly for the full 64-bit range (a span of 2^64).
    uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;
    uint64_t bits = (uint64_t(Generator()()) << 32) | uint64_t(Generator()());
    if (span != 0 && span < (uint64_t(1) << 63)) {
        int64_t r = int64_t(bits) % int64_t(span);
        return lo + std::llabs(r);
    }
    uint64_t offset = span == 0 ? bits : bits % span;
    return int64_t(uint64_t(lo) + offset);
}

float RandomUlts::Range(const ::Range& range) {
    return Range(range.min, range.max);
}

int RandomUlts::GetRandom(const ::Range& rangeInt) {
    return EngineRangeUpTo(Truncate(rangeInt.min), Truncate(rangeInt.max));
}

float RandomUlts::RandomRanges(const std::vector<::Range>& intervals) {
    const ::Range& picked = PickInterval(intervals, "RandomUlts.RandomRanges");
    return Random::Range(picked.min, picked.max);
}

int RandomUlts::RandomRangesInt(const std::vector<::Range>& intervals) {
    const ::Range& picked = PickInterval(intervals, "RandomUlts.RandomRangesInt");
    return EngineRangeUpTo(Truncate(picked.min), Truncate(picked.max));
}

int RandomUlts::GetRandomIndexByRate(const std::vector<float>& rate, const std::vector<int>& exclude) {
    auto excluded = [&](size_t i) {
        return std::find(exclude.begin(), exclude.end(), int(i)) != exclude.end();
    };
    float total = 0;
    for (size_t i = 0; i < rate.size(); ++i)
        if (!excluded(i)) total += rate[i];
    if (!(total > 0)) return -1;
    float r = Random::Range(0.0f, total);
    for (size_t i = 0; i < rate.size(); ++i) {
        if (excluded(i)) continue;
        if (r <= rate[i]) return int(i);
        r -= rate[i];
    }
    Debug::LogError("Error");
    return -1;
}
