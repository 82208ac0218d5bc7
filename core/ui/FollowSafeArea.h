// A rectangle that shrinks onto the safe-area panel: scaled uniformly by how much narrower (and/or lower)
// the safe panel is than the full screen, and placed on the panel. It follows every `SafeAreaChange` the
// panel posts; changes posted by other objects are ignored.
#pragma once

#include "core/events/Listener.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace QuorrinUlts::UI_Utility {

class FollowSafeArea : public MonoBehaviour {
    ORCHARD_TYPE(FollowSafeArea, "QuorrinUlts.UI_Utility.FollowSafeArea")
public:
    /// The safe-area panel and the full-screen rectangle it lies in.
    Ref<RectTransform> _rectSafe;
    Ref<RectTransform> _rectFull;
    /// Which of the panel's sides shrink this rectangle.
    bool _followX = false;
    bool _followY = false;

    /// The last scale computed (one, before the first follow).
    Vector3 NewScale() const { return _newScale; }

    /// s := 1, the smaller of s and safe/full width (with `_followX`), then of s and safe/full height (with
    /// `_followY`); when the scale differs from (s, s, s), sets it and moves onto the safe panel.
    void Follow();

protected:
    /// Takes its own rectangle and follows.
    void Awake() override;
    /// Listens to `SafeAreaChange`, then follows.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    void OnSafeAreaChange(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);

    Ref<RectTransform> _thisRect;
    Vector3 _newScale{1, 1, 1};
};

}  // namespace QuorrinUlts::UI_Utility
