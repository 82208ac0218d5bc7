// What the older routines share: the flight-time test and the frame loop pieces.
#pragma once

#include <cmath>
#include <functional>

#include "platform/engine/Log.h"

namespace Loomkit::Assistants::ExtensionMethods::JumpSteps {

/// Whether a duration can be stepped through: positive and finite.
inline bool Steppable(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}

/// Runs a completion action; what it throws is logged, as for any callback.
inline void Complete(const std::function<void()>& action) {
    if (action) SafeCall(action);
}

}  // namespace Loomkit::Assistants::ExtensionMethods::JumpSteps
