// The UI skeleton: a skeleton drawn on a canvas as a graphic, its origin at its rectangle's pivot, one
// skeleton unit being the canvas's reference pixels per unit (100 canvas units without a scaler). Its
// colour multiplies the skeleton's. A frozen UI skeleton neither advances nor redraws its pose. A maskable
// one (the default) is clipped by the masks above it (a scroll view's viewport); one that is not ignores
// them.
#pragma once

#include "platform/engine/Time.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Graphic.h"

namespace Spine {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
    ORCHARD_TYPE(SkeletonGraphic, "Spine.Unity.SkeletonGraphic")
public:
    SkeletonGraphic() = default;
    /// A UI skeleton that the creation hook builds from `asset`.
    explicit SkeletonGraphic(SkeletonDataAssetPtr asset) { SetSkeletonDataAsset(std::move(asset)); }

    /// Whether the skeleton is frozen: no time passes and what is drawn stays.
    bool freeze() const { return _freeze; }
    void SetFreeze(bool on) { _freeze = on; }
    /// Whether masks above the skeleton clip it (true by default).
    bool maskable() const { return _maskable; }
    void SetMaskable(bool on) { _maskable = on; }
    /// Marks the skeleton's material for a refresh before its next draw (after its data changed).
    void SetMaterialDirty() { _materialDirty = true; }
    /// Whether a material refresh is pending (cleared by the next draw).
    bool materialDirty() const { return _materialDirty; }

    /// Advances the skeleton by `delta` seconds now, as the update mode allows (nothing while frozen).
    void Update(float delta) {
        if (!_freeze) Advance(delta);
    }
    /// The frame hook: advances by the scaled frame time.
    void Update() override { Update(Time::deltaTime()); }
    /// The late-update step: in full update mode (and not frozen) what is drawn follows the current pose.
    void LateUpdate() override {
        if (!_freeze) RefreshIfFullUpdate();
    }

    /// Every drawn sprite as a quad in the rectangle's local space.
    void PopulateMesh(UIMesh& mesh) const override;
    /// The texture of the first drawn sprite (nullptr when none).
    const Texture* mainTexture() const override;
    /// Queues each drawn sprite with its own texture and tint.
    void Submit(const UIDrawContext& context) override;

protected:
    /// Builds the skeleton from its asset.
    void Awake() override { InitializeOnAwake(); }
    /// Plays the starting animation from its beginning.
    void OnEnable() override { PlayStartingAnimation(); }
    std::string OwnerName() const override { return gameObject() ? name() : std::string("SkeletonGraphic"); }
    bool OwnerPlaying() const override { return isActiveAndEnabled(); }

private:
    /// Canvas units per skeleton unit.
    float UnitScale() const;
    void AddItem(UIMesh& mesh, const SkeletonDrawItem& item, float scale) const;

    bool _freeze = false;
    bool _maskable = true;
    bool _materialDirty = false;
};

}  // namespace Spine
