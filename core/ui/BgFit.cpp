/*
 * Forces a rectangle to a fixed design size and enlarges it evenly until it covers a target.
 * Enabling fits at once, while a camera change fits through a short routine. Both paths end in the
 * same check, which starts from scratch each time, so repeated runs do not add up.
 */
#include "core/ui/BgFit.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"

namespace QuorrinUlts::UI_Utility {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;

void BgFit::Check() {
    if (!_rect) _rect = RectTransform::Of(this);
    RectTransform* rect = _rect.get();
    if (!rect) return;
    // With both anchors on one point the size delta is the real size, whatever the parent's size.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(_matchSize);
    // Undoes an earlier enlargement, which would otherwise remain when the target has shrunk or is
    // unset.
    rect->SetLocalScale({1, 1, 1});
    RectTransform* target = _rectFit.get();
    if (!target) return;
    Rect fit = target->rect();
    // Both rules are kept and the larger factor wins, so a target wider and taller than the design size
    // is covered along both axes.
    float scale = 1;
    if (_matchSize.x > 0 && _matchSize.x < fit.width) scale = std::max(scale, fit.width / _matchSize.x);
    // For 1080 x 1920 and a target of 1440 x 2160 the factors are 1.33 and 1.125; 1.33 wins.
    if (_matchSize.y > 0 && _matchSize.y < fit.height) scale = std::max(scale, fit.height / _matchSize.y);
    if (scale != 1) rect->SetLocalScale({scale, scale, scale});
}

void BgFit::OnEnable() {
    EventDispatcher::RegisterListener(EventID::ChangeCamera, Listener(this, &BgFit::OnChangeCamera));
    Check();
}

void BgFit::OnDisable() {
    EventDispatcher::RemoveListener(EventID::ChangeCamera, Listener(this, &BgFit::OnChangeCamera));
}

void BgFit::OnChangeCamera(Component*, const EventArgs&) {
    if (isActiveAndEnabled()) StartRoutine(FitAfterCameraChange());
}

Routine BgFit::FitAfterCameraChange() {
    co_await WaitFrames(2);
    Check();
}

}  // namespace QuorrinUlts::UI_Utility
