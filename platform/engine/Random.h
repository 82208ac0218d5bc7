// The engine's global random generator (seedable; tests and --seed fix it).
#pragma once

#include <cstdint>
#include <optional>
#include <random>

class Random {
public:
    /// Reseeds the global generator.
    static void InitState(uint32_t seed);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max), the upper end excluded; an empty range (min == max) returns min.
    /// With max below min the draw lies in (max, min], as the engine's does.
    static int Range(int min, int max);
    /// A float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }

    /// The seed every random source of the run must use, when one is fixed (--seed); otherwise nothing.
    static std::optional<uint32_t> FixedSeed() { return _fixedSeed; }
    static void SetFixedSeed(std::optional<uint32_t> seed);
    /// A seed for a secondary generator: the fixed seed when set, else one from the clock.
    static uint32_t SeedForNewGenerator();

private:
    static std::mt19937& Gen();
    static inline std::optional<uint32_t> _fixedSeed;
};
