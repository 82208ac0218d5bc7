/*
 * Turns calls on a skeleton into steps that run once its animation state exists. The public
 * overloads for World and Ui are thin: they capture their arguments by value in a lambda and hand
 * it to Defer, which starts WaitSkeleton as a routine on this manager. The steps work on the
 * component directly or through the SkeletonSteps helpers. Skin changes, fades and queries skip
 * that wait and act on the skeleton as it is at the call. The manager keeps no record of
 * skeletons; its running routines are its only pending work, which is why StopRoutine affects all
 * skeletons together.
 */
#include "game/skins/MixSkinManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

#include "game/skins/SkeletonSteps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/AnimationState.h"

namespace LoomkitSample::GamePlay {

namespace {

using World = MixSkinManager::World;
using Ui = MixSkinManager::Ui;
using Action = MixSkinManager::Action;
namespace Steps = SkeletonSteps;

/// A skeleton usable by an immediate operation: alive and built; otherwise logs and gives nullptr.
template <class S>
Spine::Skeleton* BuiltSkeleton(S* skeleton, const char* call) {
    // A component marked for destruction can still be reached through its pointer, so it is
    // refused just like null.
    if (!skeleton || skeleton->IsPendingDestroy()) {
        Debug::LogError(std::string("MixSkinManager: ") + call + " needs a skeleton");
        return nullptr;
    }
    // The component can exist before its skeleton is built, so this second test has its own log
    // with the object's name.
    Spine::Skeleton* built = skeleton->skeleton();
    if (!built)
        Debug::LogError(std::string("MixSkinManager: ") + call + ": the skeleton of '" + skeleton->name() +
                        "' is not built");
    return built;
}

/// The MeshRenderer on the skeleton's object; without one, logs that it is missing.
template <class S>
Spine::MeshRenderer* MeshOf(S& skeleton) {
    // The template keyword is required because the type of skeleton depends on S. Callers must
    // test the result, which is null after the log.
    auto* mesh = skeleton.template GetComponent<Spine::MeshRenderer>();
    if (!mesh) Debug::LogError("MixSkinManager: the mesh renderer of '" + skeleton.name() + "' is missing");
    return mesh;
}

}  // namespace

// ---- The deferred pattern ----

template <class S>
void MixSkinManager::Defer(S* skeleton, const char* call, bool activeTest, Step<S> step) {
    // A missing skeleton is treated as a caller's mistake and logged, unlike the inactive object
    // below, which is an ordinary case and stays silent.
    if (!skeleton || skeleton->IsPendingDestroy()) {
        Debug::LogError(std::string("MixSkinManager: ") + call + " needs a skeleton");
        return;
    }
    // The test is made once, at the call. An object switched off later, while its step is waiting,
    // still gets the step when its animation state appears.
    if (activeTest && !skeleton->gameObject()->activeInHierarchy()) return;  // dropped: it is not shown
    // The routine holds a Ref instead of the raw pointer, so it can notice that the skeleton was
    // destroyed between frames.
    StartRoutine(WaitSkeleton(Ref<S>(skeleton), std::move(step)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's variables would dangle after the first wait.
template <class S>
Routine MixSkinManager::WaitSkeleton(Ref<S> skeleton, Step<S> step) {
    for (;;) {
        // Fetched again on every pass, since a pointer kept across the wait could refer to a
        // destroyed component.
        S* s = skeleton.get();
        if (!s) co_return;  // destroyed while waiting: the step never runs
        // This is the guarantee the steps build on: they dereference animationState() without
        // testing it. A step that needs something else must test for it itself.
        if (s->animationState()) break;
        co_await NextFrame{};
    }
    // No wait lies between the loop's exit and this line, so the state just seen is still there
    // when the step runs.
    if (S* s = skeleton.get()) step(*s);
}

// ---- Skins and data ----

template <class S>
void MixSkinManager::MixSkins(S* skeleton, const std::vector<std::string>& nameSkins) {
    if (!skeleton || skeleton->IsPendingDestroy()) {
        Debug::LogError("MixSkinManager: ChangeSkinSkeleton needs a skeleton");
        return;
    }
    // The text is the prefix for log messages, so a deferred SetSkinSkeleton that fails here is
    // reported under ChangeSkinSkeleton.
    Steps::ApplyMix(*skeleton, nameSkins, "MixSkinManager: ChangeSkinSkeleton");
}

void MixSkinManager::ChangeSkinSkeleton(World* skeleton, const std::vector<std::string>& nameSkins) {
    MixSkins(skeleton, nameSkins);
}
void MixSkinManager::ChangeSkinSkeleton(Ui* skeleton, const std::vector<std::string>& nameSkins) {
    MixSkins(skeleton, nameSkins);
}

void MixSkinManager::SetSkinSkeleton(World* skeleton, std::vector<std::string> nameSkins) {
    // Checked at the call, so a bad list is reported at once, not some frames later, and no
    // routine is started for it.
    if (!Steps::CheckNames(nameSkins, "MixSkinManager: SetSkinSkeleton")) return;
    // The names are moved into the lambda because it may run frames later. Capturing this is tied
    // to the routine's life: the step runs on this manager's own routine, which ends with the
    // manager.
    Defer<World>(skeleton, "SetSkinSkeleton", true,
                 [this, nameSkins = std::move(nameSkins)](World& s) { ChangeSkinSkeleton(&s, nameSkins); });
}
void MixSkinManager::SetSkinSkeleton(Ui* skeleton, std::vector<std::string> nameSkins) {
    if (!Steps::CheckNames(nameSkins, "MixSkinManager: SetSkinSkeleton")) return;
    // Passing false skips the active test, so a hidden UI skeleton can be given its skins before
    // it is shown.
    Defer<Ui>(skeleton, "SetSkinSkeleton", false,
              [this, nameSkins = std::move(nameSkins)](Ui& s) { ChangeSkinSkeleton(&s, nameSkins); });
}

template <class S>
void MixSkinManager::SwapData(S& skeleton, const Spine::SkeletonDataAssetPtr& asset,
                              const std::vector<std::string>& nameSkins) {
    // When the rebuild is refused the old skeleton stays, so the skins must not be touched either.
    if (!Steps::Rebuild(skeleton, asset, nameSkins, "MixSkinManager: SetSkeletonDataAsset")) return;
    // Resolved at compile time, so the UI-only calls in the other branch are not compiled for
    // World.
    if constexpr (std::is_same_v<S, World>) {
        ChangeSkinSkeleton(&skeleton, nameSkins);
    } else {
        skeleton.SetMaterialDirty();
        // Goes through the deferred path again, so the mix waits if the rebuilt component has no
        // animation state yet. That path has no active test, so the mix is not lost if the object
        // was switched off meanwhile.
        SetSkinSkeleton(&skeleton, nameSkins);
    }
}

void MixSkinManager::SetSkeletonDataAsset(World* skeleton, Spine::SkeletonDataAssetPtr asset,
                                          std::vector<std::string> nameSkins) {
    if (!Steps::CheckNames(nameSkins, "MixSkinManager: SetSkeletonDataAsset")) return;
    // The active test applies to both variants here, although the UI mix that follows the swap
    // does without it.
    Defer<World>(skeleton, "SetSkeletonDataAsset", true,
                 [this, asset = std::move(asset), nameSkins = std::move(nameSkins)](World& s) {
                     SwapData(s, asset, nameSkins);
                 });
}
void MixSkinManager::SetSkeletonDataAsset(Ui* skeleton, Spine::SkeletonDataAssetPtr asset,
                                          std::vector<std::string> nameSkins) {
    if (!Steps::CheckNames(nameSkins, "MixSkinManager: SetSkeletonDataAsset")) return;
    Defer<Ui>(skeleton, "SetSkeletonDataAsset", true,
              [this, asset = std::move(asset), nameSkins = std::move(nameSkins)](Ui& s) {
                  SwapData(s, asset, nameSkins);
              });
}

// ---- Speed, sorting ----

void MixSkinManager::SetTimeScaleMain(World* skeleton, float value) {
    Defer<World>(skeleton, "SetTimeScaleMain", true, [value](World& s) { s.SetTimeScale(value); });
}
void MixSkinManager::SetTimeScaleMain(Ui* skeleton, float value) {
    Defer<Ui>(skeleton, "SetTimeScaleMain", true, [value](Ui& s) { s.SetTimeScale(value); });
}

void MixSkinManager::SetTimeScaleCurrentAnim(World* skeleton, float value) {
    Defer<World>(skeleton, "SetTimeScaleCurrentAnim", true, [value](World& s) {
        // The entry is looked up when the step runs, so the value goes to whatever is current
        // then. It belongs to that entry: a later SetAnimation starts a new one with its own time
        // scale.
        if (Spine::TrackEntryPtr entry = s.animationState()->GetCurrent(0)) entry->SetTimeScale(value);
    });
}
void MixSkinManager::SetTimeScaleCurrentAnim(Ui* skeleton, float value) {
    Defer<Ui>(skeleton, "SetTimeScaleCurrentAnim", true, [value](Ui& s) {
        if (Spine::TrackEntryPtr entry = s.animationState()->GetCurrent(0)) entry->SetTimeScale(value);
    });
}

void MixSkinManager::SetOrderLayer(World* skeleton, int value) {
    Defer<World>(skeleton, "SetOrderLayer", true, [value](World& s) {
        // MeshOf has already logged a missing renderer, so the null case simply does nothing.
        if (Spine::MeshRenderer* mesh = MeshOf(s)) mesh->SetSortingOrder(value);
    });
}
void MixSkinManager::SetOrderLayer(Ui* skeleton, int value) {
    Defer<Ui>(skeleton, "SetOrderLayer", true, [value](Ui& s) {
        if (Spine::MeshRenderer* mesh = MeshOf(s)) mesh->SetSortingOrder(value);
    });
}

void MixSkinManager::SetSortingLayer(World* skeleton, std::string value) {
    Defer<World>(skeleton, "SetSortingLayer", true, [value = std::move(value)](World& s) {
        if (Spine::MeshRenderer* mesh = MeshOf(s)) mesh->SetSortingLayerName(value);
    });
}
void MixSkinManager::SetSortingLayer(Ui* skeleton, std::string value) {
    Defer<Ui>(skeleton, "SetSortingLayer", true, [value = std::move(value)](Ui& s) {
        if (Spine::MeshRenderer* mesh = MeshOf(s)) mesh->SetSortingLayerName(value);
    });
}

// ---- Playing ----

void MixSkinManager::SetAnimation(World* skeleton, const std::string& name, bool loop, float timeScale,
                                  Action callBack, Action callBackStart) {
    // The name arrives by reference and is copied into the lambda, since the caller's string may
    // be gone when the step runs.
    Defer<World>(skeleton, "SetAnimation", true,
                 [name, loop, timeScale, callBack = std::move(callBack),
                  callBackStart = std::move(callBackStart)](World& s) {
                     // The -1 sits where SetAnimationWithMixDuration passes its duration. That
                     // method clamps to 0 or more, so no duration it sends can be mistaken for
                     // this value.
                     Steps::Play(*s.animationState(), name, loop, timeScale, -1, callBack, callBackStart);
                 });
}
void MixSkinManager::SetAnimation(Ui* skeleton, const std::string& name, bool loop, float timeScale,
                                  Action callBack, Action callBackStart) {
    Defer<Ui>(
        skeleton, "SetAnimation", true,
        [name, loop, timeScale, callBack = std::move(callBack), callBackStart = std::move(callBackStart)](
            Ui& s) { Steps::Play(*s.animationState(), name, loop, timeScale, -1, callBack, callBackStart); });
}

void MixSkinManager::SetAnimationWithMixDuration(World* skeleton, const std::string& name, bool loop,
                                                 float timeScale, float mixDuration, Action callBack,
                                                 Action callBackStart) {
    Defer<World>(skeleton, "SetAnimationWithMixDuration", true,
                 [name, loop, timeScale, mixDuration, callBack = std::move(callBack),
                  callBackStart = std::move(callBackStart)](World& s) {
                     // A negative duration becomes 0, which keeps it apart from the -1 that
                     // SetAnimation passes: -0.5 gives 0, while 0.25 is passed on unchanged.
                     Steps::Play(*s.animationState(), name, loop, timeScale, std::max(mixDuration, 0.0f),
                                 callBack, callBackStart);
                 });
}
void MixSkinManager::SetAnimationWithMixDuration(Ui* skeleton, const std::string& name, bool loop,
                                                 float timeScale, float mixDuration, Action callBack,
                                                 Action callBackStart) {
    Defer<Ui>(skeleton, "SetAnimationWithMixDuration", true,
              [name, loop, timeScale, mixDuration, callBack = std::move(callBack),
               callBackStart = std::move(callBackStart)](Ui& s) {
                  Steps::Play(*s.animationState(), name, loop, timeScale, std::max(mixDuration, 0.0f),
                              callBack, callBackStart);
              });
}

void MixSkinManager::SetAnimationLoopCount(World* skeleton, const std::string& name, int loopCount,
                                           float timeScale, Action callBack, Action callBackStart) {
    Defer<World>(skeleton, "SetAnimationLoopCount", true,
                 [name, loopCount, timeScale, callBack = std::move(callBack),
                  callBackStart = std::move(callBackStart)](World& s) {
                     // The count is handed on unclamped. With loopCount 3 the first two
                     // completions pass silently, the third runs callBack, and the animation keeps
                     // looping.
                     Steps::PlayCounted(*s.animationState(), name, loopCount, timeScale, callBack,
                                        callBackStart);
                 });
}
void MixSkinManager::SetAnimationLoopCount(Ui* skeleton, const std::string& name, int loopCount,
                                           float timeScale, Action callBack, Action callBackStart) {
    Defer<Ui>(skeleton, "SetAnimationLoopCount", true,
              [name, loopCount, timeScale, callBack = std::move(callBack),
               callBackStart = std::move(callBackStart)](Ui& s) {
                  Steps::PlayCounted(*s.animationState(), name, loopCount, timeScale, callBack,
                                     callBackStart);
              });
}

void MixSkinManager::AddAnimation(World* skeleton, Spine::AnimationReferenceAssetPtr animation, bool loop,
                                  int trackIndex, float timeScale, Action callBack, Action callBackStart) {
    // Call order matters on track 0 of a ready skeleton: SetAnimation followed by this queues
    // behind it, while the reverse order lets SetAnimation replace what this started.
    Defer<World>(skeleton, "AddAnimation", true,
                 [animation = std::move(animation), loop, trackIndex, timeScale,
                  callBack = std::move(callBack), callBackStart = std::move(callBackStart)](World& s) {
                     Steps::Queue(*s.animationState(), animation, loop, trackIndex, timeScale, callBack,
                                  callBackStart, s.name());
                 });
}
void MixSkinManager::AddAnimation(Ui* skeleton, Spine::AnimationReferenceAssetPtr animation, bool loop,
                                  int trackIndex, float timeScale, Action callBack, Action callBackStart) {
    Defer<Ui>(skeleton, "AddAnimation", true,
              [animation = std::move(animation), loop, trackIndex, timeScale, callBack = std::move(callBack),
               callBackStart = std::move(callBackStart)](Ui& s) {
                  Steps::Queue(*s.animationState(), animation, loop, trackIndex, timeScale, callBack,
                               callBackStart, s.name());
              });
}

void MixSkinManager::SetAnimationStateEvent(World* skeleton, KeyedEventHandler handler) {
    // An empty std::function throws when it is called, so it is dropped here before it can reach
    // the event.
    if (!handler) return;
    Defer<World>(skeleton, "SetAnimationStateEvent", true, [handler = std::move(handler)](World& s) {
        // Handlers are added, not replaced, and std::function objects cannot be compared, so
        // passing the same handler twice makes it run twice for an event.
        s.animationState()->onEvent().AddListener(handler);
    });
}
void MixSkinManager::SetAnimationStateEvent(Ui* skeleton, KeyedEventHandler handler) {
    if (!handler) return;
    Defer<Ui>(skeleton, "SetAnimationStateEvent", true,
              [handler = std::move(handler)](Ui& s) { s.animationState()->onEvent().AddListener(handler); });
}

// ---- Tracks ----

void MixSkinManager::ClearAllTrack(World* skeleton) {
    Defer<World>(skeleton, "ClearAllTrack", true, [](World& s) {
        // Clearing tracks stops the animation but leaves the bones where they were, hence the
        // reset to the setup pose that follows.
        s.animationState()->ClearTracks();
        if (Spine::Skeleton* built = s.skeleton()) built->SetToSetupPose();
    });
}
void MixSkinManager::ClearAllTrack(Ui* skeleton) {
    // Without the setup pose reset of the World variant, the UI skeleton keeps the last pose it
    // was given.
    Defer<Ui>(skeleton, "ClearAllTrack", false, [](Ui& s) { s.animationState()->ClearTracks(); });
}

void MixSkinManager::ClearTrack(World* skeleton, int id) {
    Defer<World>(skeleton, "ClearTrack", true, [id](World& s) { s.animationState()->ClearTrack(id); });
}
void MixSkinManager::ClearTrack(Ui* skeleton, int id) {
    Defer<Ui>(skeleton, "ClearTrack", true, [id](Ui& s) { s.animationState()->ClearTrack(id); });
}

void MixSkinManager::ClearTrackAdd(World* skeleton) {
    Defer<World>(skeleton, "ClearTrackAdd", true,
                 [](World& s) { Steps::ClearUpperTracks(*s.animationState(), nullptr); });
}
void MixSkinManager::ClearTrackAdd(Ui* skeleton) {
    Defer<Ui>(skeleton, "ClearTrackAdd", true,
              [](Ui& s) { Steps::ClearUpperTracks(*s.animationState(), nullptr); });
}

// ---- Colour, scale, masking ----

void MixSkinManager::SetOpacity(World* skeleton, float value) {
    // Does not stop a running fade. The fade works from the skeleton's current alpha, so its next
    // pass simply carries on from the value set here.
    Defer<World>(skeleton, "SetOpacity", true, [value](World& s) { s.skeleton()->SetAlpha(value); });
}
void MixSkinManager::SetOpacity(Ui* skeleton, float value) {
    Defer<Ui>(skeleton, "SetOpacity", true, [value](Ui& s) { s.skeleton()->SetAlpha(value); });
}

void MixSkinManager::SetScaleSkeleton(World* skeleton, Vector2 scale) {
    Defer<World>(skeleton, "SetScaleSkeleton", true, [scale](World& s) {
        // Written to the skeleton itself, not to the object's transform, so GetScaleSkeleton reads
        // these values back. A negative component mirrors the skeleton on that axis.
        s.skeleton()->SetScaleX(scale.x);
        s.skeleton()->SetScaleY(scale.y);
    });
}
void MixSkinManager::SetScaleSkeleton(Ui* skeleton, Vector2 scale) {
    Defer<Ui>(skeleton, "SetScaleSkeleton", true, [scale](Ui& s) {
        s.skeleton()->SetScaleX(scale.x);
        s.skeleton()->SetScaleY(scale.y);
    });
}
void MixSkinManager::SetScaleSkeletonX(World* skeleton, float scale) {
    Defer<World>(skeleton, "SetScaleSkeletonX", true, [scale](World& s) { s.skeleton()->SetScaleX(scale); });
}
void MixSkinManager::SetScaleSkeletonX(Ui* skeleton, float scale) {
    Defer<Ui>(skeleton, "SetScaleSkeletonX", true, [scale](Ui& s) { s.skeleton()->SetScaleX(scale); });
}
void MixSkinManager::SetScaleSkeletonY(World* skeleton, float scale) {
    Defer<World>(skeleton, "SetScaleSkeletonY", true, [scale](World& s) { s.skeleton()->SetScaleY(scale); });
}
void MixSkinManager::SetScaleSkeletonY(Ui* skeleton, float scale) {
    Defer<Ui>(skeleton, "SetScaleSkeletonY", true, [scale](Ui& s) { s.skeleton()->SetScaleY(scale); });
}

void MixSkinManager::SetMaskInteraction(World* skeleton, SpriteMaskInteraction mode) {
    Defer<World>(skeleton, "SetMaskInteraction", true, [mode](World& s) { s.SetMaskInteraction(mode); });
}
void MixSkinManager::SetMaskable(Ui* skeleton, bool value) {
    Defer<Ui>(skeleton, "SetMaskable", true, [value](Ui& s) { s.SetMaskable(value); });
}

// ---- Fades ----

template <class S>
Routine MixSkinManager::FadeOpacity(Ref<S> skeleton, float value, float speed, Action callBack) {
    for (;;) {
        S* s = skeleton.get();
        // The skeleton is not waited for: if it is gone or not built, the fade ends here without
        // running callBack.
        if (!s || !s->skeleton()) co_return;
        // Only the UI fade ends when its object is switched off; a World fade goes on changing the
        // alpha of a hidden skeleton.
        if constexpr (std::is_same_v<S, Ui>) {
            if (!s->gameObject()->activeInHierarchy()) co_return;
        }
        // The step is a share of the remaining distance, so the fade slows toward its end. From
        // alpha 1 to 0 at speed 5 with frames of 0.02 s, each pass takes a tenth: 1, 0.9, 0.81,
        // and the snap comes after about 29 passes.
        if (Steps::FadePass(*s->skeleton(), value, speed, Time::deltaTime(), callBack)) co_return;
        co_await NextFrame{};
    }
}

template <class S>
void MixSkinManager::StartFade(S* skeleton, float value, float speed, Action callBack) {
    if (!skeleton || skeleton->IsPendingDestroy()) {
        Debug::LogError("MixSkinManager: SetFadeOpacity needs a skeleton");
        return;
    }
    // A NaN would never compare as close enough to the target, so the fade could not finish and
    // would spoil the alpha; such values are refused before a routine starts.
    if (!std::isfinite(value) || !std::isfinite(speed)) {
        Debug::LogError("MixSkinManager: SetFadeOpacity on '" + skeleton->name() +
                        "' got a non-finite alpha or speed; nothing changes");
        return;
    }
    if (!skeleton->gameObject()->activeInHierarchy()) return;
    // Each call starts its own routine and leaves earlier fades running. To replace a fade, end
    // the old one first; StopRoutine does so, but also drops all pending steps.
    StartRoutine(FadeOpacity(Ref<S>(skeleton), value, speed, std::move(callBack)));
}

void MixSkinManager::SetFadeOpacity(World* skeleton, float value, float speed, Action callBack) {
    StartFade(skeleton, value, speed, std::move(callBack));
}
void MixSkinManager::SetFadeOpacity(Ui* skeleton, float value, float speed, Action callBack) {
    StartFade(skeleton, value, speed, std::move(callBack));
}

void MixSkinManager::StopRoutine() {
    // Dropped steps and fades do not run their callbacks. Callbacks already attached to playing
    // entries are not routines, so they are unaffected.
    StopAllRoutines();
}

// ---- Queries ----

namespace {

template <class S>
bool HasAnimationOf(S* skeleton, const std::string& name) {
    // Reads the data only, so no animation has to be playing. Missing data gives a plain false
    // without a log.
    Spine::SkeletonDataPtr data = Steps::DataOf(skeleton);
    return data && data->FindAnimation(name) != nullptr;
}

template <class S>
bool IsCurrent(S* skeleton, const std::string& name) {
    // Each link may be missing (no skeleton, no state yet, empty track), and every such case ends
    // as false without a log.
    Spine::AnimationState* state = skeleton ? skeleton->animationState() : nullptr;
    Spine::TrackEntryPtr entry = state ? state->GetCurrent(0) : nullptr;
    // Compares names, not progress: a one-shot that has reached its end still counts while its
    // entry stays on the track.
    return entry && entry->animation() && entry->animation()->name == name;
}

template <class S>
Vector2 ScaleOf(S* skeleton, const char* call) {
    Spine::Skeleton* built = BuiltSkeleton(skeleton, call);
    // The zero vector also stands for failure, so a caller can tell it from a real zero scale only
    // by the log.
    return built ? Vector2{built->scaleX(), built->scaleY()} : Vector2{};
}

}  // namespace

bool MixSkinManager::HasAnimation(World* skeleton, const std::string& name) {
    return HasAnimationOf(skeleton, name);
}
bool MixSkinManager::HasAnimation(Ui* skeleton, const std::string& name) {
    return HasAnimationOf(skeleton, name);
}
// Answers for this moment. After SetAnimation on a skeleton that is still waiting for its state,
// this stays false until the deferred step has run.
bool MixSkinManager::IsCurrentAnimation(World* skeleton, const std::string& name) {
    return IsCurrent(skeleton, name);
}
bool MixSkinManager::IsCurrentAnimation(Ui* skeleton, const std::string& name) {
    return IsCurrent(skeleton, name);
}
float MixSkinManager::GetTimeDurationOfAnimation(World* skeleton, const std::string& name) {
    return Steps::DurationOf(skeleton, name);
}
float MixSkinManager::GetDurationOfAnimation(Ui* skeleton, const std::string& name) {
    return Steps::DurationOf(skeleton, name);
}
bool MixSkinManager::IsSameSkeletonDataAsset(World* skeleton, const Spine::SkeletonDataAssetPtr& dataAsset) {
    // Compares the asset handles, not their contents, and a null dataAsset gives false even when
    // the component has none. While a SetSkeletonDataAsset is pending, the old asset is still the
    // one compared.
    return skeleton && dataAsset && skeleton->skeletonDataAsset() == dataAsset;
}
bool MixSkinManager::IsSameSkeletonDataAsset(Ui* skeleton, const Spine::SkeletonDataAssetPtr& dataAsset) {
    return skeleton && dataAsset && skeleton->skeletonDataAsset() == dataAsset;
}

Vector2 MixSkinManager::GetScaleSkeleton(World* skeleton) const {
    return ScaleOf(skeleton, "GetScaleSkeleton");
}
Vector2 MixSkinManager::GetScaleSkeleton(Ui* skeleton) const {
    return ScaleOf(skeleton, "GetScaleSkeleton");
}
float MixSkinManager::GetScaleSkeletonX(World* skeleton) const {
    // Goes through the full vector but passes its own name, so a log points at the method the
    // caller used.
    return ScaleOf(skeleton, "GetScaleSkeletonX").x;
}
float MixSkinManager::GetScaleSkeletonX(Ui* skeleton) const {
    return ScaleOf(skeleton, "GetScaleSkeletonX").x;
}
float MixSkinManager::GetScaleSkeletonY(World* skeleton) const {
    return ScaleOf(skeleton, "GetScaleSkeletonY").y;
}
float MixSkinManager::GetScaleSkeletonY(Ui* skeleton) const {
    return ScaleOf(skeleton, "GetScaleSkeletonY").y;
}

SpriteMaskInteraction MixSkinManager::GetMaskInteraction(World* skeleton) const {
    // Masking is a setting of the component, so a null test is enough here and the skeleton need
    // not be built.
    if (!skeleton) {
        Debug::LogError("MixSkinManager: GetMaskInteraction needs a skeleton");
        return SpriteMaskInteraction::None;
    }
    return skeleton->maskInteraction();
}
bool MixSkinManager::GetMaskable(Ui* skeleton) const {
    if (!skeleton) {
        Debug::LogError("MixSkinManager: GetMaskable needs a skeleton");
        // The same value as a skeleton that is not maskable; the log is what sets the two cases
        // apart.
        return false;
    }
    return skeleton->maskable();
}

}  // namespace LoomkitSample::GamePlay
