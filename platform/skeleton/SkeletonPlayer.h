// What the world skeleton (SkeletonAnimation) and the UI skeleton (SkeletonGraphic) share: the data asset
// they are made from, the skeleton and animation state built from it, the component's speed, how much it
// updates each frame, the animation it starts with, and the list of sprites it draws.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"

namespace Spine {

/// How much of the skeleton a component updates each frame, from nothing to everything.
enum class UpdateMode {
    Nothing = 0,               ///< no time passes; the drawn pose stays
    OnlyAnimationStatus = 1,   ///< time passes: start, completion and end notifications, no keyed events
    OnlyEventTimelines = 2,    ///< the same with keyed events
    EverythingExceptMesh = 3,  ///< everything, but what is drawn is not rebuilt
    FullUpdate = 4,            ///< everything, and what is drawn follows the pose each frame
};

/// One sprite as the skeleton draws it: its corners in skeleton units (bottom-left, bottom-right,
/// top-right, top-left of the picture, with the slot offset and the skeleton's scale applied) and its tint.
struct SkeletonDrawItem {
    SpritePtr sprite;
    Vector2 corners[4];
    Color color = Color::white();
};

class SkeletonPlayer {
public:
    virtual ~SkeletonPlayer() = default;

    /// The asset the skeleton is made from (none at first).
    const SkeletonDataAssetPtr& skeletonDataAsset() const { return _asset; }
    /// Sets the asset; it takes effect at the next Initialize (the creation hook runs one).
    void SetSkeletonDataAsset(SkeletonDataAssetPtr asset) { _asset = std::move(asset); }
    /// The skin set when the skeleton is built (empty or "default": the default skin only).
    const std::string& initialSkinName() const { return _initialSkinName; }
    void SetInitialSkinName(std::string name) { _initialSkinName = std::move(name); }
    /// The animation track 0 starts with each time the component is enabled (empty: none).
    const std::string& startingAnimation() const { return _startingAnimation; }
    bool startingLoop() const { return _startingLoop; }
    /// Sets the animation to start with, and whether it loops. On a built, active and enabled component it
    /// plays at once, unless track 0 already plays it with that loop flag.
    void SetStartingAnimation(std::string name, bool loop);

    /// Builds the skeleton and the animation state from the asset, with the initial skin. A component that
    /// is already built stays as it is unless `overwrite`. Without an asset it logs an error and stays
    /// unbuilt. On an active, enabled component the starting animation plays at once.
    void Initialize(bool overwrite);
    /// Drops the skeleton and the animation state: the component is unbuilt until initialised again.
    void Clear();
    /// Clears every track of the animation state; the skeleton stays.
    void ClearState();
    /// Whether the skeleton and its animation state exist (the creation hook built them from the asset).
    bool valid() const { return _skeleton != nullptr && _state != nullptr; }

    /// The skeleton (owned by the component; replaced by Initialize(true), gone after Clear); nullptr while
    /// unbuilt.
    Skeleton* skeleton() const { return _skeleton.get(); }
    /// The animation state (owned likewise); nullptr while unbuilt. Its existence is the readiness test.
    AnimationState* animationState() const { return _state.get(); }
    /// Whether the skeleton's data holds an animation of that name (false while unbuilt).
    bool HasAnimation(std::string_view name) const;

    /// The speed of the whole component (1 by default).
    float timeScale() const { return _timeScale; }
    /// Sets the speed; a negative or non-finite value logs an error and is ignored.
    void SetTimeScale(float scale);
    UpdateMode updateMode() const { return _updateMode; }
    /// Sets how much is updated each frame.
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

    /// The sprites drawn now, back to front (rebuilt by the late-update step in full update mode).
    const std::vector<SkeletonDrawItem>& drawList() const { return _drawList; }

protected:
    /// The component's name, for log lines.
    virtual std::string OwnerName() const = 0;
    /// Whether the component is active and enabled.
    virtual bool OwnerPlaying() const = 0;

    /// The creation hook's build: quiet without an asset.
    void InitializeOnAwake();
    /// The enable hook's step: the starting animation from its beginning.
    void PlayStartingAnimation();
    /// Advances the state by `delta` seconds times the component's speed, as the update mode allows.
    void Advance(float delta);
    /// The late-update step: rebuilds the draw list in full update mode.
    void RefreshIfFullUpdate();
    /// Rebuilds the draw list from the skeleton's current pose.
    void RebuildDrawList();

private:
    void Build();

    SkeletonDataAssetPtr _asset;
    std::string _initialSkinName;
    std::string _startingAnimation;
    bool _startingLoop = false;
    std::unique_ptr<Skeleton> _skeleton;
    std::shared_ptr<AnimationState> _state;
    float _timeScale = 1;
    UpdateMode _updateMode = UpdateMode::FullUpdate;
    std::vector<SkeletonDrawItem> _drawList;
    std::vector<std::string> _warnedSprites;
};

}  // namespace Spine
