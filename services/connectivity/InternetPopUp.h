// The no-network popup: while it shows, the game stands still (a 0 time-scale request) and the MREC is
// hidden (at once and again 0.5 s of game time later, which with the game paused is 0.5 s after play
// resumes, so an MREC that arrived meanwhile goes too). Retry does nothing while the device stays offline;
// once a network is back it takes the pause back and hides the popup. There is no limit on retries.
//
//   GameObject* popup = InternetPopUp::Build(hubCanvas);   // "NoInternetPopup", inactive
//   popup->SetActive(true);                                // the game pauses
//
// Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

namespace Loomkit::APIs::Scripts {

class InternetPopUp : public MonoBehaviour {
    ORCHARD_TYPE(InternetPopUp, "Loomkit.APIs.Scripts.InternetPopUp")

public:
    /// The popup's object name.
    static constexpr const char* kName = "NoInternetPopup";
    /// Game seconds after opening at which the MREC is hidden once more.
    static constexpr float kSecondHideDelay = 0.5f;

    /// Builds the popup under `parent` (the hub's canvas), inactive, named "NoInternetPopup".
    static GameObject* Build(Transform* parent);

    /// The retry button (bound when the popup starts).
    Ref<Button> retryButton;

    /// Offline with the check on: nothing. Otherwise the pause is taken back and the popup hides.
    void RetryClick();
    /// Whether the popup holds its 0 time-scale request.
    bool HoldsTimeScale() const { return _holdsTimeScale; }

protected:
    /// Binds the retry button.
    void Start() override;
    /// Pauses the game, on top of its siblings, and hides the MREC (now and 0.5 s of game time later).
    void OnEnable() override;
    /// A popup hidden any other way (its object switched off or destroyed) gives its pause back too.
    void OnDisable() override;

private:
    void ReleaseTimeScale();

    bool _holdsTimeScale = false;
    bool _bound = false;
};

}  // namespace Loomkit::APIs::Scripts
