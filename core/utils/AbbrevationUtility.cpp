#include "core/utils/AbbrevationUtility.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/engine/Log.h"

namespace Loomkit::Assistants::Helper {

namespace {

// A floored value in the "00" form: the sign, then at least two digits.
std::string TwoDigits(float floored) {
    char buffer[64];
    double magnitude = std::fabs(static_cast<double>(floored));
    std::snprintf(buffer, sizeof buffer, "%02.0f", magnitude);
    return (floored < 0.0f ? "-" : "") + std::string(buffer);
}

// Durations that are not numbers are shown as zero instead of garbage.
float FiniteSeconds(float time, const char* caller) {
    if (std::isfinite(time)) return time;
    Debug::LogWarning(std::string("AbbrevationUtility.") + caller +
                      ": the duration is not a finite number (" + std::to_string(time) + "), showing 0");
    return 0.0f;
}

std::string MinutesSeconds(float time) {
    float minutes = std::floor(time / 60.0f);
    float seconds = std::floor(std::fmod(time, 60.0f));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string HoursMinutesSeconds(float time) {
    float hours = std::floor(time / 3600.0f);
    float rest = time - hours * 3600.0f;
    return TwoDigits(hours) + ":" + MinutesSeconds(rest);
}

}  // namespace

const std::map<int, std::string>& AbbrevationUtility::abbrevations() {
    static const std::map<int, std::string> table{{1000, "K"}, {1000000, "M"}, {1000000000, "B"}};
    return table;
}

std::string AbbrevationUtility::AbbreviateNumber(int number) {
    // The magnitude is taken in 64 bits, so the smallest integer has one too.
    const int64_t magnitude = std::llabs(static_cast<long long>(number));
    const auto& table = abbrevations();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const int64_t threshold = it->first;
        if (threshold > magnitude) continue;
        const int64_t whole = static_cast<int64_t>(number) / threshold;
        const int64_t tenth = (magnitude % threshold) / (threshold / 10);
        return std::to_string(whole) + "." + std::to_string(tenth) + it->second;
    }
    return std::to_string(number);
}

std::string AbbrevationUtility::AbbrevationTimeHMS(float time) {
    return HoursMinutesSeconds(FiniteSeconds(time, "AbbrevationTimeHMS"));
}

std::string AbbrevationUtility::AbbrevationTimeAuto(float time) {
    time = FiniteSeconds(time, "AbbrevationTimeAuto");
    return time >= 3600.0f ? HoursMinutesSeconds(time) : MinutesSeconds(time);
}

float AbbrevationUtility::RoundToFloatDecimal(float value, int decimalValue) {
    // The scale is the text "1" and `decimalValue` zeros read as a float; past the float range it would be
    // infinite, and rounding at more places than a float holds changes nothing.
    const int zeros = decimalValue > 0 ? decimalValue : 0;
    if (zeros > std::numeric_limits<float>::max_exponent10) return value;
    const float scale = std::strtof(("1" + std::string(static_cast<size_t>(zeros), '0')).c_str(), nullptr);
    const float scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    // nearbyint rounds ties to the even neighbour under the default rounding mode.
    const float rounded = std::nearbyint(scaled);
    return scale == 1.0f ? rounded : rounded / scale;
}

}  // namespace Loomkit::Assistants::Helper
