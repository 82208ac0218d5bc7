// The canvas group: alpha, interactivity and pointer blocking for a whole UI subtree, multiplied down the
// hierarchy (up to a group that ignores its parents).
#pragma once

#include "platform/engine/Component.h"

class CanvasGroup : public Component {
    ORCHARD_TYPE(CanvasGroup, "UnityEngine.CanvasGroup")
public:
    /// The opacity of the subtree, 0..1 (values outside are clamped; a non-finite one is ignored).
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    /// Whether buttons below it react.
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /// Whether graphics below it stop the pointer.
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    /// Stops the groups above from counting for this subtree.
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    /// The product of the alphas of the enabled groups on `go` and above it.
    static float GroupAlpha(const GameObject* go);
    /// False when an enabled group on `go` or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject* go);
    /// False when an enabled group on `go` or above it does not block raycasts.
    static bool GroupsAllowRaycast(const GameObject* go);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
