// A background that covers its target rectangle at a fixed design size: centred, sized to the design size
// and scaled up uniformly until it covers the target both ways. It fits again two frames after every
// `ChangeCamera` (the canvas settles first).
#pragma once

#include "core/events/Listener.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace QuorrinUlts::UI_Utility {

class BgFit : public MonoBehaviour {
    ORCHARD_TYPE(BgFit, "QuorrinUlts.UI_Utility.BgFit")
public:
    /// The rectangle fitted (its own object's when unset).
    Ref<RectTransform> _rect;
    /// The rectangle to cover (none: only the design size is applied).
    Ref<RectTransform> _rectFit;
    /// The design size.
    Vector2 _matchSize{1080, 1920};

    /// Centres the rectangle at the design size and scales it by the larger of the factors the target's
    /// width and height need (never below 1). Without a rectangle it does nothing.
    void Check();

protected:
    /// Listens to `ChangeCamera`, then fits.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    void OnChangeCamera(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
    Routine FitAfterCameraChange();
};

}  // namespace QuorrinUlts::UI_Utility
