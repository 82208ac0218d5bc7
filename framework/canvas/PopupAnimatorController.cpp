/*
 * Plays a popup's opening or closing clip from a freshly reset animator and reacts to the events
 * the clips send back. Awake registers the four handlers under their event names, so it has to run
 * before a clip plays. A null reference skips its step, with a warning when a clip or a shake
 * can't run.
 */
#include "framework/canvas/PopupAnimatorController.h"

#include <string>

#include "platform/anim/Tween.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Loomkit::UI::Scripts::Menu_Popup {

void PopupAnimatorController::Awake() {
    // Registering again replaces the same entries, so every popup may do it.
    using Self = PopupAnimatorController;
    AnimationEvents::Register<Self>("StartEventAnimOpenPopup", &Self::StartEventAnimOpenPopup);
    AnimationEvents::Register<Self>("EndEventAnimOpenPopup", &Self::EndEventAnimOpenPopup);
    AnimationEvents::Register<Self>("StartEventAnimClosePopup", &Self::StartEventAnimClosePopup);
    AnimationEvents::Register<Self>("EndEventAnimClosePopup", &Self::EndEventAnimClosePopup);
}

void PopupAnimatorController::PlayFromStart(const char* state) {
    Animator* a = animator.get();
    if (!a) {
        Debug::LogWarning("PopupAnimatorController on " + name() + " has no animator; \"" + state +
                          "\" is not played");
        return;
    }
    // Rebind drops the state the previous clip left, and the zero-length update applies the reset
    // pose at once, so the same clip can play again from its start.
    a->Rebind();
    a->Update(0);
    a->Play(state);
}

void PopupAnimatorController::OpenAnimator() {
    PlayFromStart(openBool);
}

void PopupAnimatorController::CloseAnimator() {
    PlayFromStart(closeBool);
}

void PopupAnimatorController::SetShown(GameObject* go, bool shown) {
    if (go && !go->IsPendingDestroy()) go->SetActive(shown);
}

void PopupAnimatorController::StartEventAnimOpenPopup() {
    if (eventStartAnimOpenPopup) SafeCall(eventStartAnimOpenPopup);
    SetShown(blockClickObj.get(), true);
}

void PopupAnimatorController::EndEventAnimOpenPopup() {
    // The blocker goes before the callback runs, so a callback that shows it again has the last
    // word.
    SetShown(blockClickObj.get(), false);
    if (eventEndAnimOpenPopup) SafeCall(eventEndAnimOpenPopup);
}

void PopupAnimatorController::StartEventAnimClosePopup() {
    if (eventStartAnimClosePopup) SafeCall(eventStartAnimClosePopup);
    SetShown(blockClickObj.get(), true);
}

void PopupAnimatorController::EndEventAnimClosePopup() {
    SetShown(blockClickObj.get(), false);
    if (eventEndAnimClosePopup) SafeCall(eventEndAnimClosePopup);
    if (Animator* a = animator.get()) {
        // With both parameters false, a later OnDisable sees no open popup and doesn't start the
        // closing clip again.
        a->SetBool(openBool, false);
        a->SetBool(closeBool, false);
    }
}

void PopupAnimatorController::OnDisable() {
    Animator* a = animator.get();
    if (!a) return;
    if (!a->GetBool(closeBool) && a->GetBool(openBool)) CloseAnimator();
}

void PopupAnimatorController::SetEnableAnimator(bool value) {
    if (Animator* a = animator.get()) a->SetEnabled(value);
}

void PopupAnimatorController::Shake(float duration, Vector2 strength, int vibratio, float randomness,
                                    Ease easeMove) {
    RectTransform* rect = mainContentRect.get();
    if (!rect) {
        Debug::LogWarning("PopupAnimatorController on " + name() + " has no content rectangle to shake");
        return;
    }
    // A shake cut short would leave the content off its rest position. Killing it and returning to
    // (0, 0) gives the new shake the same centre, so repeated shakes don't add up to a drift.
    DOTween::Kill(rect);
    rect->SetAnchoredPosition({0, 0});
    DOTween::Shake(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 p) { rect->SetAnchoredPosition(p); }, duration, strength, vibratio, randomness, false,
        true)
        .SetEase(easeMove);
}

}  // namespace Loomkit::UI::Scripts::Menu_Popup
