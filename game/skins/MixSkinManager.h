// Drives the skeletons of the game's animated pieces: mixes named skins into one, plays and queues animations
// on tracks with start and completion callbacks, and sets speed, opacity (at once or by a fade), scale,
// sorting, masking and skeleton data. Every operation exists for a world skeleton (SkeletonAnimation) and for
// a UI skeleton (SkeletonGraphic); the skeleton is always the first argument. The bomb booster plays its
// one-shot through SetAnimation.
//
// Deferred operations: a call on a skeleton whose object is inactive is dropped without a log (the UI
// SetSkinSkeleton and ClearAllTrack skip that test); otherwise its step waits on the manager, testing once
// per frame (the call itself included), until the skeleton has its animation state, and then runs once with
// the values given at the call. A skeleton destroyed meanwhile never runs its step. Pending steps and fades
// end when the manager's object is switched off or destroyed, or at StopRoutine(). Two calls on one ready
// skeleton run in call order. Main thread only; entry callbacks run during the skeleton's animation update.
//
//   MixSkinManager::Instance()->SetAnimation(bomb, "animation", false, 1, [] { /* ended */ }, nullptr);
//   MixSkinManager::Instance()->SetSkinSkeleton(bomb, {"body", "fuse"});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace LoomkitSample::GamePlay {

class MixSkinManager : public SingletonBehaviour<MixSkinManager> {
    ORCHARD_TYPE(MixSkinManager, "LoomkitSample.GamePlay.MixSkinManager")
public:
    using Action = std::function<void()>;
    /// A keyed-event handler: the entry whose animation carries the event, and the event.
    using KeyedEventHandler = std::function<void(Spine::TrackEntry*, const Spine::Event&)>;
    using World = Spine::SkeletonAnimation;
    using Ui = Spine::SkeletonGraphic;

    // ---- Deferred operations (see the top of this file) ----

    /// Applies the mix of the named skins (ChangeSkinSkeleton). An empty list logs and changes nothing.
    /// The UI variant runs on an inactive object too, once the skeleton is built.
    void SetSkinSkeleton(World* skeleton, std::vector<std::string> nameSkins);
    void SetSkinSkeleton(Ui* skeleton, std::vector<std::string> nameSkins);
    /// Rebuilds the skeleton from another data asset, with the mix of the named skins. The initial skin is
    /// the first of the names the new data holds (else its default skin); a first name it lacks logs
    /// "Name skin <name> is null". A missing asset, an asset without skeleton data or an empty list logs
    /// and leaves the skeleton as it was. World: the mix applies at once; UI: the material is marked for
    /// refresh and the mix is deferred again.
    void SetSkeletonDataAsset(World* skeleton, Spine::SkeletonDataAssetPtr asset,
                              std::vector<std::string> nameSkins);
    void SetSkeletonDataAsset(Ui* skeleton, Spine::SkeletonDataAssetPtr asset,
                              std::vector<std::string> nameSkins);
    /// The speed of the whole skeleton component.
    void SetTimeScaleMain(World* skeleton, float value);
    void SetTimeScaleMain(Ui* skeleton, float value);
    /// The time scale of the entry playing on track 0 (nothing when the track is empty).
    void SetTimeScaleCurrentAnim(World* skeleton, float value);
    void SetTimeScaleCurrentAnim(Ui* skeleton, float value);
    /// The sorting order of the MeshRenderer on the skeleton's object; without one, logs that the mesh
    /// renderer is missing (a UI skeleton normally has none, so it logs).
    void SetOrderLayer(World* skeleton, int value);
    void SetOrderLayer(Ui* skeleton, int value);
    /// The sorting layer name of that MeshRenderer; the same log without one.
    void SetSortingLayer(World* skeleton, std::string value);
    void SetSortingLayer(Ui* skeleton, std::string value);
    /// Plays animation `name` on track 0, replacing what plays there, with `loop` and the entry's time scale
    /// `timeScale`. `callBackStart` (may be empty) runs when the entry starts; `callBack` (may be empty) at
    /// each completion: once for a one-shot, at every cycle's end when looping. A name the skeleton's data
    /// lacks logs "<name> is null" and calls neither.
    void SetAnimation(World* skeleton, const std::string& name, bool loop, float timeScale, Action callBack,
                      Action callBackStart);
    void SetAnimation(Ui* skeleton, const std::string& name, bool loop, float timeScale, Action callBack,
                      Action callBackStart);
    /// As SetAnimation, and the new entry mixes in from the old one over `mixDuration` seconds.
    void SetAnimationWithMixDuration(World* skeleton, const std::string& name, bool loop, float timeScale,
                                     float mixDuration, Action callBack, Action callBackStart);
    void SetAnimationWithMixDuration(Ui* skeleton, const std::string& name, bool loop, float timeScale,
                                     float mixDuration, Action callBack, Action callBackStart);
    /// Loops animation `name` on track 0 until something replaces it. `callBackStart` runs when it first
    /// starts; `callBack` once, at the `loopCount`-th completion (the first when `loopCount` is 1 or less).
    /// A missing name logs "<name> is null".
    void SetAnimationLoopCount(World* skeleton, const std::string& name, int loopCount, float timeScale,
                               Action callBack, Action callBackStart);
    void SetAnimationLoopCount(Ui* skeleton, const std::string& name, int loopCount, float timeScale,
                               Action callBack, Action callBackStart);
    /// Queues the referenced animation on track `trackIndex` behind its current entry (delay 0: when that
    /// one completes), with `loop` and the time scale `timeScale`; callbacks as SetAnimation. An empty track
    /// plays it at once. A reference that names nothing the skeleton's data holds logs and queues nothing.
    void AddAnimation(World* skeleton, Spine::AnimationReferenceAssetPtr animation, bool loop, int trackIndex,
                      float timeScale, Action callBack, Action callBackStart);
    void AddAnimation(Ui* skeleton, Spine::AnimationReferenceAssetPtr animation, bool loop, int trackIndex,
                      float timeScale, Action callBack, Action callBackStart);
    /// Adds a handler to the keyed events of the skeleton's animation state.
    void SetAnimationStateEvent(World* skeleton, KeyedEventHandler handler);
    void SetAnimationStateEvent(Ui* skeleton, KeyedEventHandler handler);
    /// World: clears every track and puts the skeleton in its setup pose. UI: clears every track only, and
    /// runs on an inactive object too, once the skeleton is built.
    void ClearAllTrack(World* skeleton);
    void ClearAllTrack(Ui* skeleton);
    /// Clears track `id`.
    void ClearTrack(World* skeleton, int id);
    void ClearTrack(Ui* skeleton, int id);
    /// Clears the tracks from the highest index down to 1; track 0 keeps playing.
    void ClearTrackAdd(World* skeleton);
    void ClearTrackAdd(Ui* skeleton);
    /// The skeleton colour's alpha.
    void SetOpacity(World* skeleton, float value);
    void SetOpacity(Ui* skeleton, float value);
    /// The skeleton's scale: both components, or one.
    void SetScaleSkeleton(World* skeleton, Vector2 scale);
    void SetScaleSkeleton(Ui* skeleton, Vector2 scale);
    void SetScaleSkeletonX(World* skeleton, float scale);
    void SetScaleSkeletonX(Ui* skeleton, float scale);
    void SetScaleSkeletonY(World* skeleton, float scale);
    void SetScaleSkeletonY(Ui* skeleton, float scale);
    /// The world skeleton's sprite-mask interaction.
    void SetMaskInteraction(World* skeleton, SpriteMaskInteraction mode);
    /// The UI skeleton's maskable flag (a clipping scroll view clips it when set).
    void SetMaskable(Ui* skeleton, bool value);

    // ---- Immediate operations ----

    /// Builds the mix of the named skins at once: a new skin named after the first name, holding the content
    /// of each named skin the data has, in list order (a later skin wins a shared key); a name the data lacks
    /// logs "Name skin <name> is null" and is skipped. The skeleton then shows it in its setup pose, in this
    /// frame. An unbuilt skeleton or an empty list logs and changes nothing.
    void ChangeSkinSkeleton(World* skeleton, const std::vector<std::string>& nameSkins);
    void ChangeSkinSkeleton(Ui* skeleton, const std::vector<std::string>& nameSkins);
    /// When the skeleton's object is active, fades the skeleton colour's alpha toward `value` on this
    /// manager: each frame alpha moves by (value - alpha) x clamp(speed x scaled frame time, 0, 1) and snaps
    /// to `value` within 0.05, which calls `callBack` (may be empty) once. A fade to the alpha it already has
    /// calls back at once. A time scale of 0 holds it. It stops when the skeleton goes (the UI fade also when
    /// its object is switched off).
    void SetFadeOpacity(World* skeleton, float value, float speed, Action callBack);
    void SetFadeOpacity(Ui* skeleton, float value, float speed, Action callBack);

    /// Whether the skeleton's data holds an animation of that name.
    static bool HasAnimation(World* skeleton, const std::string& name);
    static bool HasAnimation(Ui* skeleton, const std::string& name);
    /// Whether the entry playing on track 0 plays the animation of that name (false when the track is empty).
    static bool IsCurrentAnimation(World* skeleton, const std::string& name);
    static bool IsCurrentAnimation(Ui* skeleton, const std::string& name);
    /// The duration in seconds of the skeleton's animation `name`; a name its data lacks logs
    /// "<name> is null" and gives 0.
    static float GetTimeDurationOfAnimation(World* skeleton, const std::string& name);
    static float GetDurationOfAnimation(Ui* skeleton, const std::string& name);
    /// Whether the skeleton component uses that data asset.
    static bool IsSameSkeletonDataAsset(World* skeleton, const Spine::SkeletonDataAssetPtr& dataAsset);
    static bool IsSameSkeletonDataAsset(Ui* skeleton, const Spine::SkeletonDataAssetPtr& dataAsset);
    /// The skeleton's scale (a zero vector, 0, with a log, while it is not built).
    Vector2 GetScaleSkeleton(World* skeleton) const;
    Vector2 GetScaleSkeleton(Ui* skeleton) const;
    float GetScaleSkeletonX(World* skeleton) const;
    float GetScaleSkeletonX(Ui* skeleton) const;
    float GetScaleSkeletonY(World* skeleton) const;
    float GetScaleSkeletonY(Ui* skeleton) const;
    /// The world skeleton's sprite-mask interaction (None without a skeleton).
    SpriteMaskInteraction GetMaskInteraction(World* skeleton) const;
    /// The UI skeleton's maskable flag (false without a skeleton).
    bool GetMaskable(Ui* skeleton) const;

    /// Stops every routine of the manager: pending deferred steps and fades of all skeletons.
    void StopRoutine();
    using MonoBehaviour::StopRoutine;

private:
    template <class S>
    using Step = std::function<void(S&)>;

    /// The deferred pattern: the active test (unless `activeTest` is false), then WaitSkeleton here.
    template <class S>
    void Defer(S* skeleton, const char* call, bool activeTest, Step<S> step);
    /// Waits until the skeleton has its animation state, then runs the step once if it still exists.
    template <class S>
    Routine WaitSkeleton(Ref<S> skeleton, Step<S> step);
    template <class S>
    Routine FadeOpacity(Ref<S> skeleton, float value, float speed, Action callBack);
    template <class S>
    void StartFade(S* skeleton, float value, float speed, Action callBack);
    template <class S>
    void MixSkins(S* skeleton, const std::vector<std::string>& nameSkins);
    template <class S>
    void SwapData(S& skeleton, const Spine::SkeletonDataAssetPtr& asset,
                  const std::vector<std::string>& nameSkins);
};

}  // namespace LoomkitSample::GamePlay
