// The update prompt's trigger: once the remote configuration has been read, the update popup opens when
// the store lists a version newer than the app's own (the hub's NewVersionAvailable).
//
//   auto* checker = services->AddComponent<NewVersionChecker>();
//   checker->newVersionUpdatePopup = NewVersionUpdatePopup::Build(hubCanvas);
//
// Main thread only.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class NewVersionChecker : public SingletonBehaviour<NewVersionChecker> {
    ORCHARD_TYPE(NewVersionChecker, "Loomkit.APIs.Scripts.NewVersionChecker")

public:
    /// The update popup (inactive until a newer version is listed).
    Ref<GameObject> newVersionUpdatePopup;

    /// Opens the update popup when a newer version is listed.
    void CheckNewVersion();

protected:
    /// Waits for the remote configuration, then checks once.
    void Start() override;

private:
    Routine WaitRemoteThenCheck();
};

}  // namespace Loomkit::APIs::Scripts
