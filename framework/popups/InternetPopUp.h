// The sample no-network popup: while it shows, the game stands still (a pause asked of the services hub,
// so it composes with an advertisement's own pause). Retry does nothing while the device is offline; once
// a network is back the popup hides and takes its pause back, except while the settings popup is open on
// the screen stack: then the game stays still (the pause stays held, and the next retry of a shown popup
// or the popup's destruction takes it back). Main thread only.
//
//   checker->noInternetPopup = popupObject;   // a template's instance, inactive until needed
//   popupObject->SetActive(true);             // the game pauses
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

namespace LoomkitSample::UIFeature::BasicPopup::Scripts {

class InternetPopUp : public MonoBehaviour {
    ORCHARD_TYPE(InternetPopUp, "LoomkitSample.UIFeature.BasicPopup.Scripts.InternetPopUp")

public:
    /// The retry button (bound when the popup starts).
    Ref<Button> retryButton;

    /// Offline: nothing. Online: the pause goes back (unless the settings popup is showing), then the
    /// popup hides.
    void RetryClick();
    /// Whether the popup holds its pause.
    bool HoldsPause() const { return _holdsPause; }

protected:
    /// Binds the retry button.
    void Start() override;
    /// Holds the game still.
    void OnEnable() override;
    /// A destroyed popup gives its pause back.
    void OnDestroy() override;

private:
    void ReleasePause();

    bool _holdsPause = false;
    bool _bound = false;
};

}  // namespace LoomkitSample::UIFeature::BasicPopup::Scripts
