// Scripted components: components that host timed routines.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class MonoBehaviour : public Component {
public:
    ~MonoBehaviour() override;
    std::string_view TypeName() const override { return "UnityEngine.MonoBehaviour"; }

    /// Starts a routine: its first segment runs now. On an inactive object it logs an error and does nothing.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this host (a stale or empty handle is ignored).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    /// How many routines of this host are running.
    int RunningRoutineCount() const;

    void OnHierarchyDeactivated() override { StopAllRoutines(); }

private:
    friend struct RoutineState;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};
