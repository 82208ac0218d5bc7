// Clean-up of remote JSON texts, and an in-place shuffle.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace LoomkitSample::Scripts::FirebaseServices {

class APIExtention {
public:
    /// No text or an empty one gives none; otherwise the text without any carriage return (so Windows
    /// line ends read as plain ones).
    static std::optional<std::string> CorrectString(const std::optional<std::string>& text);

    /// Walks from the last position down to the second and swaps each with a random position strictly
    /// before it, so every element moves (the engine's random source).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = Random::Range(0, i);  // 0 .. i-1
            using std::swap;
            swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace LoomkitSample::Scripts::FirebaseServices
