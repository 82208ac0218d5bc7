/*
 * Restarts the animation and a timed wait for each message; when the wait ends the object goes
 * inactive, which marks it free.
 */
#include "framework/popups/ToastDisplayItemController.h"

namespace LoomkitSample::Scripts::Toast {

void ToastDisplayItemController::SetToastText(const std::vector<std::string>& mess) {
    if (TextGraphic* label = toastText.get()) label->SetText(mess.empty() ? std::string() : mess.front());
}

void ToastDisplayItemController::ShowToast(const std::vector<std::string>& mess) {
    SetToastText(mess);
    if (Animator* a = animator.get()) a->Play(kAnimationState, -1, 0.0f);
    // Without this, a toast shown again after 0.6 s would vanish at 1.0 s instead of 1.6 s.
    StopRoutine(_hide);
    _hide = StartRoutine(HideLater());
}

Routine ToastDisplayItemController::HideLater() {
    co_await WaitRealSeconds(kShowSeconds);
    Disable();
}

void ToastDisplayItemController::Disable() {
    gameObject()->SetActive(false);
}

}  // namespace LoomkitSample::Scripts::Toast
