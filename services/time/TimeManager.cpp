/*
 * Keeps a list of requested time scales and sets the engine's scale from it after each accepted
 * Add and each Remove.
 */
#include "services/time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Loomkit::APIs::Scripts {

bool TimeManager::Approximately(float a, float b) {
    // For 0 against 0 the relative part is 0, so the denormal floor keeps the tolerance positive;
    // without it the strict < would fail and Remove(0) would find no match.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

void TimeManager::Add(float value) {
    // A NaN in the list would break the ordering min_element relies on.
    if (!std::isfinite(value) || value < 0.0f) {
        Debug::LogError("TimeManager: refused the time scale request " + std::to_string(value));
        return;
    }
    _listTime.push_back(value);
    CheckTimeScale();
}

void TimeManager::Remove(float value) {
    auto it = std::find_if(_listTime.begin(), _listTime.end(),
                           [value](float request) { return Approximately(request, value); });
    if (it != _listTime.end()) _listTime.erase(it);
    CheckTimeScale();
}

void TimeManager::CheckTimeScale() {
    if (_listTime.empty()) {
        Time::SetTimeScale(1.0f);
        return;
    }
    Time::SetTimeScale(*std::min_element(_listTime.begin(), _listTime.end()));
}

}  // namespace Loomkit::APIs::Scripts
