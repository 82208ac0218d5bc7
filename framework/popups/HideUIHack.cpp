/*
 * Switches an object's interface on or off, for the eye and for the pointer, through one canvas
 * group and without deactivating the object.
 */
#include "framework/popups/HideUIHack.h"

#include "platform/engine/GameObject.h"

namespace LoomkitSample::_menuhack {

void HideUIHack::Awake() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    _canvasGroup = group;
}

void HideUIHack::Hide() {
    Apply(false);
}

void HideUIHack::Show() {
    Apply(true);
}

void HideUIHack::Apply(bool shown) {
    CanvasGroup* group = _canvasGroup.get();
    if (!group) return;  // removed since: nothing to hide through
    group->SetAlpha(shown ? 1.0f : 0.0f);
    // Alpha 0 alone would leave unseen controls still taking clicks.
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace LoomkitSample::_menuhack
