// The no-network check: when the app starts and each time it comes back to the front, a device without a
// network gets the no-network popup over a paused game. The popup (InternetPopUp) stays until a retry
// finds a network again.
//
//   auto* checker = services->AddComponent<InternetChecker>();
//   checker->noInternetPopup = InternetPopUp::Build(hubCanvas);
//
// The answer comes from the platform's reachability (`--offline` fixes it to no network). Main thread only.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Scripts {

class InternetChecker : public SingletonBehaviour<InternetChecker> {
    ORCHARD_TYPE(InternetChecker, "Loomkit.APIs.Scripts.InternetChecker")

public:
    /// The popup shown without a network (inactive until then).
    Ref<GameObject> noInternetPopup;

    /// Whether the check is on (true by default); off, nothing is ever shown and a retry always goes on.
    bool Check() const { return _check; }
    void SetCheck(bool check) { _check = check; }

    /// The check is on and the device has no network.
    bool HasTurnOffInternet() const { return _check && SHasTurnOffInternet(); }
    /// The platform reports no network reachability.
    static bool SHasTurnOffInternet();

protected:
    /// Checks once at start.
    void Start() override;
    /// Checks again each time the app gets the focus back.
    void OnApplicationFocus(bool focus) override;

private:
    /// Shows the popup when the check is on and the device is offline.
    void CheckInternet();

    bool _check = true;
};

}  // namespace Loomkit::APIs::Scripts
