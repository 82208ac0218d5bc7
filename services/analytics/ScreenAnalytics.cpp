#include "services/analytics/ScreenAnalytics.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/analytics/TrackingManager.h"

namespace Loomkit::APIs::Analytics {

void ScreenAnalytics::Awake() {
    if (trackingType != TrackingType::Button) return;
    if (Button* button = gameObject()->GetComponent<Button>())
        _clickListener = button->onClick().AddListener([this] { OnClick(); });
}

void ScreenAnalytics::OnDestroy() {
    if (_clickListener == 0) return;
    if (Button* button = gameObject()->GetComponent<Button>()) button->onClick().RemoveListener(_clickListener);
    _clickListener = 0;
}

void ScreenAnalytics::OnEnable() {
    StartRoutine(ShowLater());
}

Routine ScreenAnalytics::ShowLater() {
    co_await WaitRealSeconds(kEnableDelay);
    if (trackingType == TrackingType::Screen && skipShowEvent) TouchTrackingHub();
}

void ScreenAnalytics::OnClick() {
    TouchTrackingHub();
}

void ScreenAnalytics::TouchTrackingHub() {
    (void)Analytics::TrackingManager::Instance();
}

}  // namespace Loomkit::APIs::Analytics
