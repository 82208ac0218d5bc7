// Delayed calls: run an action once, later, as a timed routine owned by a host behaviour.
#pragma once

#include <functional>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

class RoutineUtils {
public:
    /// Starts a routine on `host` that waits `timeDelay` seconds (real seconds when `ignoreTimeScale`, else
    /// scaled game seconds) and then runs `action` (may be empty). The action never runs inside this call,
    /// even with a delay of 0; what it throws is logged and swallowed. Deactivating or destroying the host,
    /// or stopping the returned handle, cancels it. A null or inactive host logs an error and returns an
    /// empty handle; a delay that is not a number counts as 0 (with a warning).
    static RoutineHandle DelayedCall(MonoBehaviour* host, float timeDelay, std::function<void()> action,
                                     bool ignoreTimeScale = false);
};

namespace QuorrinUlts::Ults {
/// The same delayed calls under the utilities' own namespace.
using RoutineUtils = ::RoutineUtils;
}  // namespace QuorrinUlts::Ults
