// A colour of four bytes (red, green, blue, alpha; 255 is full), as editors and settings store it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Math.h"

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// The same colour with each channel in 0..1.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// A colour's channels rounded to bytes (clamped to 0..1 first; a non-finite channel counts as 0).
    static Color32 From(Color c) {
        const auto byte = [](float v) {
            if (!std::isfinite(v)) v = 0;
            return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    bool operator==(const Color32& o) const = default;
};
