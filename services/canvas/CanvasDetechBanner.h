// Moves a screen rectangle out of the banner's way. While a banner is announced (`BannerShowing` true) the
// rectangle either takes its banner position (`useForAnchor`) or is inset from its parent's edges by the
// banner margins `top` and `bottom`; when the banner goes it returns to normal. Put it on a bar that a
// banner would cover:
//
//   auto* detech = boosterBar->gameObject()->AddComponent<CanvasDetechBanner>();
//   detech->bottom = 180;   // canvas units kept clear at the bottom while a banner shows
//
// Margins are only given back (offsets 0) once advertisements are removed; until then a hidden banner
// leaves them in place, so the layout does not jump when the next banner comes. With `keepPosition` the
// return waits 0.5 s of game time and a banner shown in between cancels it. Main thread only.
#pragma once

#include "core/events/Listener.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::APIs::Scripts {

class CanvasDetechBanner : public MonoBehaviour {
    ORCHARD_TYPE(CanvasDetechBanner, "Loomkit.APIs.Scripts.CanvasDetechBanner")

public:
    /// Seconds of game time a kept position waits before going back to normal.
    static constexpr float kBackToNormalDelay = 0.5f;

    /// The rectangle moved (its own object's rectangle when unset).
    Ref<RectTransform> rectTransform;
    /// Margins kept clear of a banner at the top and bottom, in canvas units.
    float top = 0;
    float bottom = 0;
    /// The anchored positions used with `useForAnchor`: with a banner, and without one.
    Vector2 anchorPosBanner{};
    Vector2 anchorPosNormal{};
    /// Move by anchored position instead of by the edge offsets.
    bool useForAnchor = false;
    /// Wait before going back to normal; turned off while enabled when advertisements are removed.
    bool keepPosition = false;
    /// A banner is announced (set by this component and cleared by the banner's hide).
    static inline bool isShowBanner = false;

    /// Places the rectangle for a banner shown (true) or gone (false).
    void CheckBanner(bool isShow);
    /// Gives the margins back (offsets 0), but only once advertisements are removed.
    void BackToNormal();

protected:
    /// Places the rectangle for the banner now announced, then listens for `BannerShowing`.
    void OnEnable() override;
    /// Stops listening.
    void OnDisable() override;

private:
    /// The `BannerShowing` listener: argument 0 is the bool shown.
    void OnBannerShowing(Component* sender, const Loomkit::Assistants::DesignPattern::EventArgs& args);
    RectTransform* Rect() const;
    Routine BackToNormalLater();

    RoutineHandle _backToNormal;
};

}  // namespace Loomkit::APIs::Scripts
