/*
 * Draws numbers from one shared generator, clock-seeded on first use, and hands out seeds for
 * others.
 */
#include "platform/engine/Random.h"

#include <chrono>

std::mt19937& Random::Gen() {
    static std::mt19937 gen(uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return gen;
}

void Random::InitState(uint32_t seed) {
    Gen().seed(seed);
}

float Random::Range(float min, float max) {
    double t = double(Gen()()) / 4294967295.0;  // [0, 1], both ends reachable
    float v = float(double(min) + (double(max) - double(min)) * t);
    float lo = min < max ? min : max, hi = min < max ? max : min;
    // Narrowing to float can round past an end, so the result is clamped.
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    int64_t lo = min, hi = max;
    // The first argument stays inclusive when reversed: Range(5, 2) has span 3 and yields 3, 4 or
    // 5. The 64-bit types keep the subtraction from overflowing.
    if (hi < lo) {  // (max, min]
        int64_t span = lo - hi;
        return int(hi + 1 + int64_t(uint64_t(Gen()()) % uint64_t(span)));
    }
    uint64_t span = uint64_t(hi - lo);
    // Joining two draws makes the modulo bias negligible.
    uint64_t r = (uint64_t(Gen()()) << 32) | uint64_t(Gen()());
    return int(lo + int64_t(r % span));
}

void Random::SetFixedSeed(std::optional<uint32_t> seed) {
    _fixedSeed = seed;
    if (seed) InitState(*seed);
}

uint32_t Random::SeedForNewGenerator() {
    if (_fixedSeed) return *_fixedSeed;
    return uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
}
