/*
 * Checks new clock settings; a refused value leaves the old one in force.
 */
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

void Time::SetTimeScale(float scale) {
    // NaN fails no comparison with 0, hence the isfinite test. Zero is allowed here.
    if (!std::isfinite(scale) || scale < 0) {
        Debug::LogError("Time scale must be a finite number of at least 0, not " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0) {
        Debug::LogError("The fixed step must be a positive number of seconds, not " + std::to_string(step));
        return;
    }
    _fixedDeltaTime = step;
}
