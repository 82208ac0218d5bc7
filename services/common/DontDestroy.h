// Keeps its object across scene loads: the services object carries it, so the hub, its adapters and the
// time-scale requests live for the whole run. A second copy (a scene loaded again) removes itself.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class DontDestroy : public SingletonBehaviour<DontDestroy> {
    ORCHARD_TYPE(DontDestroy, "Loomkit.APIs.Scripts.DontDestroy")

protected:
    /// Marks the object (its root) as persistent.
    void OnAwakeInstance() override;
};

}  // namespace Loomkit::APIs::Scripts
