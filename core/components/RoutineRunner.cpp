/*
 * Keeps the runner's object across scene loads, once its instance awakes.
 */
#include "core/components/RoutineRunner.h"

void RoutineRunner::OnAwakeInstance() {
    Object::DontDestroyOnLoad(this);
}
