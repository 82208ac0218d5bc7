#include "core/utils/RoutineUtils.h"

#include <cmath>
#include <exception>

#include "platform/engine/Log.h"

namespace {

Routine DelayedRoutine(float delay, std::function<void()> action, bool ignoreTimeScale) {
    if (ignoreTimeScale)
        co_await WaitRealSeconds(delay);
    else
        co_await WaitSeconds(delay);
    if (action) SafeCall(action);
}

}  // namespace

RoutineHandle RoutineUtils::DelayedCall(MonoBehaviour* host, float timeDelay, std::function<void()> action,
                                        bool ignoreTimeScale) {
    if (!host) {
        Debug::LogError("DelayedCall: the host is missing; the action will not run");
        return {};
    }
    if (std::isnan(timeDelay)) {
        Debug::LogWarning("DelayedCall: the delay is not a number; using 0");
        timeDelay = 0;
    }
    return host->StartRoutine(DelayedRoutine(timeDelay, std::move(action), ignoreTimeScale));
}
