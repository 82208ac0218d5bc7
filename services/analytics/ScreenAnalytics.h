// Marks a screen or a button for the screen and button tracking. A button-tracking component hooks the
// click of the button and the change of the toggle on its object; a screen-tracking one, once enabled, waits a moment of real time.
// Both only reach the tracking hub (made when missing); no event is sent.
#pragma once

#include <cstdint>

#include "core/enums/AnalyticID.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::APIs::Analytics {

using Loomkit::APIs::Scripts::AnalyticID;

class ScreenAnalytics : public MonoBehaviour {
    ORCHARD_TYPE(ScreenAnalytics, "Loomkit.APIs.Analytics.ScreenAnalytics")

public:
    enum class TrackingType : int32_t { Screen = 0, Button = 1 };

    /// Real seconds after enabling at which a screen reaches the tracking hub.
    static constexpr float kEnableDelay = 0.01f;

    AnalyticID::ScreenID screenID = AnalyticID::ScreenID::none;
    AnalyticID::ButtonID buttonID = AnalyticID::ButtonID::none;
    TrackingType trackingType = TrackingType::Button;
    bool skipShowEvent = true;
    bool isPopup = true;

    AnalyticID::ScreenID ScreenID() const { return screenID; }
    void SetScreenID(AnalyticID::ScreenID value) { screenID = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine ShowLater();
    /// The click of the button on this object.
    void OnClick();
    /// The change of the toggle on this object.
    void OnToggleChanged(bool isOn);
    /// The tracking hub (made when missing): the hooks' whole work.
    static void TouchTrackingHub();

    int _clickListener = 0;
    int _toggleListener = 0;
};

}  // namespace Loomkit::APIs::Analytics
