// The persistent host of timed routines that must outlive (or keep running while inactive) the object
// that starts them: RoutineRunner::Instance()->StartRoutine(...), or a delayed call hosted on it.
#pragma once

#include "core/singletons/SingletonBehaviour.h"

class RoutineRunner : public SingletonBehaviour<RoutineRunner> {
    ORCHARD_TYPE(RoutineRunner, "RoutineRunner")

protected:
    /// Marks the runner's object persistent, so its routines survive scene loads.
    void OnAwakeInstance() override;
};
