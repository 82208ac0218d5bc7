/*
 * Answers pointer presses and releases with a scale tween, and adds a vibration and a click sound
 * on the press. Both directions share one tween handle, so they never compete for the scale.
 */
#include "framework/canvas/ButtonScaler.h"

#include "framework/audio/AudioManager.h"
#include "framework/haptics/VibrationManager.h"
#include "platform/anim/TransformTweens.h"

namespace Loomkit::UI::Scripts::ItemUI {

using Loomkit::Audio::Scripts::AudioManager;
using Loomkit::Audio::Scripts::eSoundName;
using Loomkit::Vibration::HapticType;
using Loomkit::Vibration::VibrationManager;

void ButtonScaler::ScaleTo(Vector3 scale, float seconds) {
    // A release right after a press (or the reverse) replaces the running tween, so the last one wins.
    _scaleTween.Kill();
    _scaleTween = DOScale(transform(), scale, seconds).SetEase(Ease::Linear).SetUpdate(true);
}

void ButtonScaler::OnPointerDown(PointerEventData&) {
    if (useScaleEffect) {
        ScaleTo(endScale, PressSeconds);
        // The vibration depends on useScaleEffect, so switching the scaling off stops it too,
        // while the click sound follows useAudio alone.
        if (VibrationManager* haptics = VibrationManager::Instance()) haptics->Vibrate(HapticType::Sort);
    }
    if (useAudio)
        if (AudioManager* audio = AudioManager::Existing()) audio->Shot(eSoundName::ButtonClick, 1.0f);
}

void ButtonScaler::OnPointerUp(PointerEventData&) {
    if (useScaleEffect) ScaleTo(startScale, ReleaseSeconds);
}

}  // namespace Loomkit::UI::Scripts::ItemUI
