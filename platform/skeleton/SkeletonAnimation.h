// The world skeleton: a skeleton placed in the world at its object's transform, updated every frame and
// drawn by the MeshRenderer on the same object (which the skeleton adds when it is created) at that
// renderer's sorting layer and order. A disabled mesh renderer hides the skeleton (it still updates).
// A ghost trail (SkeletonGhost) on the same object is drawn by that renderer, just behind the skeleton.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteMaskInteraction.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace Spine {

class SkeletonAnimation : public Component, public SkeletonPlayer {
    ORCHARD_TYPE(SkeletonAnimation, "Spine.Unity.SkeletonAnimation")
public:
    SkeletonAnimation() = default;
    /// A skeleton that the creation hook builds from `asset`.
    explicit SkeletonAnimation(SkeletonDataAssetPtr asset) { SetSkeletonDataAsset(std::move(asset)); }

    /// Advances the skeleton by `delta` seconds now (0 applies what was just set), as the update mode
    /// allows.
    void Update(float delta) { Advance(delta); }
    /// The frame hook: advances by the scaled frame time.
    void Update() override { Advance(Time::deltaTime()); }
    /// The late-update step: in full update mode, what is drawn follows the current pose.
    void LateUpdate() override { RefreshIfFullUpdate(); }

    /// How the skeleton meets sprite masks (none by default). Stored and read back; the game has no
    /// sprite masks, so it changes nothing drawn.
    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction mode) { _maskInteraction = mode; }

protected:
    /// Builds the skeleton from its asset and adds a MeshRenderer when the object has none.
    void Awake() override;
    /// Plays the starting animation from its beginning.
    void OnEnable() override { PlayStartingAnimation(); }
    std::string OwnerName() const override {
        return gameObject() ? name() : std::string("SkeletonAnimation");
    }
    bool OwnerPlaying() const override { return isActiveAndEnabled(); }

private:
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};

/// Draws the world skeleton of its object through the main camera every frame, at its sorting layer and
/// order (a sorting group above it counts as for sprites), with the object's ghost trail just behind it.
/// With no skeleton on the object it draws nothing; disabled, it draws nothing (copies included).
class MeshRenderer : public RendererComponent {
    ORCHARD_TYPE(MeshRenderer, "UnityEngine.MeshRenderer")
private:
    void SubmitThrough(const Camera& camera) const override;
};

}  // namespace Spine
