// The safe-area panel: a full-screen rectangle whose anchors shrink so that the panel keeps clear of half
// of each of the platform's safe-area insets (notches, rounded corners, bars). Every refresh posts
// `SafeAreaChange` with the panel as sender, for the components that follow it.
//
// It refreshes when it is created and enabled, two frames after each `ChangeCamera` (the canvas settles
// first), and in the frame the screen's safe area, size or orientation changes. Main thread only.
//
//   GameObject* panel = UIObject::Create("SafeArea", canvasObject->transform());
//   UIObject::Stretch(RectTransform::Of(panel));
//   panel->AddComponent<SafeArea>();
#pragma once

#include <optional>

#include "core/events/Listener.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

/// A screen size in whole pixels.
struct ScreenSize {
    int width = 0, height = 0;
    bool operator==(const ScreenSize&) const = default;
};

class SafeArea : public MonoBehaviour {
    ORCHARD_TYPE(SafeArea, "Loomkit.UI.Scripts.CanvasPopup.SafeArea")

public:
    /// Devices whose safe area the editor can simulate.
    enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

    /// The simulated device; read only in the editor (--editor). None uses the platform's safe area.
    static inline SimDevice Sim = SimDevice::None;

    /// Whether the horizontal insets are applied (true by default).
    bool ConformX = true;
    /// Whether the vertical insets are applied (true by default).
    bool ConformY = true;
    /// Logs every applied safe area.
    bool Logging = false;

    /// The panel: the rectangle of this object (nullptr when the object has none; it is then destroyed).
    RectTransform* Panel() const { return _panel.get(); }
    /// The safe area of the last refresh that applied one, in pixels ((0, 0, 0, 0) before the first).
    Rect LastSafeArea() const { return _lastSafeArea; }
    /// The screen size of the last applied refresh ((0, 0) before the first).
    ScreenSize LastScreenSize() const { return _lastScreenSize; }
    /// The screen orientation of the last applied refresh (none before the first).
    std::optional<ScreenOrientation> LastOrientation() const { return _lastOrientation; }

    /// Takes the safe area; when it, the screen size and the orientation are all as last applied, only
    /// posts `SafeAreaChange`; otherwise stores the size and orientation, applies the area, then posts.
    /// Without a panel it does nothing.
    void Refresh();
    /// The platform's safe area in pixels; in the editor with `Sim` set, the simulated device's rectangle
    /// (portrait when the screen is narrower than tall) scaled to the screen.
    Rect GetSafeArea() const;
    /// Stores `r` as the last safe area and sets the panel's anchors to keep half of each inset
    /// (ConformX / ConformY off ignore that axis's insets). An area outside the screen (a negative
    /// fraction) or a non-finite one leaves the anchors as they are. The offsets are not touched.
    void ApplySafeArea(Rect r);

    /// The simulated safe rectangle of a device as fractions of the screen (x, y, width, height); the
    /// whole screen for None.
    static Rect SimulatedFractions(SimDevice device, bool portrait);

protected:
    /// Takes the panel (none: logs an error and destroys the object), then refreshes.
    void Awake() override;
    /// Listens to `ChangeCamera`, then refreshes.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;
    /// Refreshes at once when the screen's safe area, size or orientation moved since the last refresh.
    void Update() override;

private:
    void OnChangeCamera(Component* sender, const Assistants::DesignPattern::EventArgs& args);
    Routine RefreshAfterCameraChange();
    void Post();

    Ref<RectTransform> _panel;
    Rect _lastSafeArea{0, 0, 0, 0};
    ScreenSize _lastScreenSize{0, 0};
    std::optional<ScreenOrientation> _lastOrientation;
    RoutineHandle _routineOnChangeCamera;
    long long _lastCameraChangeFrame = -1;  // the frame of the last ChangeCamera
    bool _listening = false;
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup
