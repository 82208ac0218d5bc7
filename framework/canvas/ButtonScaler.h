// Press feedback of a button: pressing shrinks the object to its pressed scale with a light haptic pulse
// and the click sound, releasing brings it back. The scale tweens run on unscaled time, so they work
// while the game is paused.
#pragma once

#include "platform/anim/Tween.h"
#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/EventData.h"

namespace Loomkit::UI::Scripts::ItemUI {

class ButtonScaler : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
    ORCHARD_TYPE(ButtonScaler, "Loomkit.UI.Scripts.ItemUI.ButtonScaler")

public:
    /// Seconds of the press and release tweens.
    static constexpr float PressSeconds = 0.05f;
    static constexpr float ReleaseSeconds = 0.1f;

    /// The scale at rest and while pressed.
    Vector3 startScale{1, 1, 1};
    Vector3 endScale{0.9f, 0.9f, 0.9f};
    /// Plays the click sound on a press (when the audio manager exists).
    bool useAudio = true;
    /// Tweens the scale and plays the light haptic pulse.
    bool useScaleEffect = true;

    /// A press: the scale goes to `endScale` in 0.05 s with the light pulse; the click sound plays.
    void OnPointerDown(PointerEventData& eventData) override;
    /// A release: the scale goes back to `startScale` in 0.1 s.
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void ScaleTo(Vector3 scale, float seconds);
    Tween _scaleTween;
};

}  // namespace Loomkit::UI::Scripts::ItemUI
