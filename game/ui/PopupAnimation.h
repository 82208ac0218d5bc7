// The opening and closing clips every popup of the game shares, and the one call that puts them on a
// popup's template: the content ("Content", a direct child of the popup's root) pops in from a smaller
// scale while the shade ("Dim", the same) fades in, and shrinks and fades out when it closes. The clips call
// the popup animator driver's start and end events; they run on unscaled time, so a popup opens and closes
// while the game clock is held.
//
//   PopupAnimatorController* anim = AddPopupAnimator(root, content, blocker);
//   anim->SetEventEndAnimClosePopup([popup] { popup->BaseUI::Pop(); });
#pragma once

#include <memory>

#include "framework/canvas/PopupAnimatorController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace LoomkitSample::GamePlay::UI {

/// Seconds of the opening and of the closing clip.
inline constexpr float kPopupOpenSeconds = 0.25f;
inline constexpr float kPopupCloseSeconds = 0.2f;

/// The shared states "Idle", "OpenPopup" and "ClosePopup" with their bool parameters (made once).
std::shared_ptr<const RuntimeAnimatorController> PopupClips();

/// Adds the animator (unscaled time, the shared clips) and the popup animator driver to a popup's root,
/// wired to its content rectangle and its click blocker. The content and an optional "Dim" child need a
/// canvas group for the fades; this adds one where it is missing. Returns the driver (owned by the root).
Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController* AddPopupAnimator(GameObject& root,
                                                                            RectTransform* content,
                                                                            GameObject* blocker);

}  // namespace LoomkitSample::GamePlay::UI
