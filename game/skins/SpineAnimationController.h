// Drives the one world skeleton of its object with the skin manager's operations, bound to that skeleton,
// and remembers the animation last requested on track 0 so that asking again for what already plays is
// skipped. It also exposes the skeleton's ghost trail (fading copies left behind as it moves).
//
// Deferred operations drop the call while this component's object is inactive; otherwise they wait on this
// component, testing once per frame (the call itself included), until the driven skeleton is set and has
// its animation state, then run once with the values given at the call (a wait with no skeleton logs that
// once). Switching the component off stops its pending steps and fades. Properties need the skeleton (or the
// ghost trail): without it a read logs and gives a zero value, a write logs and does nothing. Main thread
// only; entry callbacks run during the skeleton's animation update.
//
//   auto* controller = bomb->AddComponent<SpineAnimationController>();
//   controller->SetAnimation("animation", false, 1, [] { /* ended */ }, nullptr);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/Color32.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGhost.h"

namespace LoomkitSample::GamePlay {

class SpineAnimationController : public MonoBehaviour {
    ORCHARD_TYPE(SpineAnimationController, "LoomkitSample.GamePlay.SpineAnimationController")
public:
    using Action = std::function<void()>;
    using KeyedEventHandler = std::function<void(Spine::TrackEntry*, const Spine::Event&)>;

    /// The skeleton driven; set by the builder, or taken from this object before the first frame.
    Ref<Spine::SkeletonAnimation> spineSkeleton;
    /// A designer's flag; nothing reads it.
    bool useGhost = false;
    /// The ghost trail the ghost properties reach.
    Ref<Spine::SkeletonGhost> skeletonGhost;

    /// The renderer of the driven skeleton (found before the first frame, or set by ChangeSpineSkeleton).
    Spine::MeshRenderer* meshSkeleton() const { return _meshSkeleton.get(); }
    /// The animation last requested on track 0 (empty at first and after a reset).
    const std::string& currentAnimationState() const { return _currentAnimationState; }

    // ---- Deferred ----

    /// Plays `name` on track 0 (see MixSkinManager::SetAnimation), unless it is the animation last requested
    /// or the object is inactive. Records `name` at once. A name the skeleton's data lacks logs
    /// "<name> is null" and is not kept as the record, so asking again tries again.
    void SetAnimation(const std::string& name, bool loop, float timeScale, Action callBack,
                      Action callBackStart);
    /// The same with the new entry's mix duration.
    void SetAnimationWithMixDuration(const std::string& name, bool loop, float timeScale, float mixDuration,
                                     Action callBack, Action callBackStart);
    /// A counted loop (see MixSkinManager::SetAnimationLoopCount), never skipped for its name; records it.
    void SetAnimationWithLoopCount(const std::string& name, int loopCount, float timeScale, Action callBack,
                                   Action callBackStart);
    /// As SetAnimation without the same-name skip: the playing animation restarts.
    void SetAnimationLoopSame(const std::string& name, bool loop, float timeScale, Action callBack,
                              Action callBackStart);
    /// Queues the referenced animation on a track (see MixSkinManager::AddAnimation).
    void AddAnimation(Spine::AnimationReferenceAssetPtr animation, bool loop, int trackIndex, float timeScale,
                      Action callBack, Action callBackStart);
    /// The time scale of the entry playing on track `trackIndex` (nothing when the track is empty).
    void SetTimeScaleCurrentAnim(int trackIndex, float timeScale);
    /// Shows the mix of the named skins (see MixSkinManager::ChangeSkinSkeleton).
    void SetSkin(std::vector<std::string> nameSkins);
    /// Rebuilds the skeleton from another data asset (see MixSkinManager::SetSkeletonDataAsset), then
    /// SetSkin(nameSkins), deferred again.
    void ChangeSkeletonDataAsset(Spine::SkeletonDataAssetPtr dataAsset, std::vector<std::string> nameSkins);

    // ---- Routine ----

    /// Fades the skeleton's opacity toward `value` on this component (the fade of MixSkinManager), stopping
    /// when the object is switched off or the skeleton goes. An inactive object cannot start it (logged).
    void SetFadeOpacity(float value, float speed, Action callBack);

    // ---- Immediate ----

    /// Drives another world skeleton; the mesh renderer becomes that skeleton's.
    void ChangeSpineSkeleton(Spine::SkeletonAnimation* skeleton);
    /// Shows or hides the skeleton by switching its mesh renderer.
    void ActiveMeshSkeleton(bool value);
    /// The mesh renderer's sorting order and sorting layer name.
    void SetOrderLayer(int value);
    void SetSortingLayer(const std::string& value);
    /// Adds a handler to the keyed events of the skeleton's animation state.
    void SetAnimationStateEvent(KeyedEventHandler handler);
    /// A keyed-event handler that does nothing, to subscribe where a handler is required.
    void HandleAnimationStateEvent(Spine::TrackEntry* trackEntry, const Spine::Event& e);
    /// Forgets the animation last requested, so the next SetAnimation of any name plays.
    void ResetAnimationState();
    /// Forgets the record, clears every track and puts the skeleton in its setup pose.
    void ClearTrack();
    /// Clears track `id` and puts the skeleton in its setup pose.
    void ClearTrack(int id);
    /// ClearTrack(id) for each track from the highest down to 1; track 0 keeps playing.
    void ClearTrackAdd();

    // ---- Queries ----

    /// The animation's duration in seconds; a name the data lacks logs "<name> is null" and gives 0, as does
    /// a missing skeleton (with its log).
    float GetTimeDurationOfAnimation(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;
    /// Whether the skeleton uses that data asset (false without a skeleton).
    bool IsSameSkeletonDataAsset(const Spine::SkeletonDataAssetPtr& skeletonDataAsset) const;
    /// Whether the skeleton, the mesh renderer, the ghost trail is set; each logs when it is not.
    bool HaveSkeleton() const;
    bool HaveMeshRenderer() const;
    bool HaveGhost() const;

    // ---- Properties ----

    float TimeScaleMain() const;
    void SetTimeScaleMain(float value);
    /// Track 0's current entry (0 and nothing written when the track is empty).
    float TimeScaleCurrentAnim() const;
    void SetTimeScaleCurrentAnim(float value);
    float Opacity() const;
    void SetOpacity(float value);
    Vector2 ScaleSkeleton() const;
    void SetScaleSkeleton(Vector2 value);
    float ScaleSkeletonX() const;
    void SetScaleSkeletonX(float value);
    float ScaleSkeletonY() const;
    void SetScaleSkeletonY(float value);
    ::SpriteMaskInteraction SpriteMaskInteraction() const;
    void SetSpriteMaskInteraction(::SpriteMaskInteraction value);
    bool GhostEnable() const;
    void SetGhostEnable(bool value);
    float GhostSpawnInterval() const;
    void SetGhostSpawnInterval(float value);
    int GhostSpawnMaximum() const;
    void SetGhostSpawnMaximum(int value);
    float GhostFadeSpeed() const;
    void SetGhostFadeSpeed(float value);
    Color32 GhostColor() const;
    void SetGhostColor(Color32 value);

protected:
    /// Finds the skeleton and its mesh renderer on this object when the builder left them unset.
    void Start() override;
    /// Stops every pending step and fade.
    void OnDisable() override;

private:
    using Step = std::function<void(Spine::SkeletonAnimation&)>;

    /// The active test, then WaitSkeleton.
    void Defer(Step step);
    Routine WaitSkeleton(Step step);
    Routine FadeOpacity(float value, float speed, Action callBack);
    /// Records `name` and defers its play step; `skipSame` skips a name already recorded.
    void RequestPlay(const std::string& name, bool skipSame,
                     std::function<bool(Spine::AnimationState&)> play);
    /// The built skeleton when HaveSkeleton() (nullptr otherwise or while unbuilt).
    Spine::Skeleton* Built() const;
    Spine::AnimationState* State() const;
    void LogMissing(const char* what) const;

    Ref<Spine::MeshRenderer> _meshSkeleton;
    std::string _currentAnimationState;
};

}  // namespace LoomkitSample::GamePlay
