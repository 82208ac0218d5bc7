// The update popup: while it shows the game stands still (a 0 time-scale request, given back when it
// hides). "Update" opens the store page of the remote record "UpdateConfig"; a forced update keeps the
// popup up (and has no "later" button), so the store page opens again on every press. "Later" hides it.
//
//   GameObject* popup = NewVersionUpdatePopup::Build(hubCanvas);   // "NewVersionUpdatePopup", inactive
//
// The store link comes from the remote configuration, so it is checked before it is opened: only an
// "https://" address with a host, or the store's own "market://details?id=<package id>", is opened;
// anything else is logged and refused. Main thread only.
#pragma once

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Button.h"

namespace Loomkit::APIs::Scripts {

class NewVersionUpdatePopup : public MonoBehaviour {
    ORCHARD_TYPE(NewVersionUpdatePopup, "Loomkit.APIs.Scripts.NewVersionUpdatePopup")

public:
    /// The popup's object name.
    static constexpr const char* kName = "NewVersionUpdatePopup";

    /// Builds the popup under `parent` (the hub's canvas), inactive, named "NewVersionUpdatePopup".
    static GameObject* Build(Transform* parent);

    /// The buttons (bound when the popup starts).
    Ref<Button> updateBtn, laterBtn;
    /// The update may not be put off; read from the remote record when the popup starts.
    bool forceUpdate = false;

    /// Opens the store page (when its link passes the check); a popup that is not forced hides.
    void UpdateBtnClick();
    /// Hides the popup; a forced popup cannot be put off.
    void LaterBtnClick();
    /// Whether the popup holds its 0 time-scale request.
    bool HoldsTimeScale() const { return _holdsTimeScale; }

    /// Whether a store link may be opened: "https://" with a host (letters, digits, dots and hyphens, an
    /// optional port), or "market://details?id=" with a package id (two or more dot-separated names, each
    /// a letter then letters, digits or underscores); nothing more, and no spaces or control characters.
    static bool IsStoreLinkAllowed(std::string_view link);
    /// Opens `link` through the platform's link opener when it is allowed; else logs an error and opens
    /// nothing. Returns whether it was opened.
    static bool OpenStoreLink(std::string_view link);

protected:
    /// Reads `forceUpdate`, binds the buttons and shows "later" only when the update is not forced.
    void Start() override;
    /// Stops the game, on top of its siblings.
    void OnEnable() override;
    /// Lets the game go on.
    void OnDisable() override;

private:
    bool _holdsTimeScale = false;
    bool _bound = false;
};

}  // namespace Loomkit::APIs::Scripts
