/*
 * Ties a button, toggle or screen object to the tracking hub. Awake stores listener ids that
 * OnDestroy later uses to unhook, and OnEnable starts a short wait. Clicks, toggle changes and the
 * end of that wait all lead to TouchTrackingHub.
 */
#include "services/analytics/ScreenAnalytics.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/analytics/TrackingManager.h"

namespace Loomkit::APIs::Analytics {

void ScreenAnalytics::Awake() {
    if (trackingType != TrackingType::Button) return;
    if (Button* button = gameObject()->GetComponent<Button>())
        _clickListener = button->onClick().AddListener([this] { OnClick(); });
    // The two lookups are independent, so an object with both a button and a toggle gets both
    // hooks.
    if (Toggle* toggle = gameObject()->GetComponent<Toggle>())
        _toggleListener = toggle->onValueChanged().AddListener([this](bool isOn) { OnToggleChanged(isOn); });
}

void ScreenAnalytics::OnDestroy() {
    // An id of 0 means nothing was hooked, as for the screen type.
    if (_clickListener != 0)
        if (Button* button = gameObject()->GetComponent<Button>()) button->onClick().RemoveListener(_clickListener);
    if (_toggleListener != 0)
        if (Toggle* toggle = gameObject()->GetComponent<Toggle>())
            toggle->onValueChanged().RemoveListener(_toggleListener);
    _clickListener = 0;
    _toggleListener = 0;
}

void ScreenAnalytics::OnEnable() {
    StartRoutine(ShowLater());
}

Routine ScreenAnalytics::ShowLater() {
    co_await WaitRealSeconds(kEnableDelay);
    // Type and flag are read after the wait, so changes made during it count.
    if (trackingType == TrackingType::Screen && skipShowEvent) TouchTrackingHub();
}

void ScreenAnalytics::OnClick() {
    TouchTrackingHub();
}

void ScreenAnalytics::OnToggleChanged(bool) {
    TouchTrackingHub();
}

void ScreenAnalytics::TouchTrackingHub() {
    (void)Analytics::TrackingManager::Instance();
}

}  // namespace Loomkit::APIs::Analytics
