/*
 * Scales a rectangle evenly by the share of the full rectangle that the safe one takes up, then
 * places it there. Waking, enabling and accepted safe-area events all lead to the same
 * computation, which reads the current rectangles afresh.
 */
#include "core/ui/FollowSafeArea.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "platform/engine/Log.h"

namespace QuorrinUlts::UI_Utility {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::Assistants::DesignPattern::Listener;

namespace {
/// part / whole, or 1 when the whole has no size (nothing to shrink against).
float Ratio(float part, float whole) {
    // A NaN whole fails the comparison too and gives 1.
    return whole > 0 ? part / whole : 1.0f;
}
}  // namespace

void FollowSafeArea::Awake() {
    // Must come before the follow, which returns at once without this rectangle.
    _thisRect = RectTransform::Of(this);
    Follow();
}

void FollowSafeArea::OnEnable() {
    EventDispatcher::RegisterListener(EventID::SafeAreaChange,
                                      Listener(this, &FollowSafeArea::OnSafeAreaChange));
    // Catches up with changes posted while the listener was removed.
    Follow();
}

void FollowSafeArea::OnDisable() {
    EventDispatcher::RemoveListener(EventID::SafeAreaChange,
                                    Listener(this, &FollowSafeArea::OnSafeAreaChange));
}

void FollowSafeArea::OnSafeAreaChange(Component* sender, const EventArgs&) {
    RectTransform* safe = _rectSafe.get();
    // Compares objects rather than components, so any component on the panel's object may be the
    // sender. An event without a sender is dropped.
    if (!sender || !safe || sender->gameObject() != safe->gameObject()) return;
    Follow();
}

void FollowSafeArea::Follow() {
    RectTransform* self = _thisRect.get();
    if (!self) return;
    RectTransform* safe = _rectSafe.get();
    RectTransform* full = _rectFull.get();
    // The references are required only when a side is followed; with both flags off the scale is
    // simply 1.
    if ((_followX || _followY) && (!safe || !full)) {
        Debug::LogWarning("FollowSafeArea: the safe or full rectangle is not set; nothing to follow");
        return;
    }
    float s = 1;
    if (_followX) s = std::min(Ratio(safe->rect().width, full->rect().width), 1.0f);
    // Widths 972 of 1080 give 0.9 and heights 1824 of 1920 give 0.95, so s stays 0.9. Starting
    // from at most 1 also keeps a larger panel from enlarging the rectangle.
    if (_followY) s = std::min(s, Ratio(safe->rect().height, full->rect().height));
    _newScale = {s, s, s};
    if (self->localScale() == _newScale) return;
    self->SetLocalScale(_newScale);
    if (safe) self->SetPosition(safe->position());
}

}  // namespace QuorrinUlts::UI_Utility
