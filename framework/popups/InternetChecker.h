// The sample no-network check: when it starts on a device without any network reachability it shows its
// popup (InternetPopUp), which holds the game still until a retry finds a network. The services hub has
// its own, fuller pair; this is the simpler variant of the popups' sample layer. Main thread only.
//
//   auto* checker = root->AddComponent<InternetChecker>();
//   checker->noInternetPopup = popupObject;   // an InternetPopUp, inactive until needed
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

class InternetChecker : public SingletonBehaviour<InternetChecker> {
    ORCHARD_TYPE(InternetChecker, "LoomkitSample.UIFeature.BasicPopup.Scripts.InternetChecker")

public:
    /// The popup shown without a network (inactive until then).
    Ref<GameObject> noInternetPopup;

    /// Whether the device reports no network reachability at all.
    static bool HasTurnOffInternet();

protected:
    /// Offline: shows the popup.
    void Start() override;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
