/*
 * Drives a Spine skeleton component for callers that may ask before its skeleton is built. Play,
 * queue, skin and asset requests go through Defer, whose routine waits for the animation state and
 * then runs the step once; track clears, getters and setters act at once or fall back to a neutral
 * value. _currentAnimationState holds the last requested name, so SetAnimation can skip a repeat;
 * a failed play, ResetAnimationState or ClearTrack without an index empties it. A waiting step
 * looks up spineSkeleton as it runs, so a component swapped in meanwhile receives it.
 */
#include "game/skins/SpineAnimationController.h"

#include <cmath>
#include <utility>

#include "game/skins/SkeletonSteps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace LoomkitSample::GamePlay {

namespace Steps = SkeletonSteps;

// ---- Set-up and checks ----

void SpineAnimationController::Start() {
    // A component assigned beforehand is kept; the lookup only fills an empty field. The renderer
    // is then sought from the skeleton component, not from this one, as ChangeSpineSkeleton does
    // too.
    if (!spineSkeleton) {
        spineSkeleton = GetComponent<Spine::SkeletonAnimation>();
        if (!spineSkeleton) LogMissing("skeleton component");
    }
    // Without a skeleton there is no renderer to look for (its absence is logged just above).
    if (!_meshSkeleton && spineSkeleton) {
        _meshSkeleton = spineSkeleton->GetComponent<Spine::MeshRenderer>();
        if (!_meshSkeleton) LogMissing("mesh renderer");
    }
}

// Ends the waits begun by Defer and the fades begun by SetFadeOpacity. A step still waiting is
// dropped, and a fade stops at the alpha it has reached without running its callback.
void SpineAnimationController::OnDisable() {
    StopAllRoutines();
}

// The game object is tested before its name is read, so a component without one can still log, as
// '?'.
void SpineAnimationController::LogMissing(const char* what) const {
    Debug::LogError(std::string("SpineAnimationController: the ") + what + " of '" +
                    (gameObject() ? name() : std::string("?")) + "' is missing");
}

// True speaks for the component alone: its skeleton and state may still be unbuilt, which is why
// Built and State can return nullptr after it. Each failing call logs again, so polling a getter
// without a component repeats the line.
bool SpineAnimationController::HaveSkeleton() const {
    if (spineSkeleton) return true;
    LogMissing("skeleton component");
    return false;
}

bool SpineAnimationController::HaveMeshRenderer() const {
    if (_meshSkeleton) return true;
    LogMissing("mesh renderer");
    return false;
}

bool SpineAnimationController::HaveGhost() const {
    if (skeletonGhost) return true;
    LogMissing("ghost-trail component");
    return false;
}

// nullptr has two causes, and only a missing component is logged; a skeleton not yet built is
// passed over silently.
Spine::Skeleton* SpineAnimationController::Built() const {
    return HaveSkeleton() ? spineSkeleton->skeleton() : nullptr;
}

Spine::AnimationState* SpineAnimationController::State() const {
    return HaveSkeleton() ? spineSkeleton->animationState() : nullptr;
}

// ---- The deferred pattern ----

void SpineAnimationController::Defer(Step step) {
    if (!gameObject()->activeInHierarchy()) return;  // dropped: nothing here is shown
    // The step is moved into the routine, which owns it until it runs, so what a step captures
    // must stay valid over later frames.
    StartRoutine(WaitSkeleton(std::move(step)));
}

// The step is taken by value because it must live in the coroutine across the frames it waits.
// There is no limit on the wait: it ends when a state appears or when the routine is stopped.
Routine SpineAnimationController::WaitSkeleton(Step step) {
    bool told = false;  // a wait with no skeleton says so once
    for (;;) {
        // Read afresh on each pass, so a ChangeSpineSkeleton during the wait redirects the step to
        // the new component.
        Spine::SkeletonAnimation* s = spineSkeleton.get();
        if (s && s->animationState()) break;
        if (!s && !told) {
            LogMissing("skeleton component");
            told = true;
        }
        co_await NextFrame{};
    }
    if (Spine::SkeletonAnimation* s = spineSkeleton.get()) step(*s);
}

// Shared path of the play methods. The activity test comes first, so a request on an inactive
// object leaves the record alone. With skipSame, asking for "run" while "run" is recorded does
// nothing, and the callbacks of that second request are dropped too.
void SpineAnimationController::RequestPlay(const std::string& name, bool skipSame,
                                           std::function<bool(Spine::AnimationState&)> play) {
    if (!gameObject()->activeInHierarchy()) return;  // dropped; the record stays
    if (skipSame && name == _currentAnimationState) return;
    // Recorded when requested, not when played, so a repeat made while the first request still
    // waits is skipped as well.
    _currentAnimationState = name;
    Ref<SpineAnimationController> self(this);
    // The name is compared again because a newer request may have come in during the wait. If
    // "jump" is missing from the data but "run" was requested after it, the failure of "jump" must
    // not wipe the record of "run".
    Defer([self, name, play = std::move(play)](Spine::SkeletonAnimation& s) {
        // A name the data lacks (logged by the play step) is not kept, so the request can be made again.
        if (!play(*s.animationState()) && self && self->_currentAnimationState == name)
            self->_currentAnimationState.clear();
    });
}

// ---- Playing ----

void SpineAnimationController::SetAnimation(const std::string& name, bool loop, float timeScale,
                                            Action callBack, Action callBackStart) {
    // The -1 handed to Play leaves the entry with the mix duration the state gave it.
    RequestPlay(name, true,
                [name, loop, timeScale, callBack = std::move(callBack),
                 callBackStart = std::move(callBackStart)](Spine::AnimationState& state) {
                    return Steps::Play(state, name, loop, timeScale, -1, callBack, callBackStart) != nullptr;
                });
}

void SpineAnimationController::SetAnimationWithMixDuration(const std::string& name, bool loop,
                                                           float timeScale, float mixDuration,
                                                           Action callBack, Action callBackStart) {
    RequestPlay(name, true,
                [name, loop, timeScale, mixDuration, callBack = std::move(callBack),
                 callBackStart = std::move(callBackStart)](Spine::AnimationState& state) {
                    // Play reads a negative duration as "leave the mix alone", so it is raised to
                    // 0 here: -0.5 becomes a cut without blending, and this method always sets the
                    // duration.
                    return Steps::Play(state, name, loop, timeScale, std::max(mixDuration, 0.0f), callBack,
                                       callBackStart) != nullptr;
                });
}

void SpineAnimationController::SetAnimationWithLoopCount(const std::string& name, int loopCount,
                                                         float timeScale, Action callBack,
                                                         Action callBackStart) {
    // Repeats are let through, since asking again for the same name must start a new entry with a
    // fresh count.
    RequestPlay(name, false,
                [name, loopCount, timeScale, callBack = std::move(callBack),
                 callBackStart = std::move(callBackStart)](Spine::AnimationState& state) {
                    return Steps::PlayCounted(state, name, loopCount, timeScale, callBack, callBackStart) !=
                           nullptr;
                });
}

void SpineAnimationController::SetAnimationLoopSame(const std::string& name, bool loop, float timeScale,
                                                    Action callBack, Action callBackStart) {
    // Differs from SetAnimation only in letting a repeat through, which starts the animation over.
    // The name is still recorded, so a later SetAnimation with it is skipped.
    RequestPlay(name, false,
                [name, loop, timeScale, callBack = std::move(callBack),
                 callBackStart = std::move(callBackStart)](Spine::AnimationState& state) {
                    return Steps::Play(state, name, loop, timeScale, -1, callBack, callBackStart) != nullptr;
                });
}

void SpineAnimationController::AddAnimation(Spine::AnimationReferenceAssetPtr animation, bool loop,
                                            int trackIndex, float timeScale, Action callBack,
                                            Action callBackStart) {
    // _currentAnimationState is left alone here: it follows the set requests, not what is queued
    // behind them. A failed queue step is logged by Queue and goes no further.
    Defer([animation = std::move(animation), loop, trackIndex, timeScale, callBack = std::move(callBack),
           callBackStart = std::move(callBackStart)](Spine::SkeletonAnimation& s) {
        Steps::Queue(*s.animationState(), animation, loop, trackIndex, timeScale, callBack, callBackStart,
                     s.name());
    });
}

void SpineAnimationController::SetTimeScaleCurrentAnim(int trackIndex, float timeScale) {
    // Applies to the entry that is current when the step runs, which may not be the one playing at
    // the call. An empty track is passed over.
    Defer([trackIndex, timeScale](Spine::SkeletonAnimation& s) {
        if (Spine::TrackEntryPtr entry = s.animationState()->GetCurrent(trackIndex))
            entry->SetTimeScale(timeScale);
    });
}

void SpineAnimationController::SetSkin(std::vector<std::string> nameSkins) {
    // An empty list is refused here so that the log line comes at the call and no routine is
    // started for it.
    if (!Steps::CheckNames(nameSkins, "SpineAnimationController: SetSkin")) return;
    Defer([nameSkins = std::move(nameSkins)](Spine::SkeletonAnimation& s) {
        Steps::ApplyMix(s, nameSkins, "SpineAnimationController: SetSkin");
    });
}

void SpineAnimationController::ChangeSkeletonDataAsset(Spine::SkeletonDataAssetPtr dataAsset,
                                                       std::vector<std::string> nameSkins) {
    if (!Steps::CheckNames(nameSkins, "SpineAnimationController: ChangeSkeletonDataAsset")) return;
    Ref<SpineAnimationController> self(this);
    // Rebuild starts the skeleton with one skin only, so the full mix follows as a second step.
    // For {"body", "hat"}, both in the new data, it starts with "body" and SetSkin then shows
    // both. If Rebuild fails, the skin is not touched either.
    Defer([self, dataAsset = std::move(dataAsset),
           nameSkins = std::move(nameSkins)](Spine::SkeletonAnimation& s) {
        if (!Steps::Rebuild(s, dataAsset, nameSkins, "SpineAnimationController: ChangeSkeletonDataAsset"))
            return;
        // SetSkin defers again and so waits for the rebuilt animation state before it applies the
        // mix.
        if (self) self->SetSkin(nameSkins);
    });
}

// ---- The fade ----

Routine SpineAnimationController::FadeOpacity(float value, float speed, Action callBack) {
    // Everything is tested anew each frame, because the object may be deactivated or the component
    // swapped between passes. Those exits skip callBack; only FadePass calls it. Unlike Defer, an
    // unbuilt skeleton ends the fade instead of being waited for.
    for (;;) {
        if (!gameObject()->activeInHierarchy() || !HaveSkeleton()) co_return;
        Spine::Skeleton* built = spineSkeleton->skeleton();
        if (!built) co_return;
        // Speed sets the share of the remaining distance covered per second, not a duration. With
        // speed 4 and a steady 0.025 s frame each pass covers a tenth of it, so a fade from 1 to 0
        // ends on the 29th pass, when the alpha falls to about 0.047.
        if (Steps::FadePass(*built, value, speed, Time::deltaTime(), callBack)) co_return;
        co_await NextFrame{};
    }
}

void SpineAnimationController::SetFadeOpacity(float value, float speed, Action callBack) {
    // A NaN fails both comparisons in FadePass, so the fade would never end and would write NaN to
    // the alpha each frame. An infinite speed gives NaN as well in a frame with delta 0.
    if (!std::isfinite(value) || !std::isfinite(speed)) {
        Debug::LogError("SpineAnimationController: SetFadeOpacity on '" + name() +
                        "' got a non-finite alpha or speed; nothing changes");
        return;
    }
    StartRoutine(FadeOpacity(value, speed, std::move(callBack)));
}

// ---- Immediate ----

void SpineAnimationController::ChangeSpineSkeleton(Spine::SkeletonAnimation* skeleton) {
    // Skeleton and renderer change together, so the renderer setters cannot act on the previous
    // skeleton's renderer. Passing null empties both.
    spineSkeleton = skeleton;
    _meshSkeleton = skeleton ? skeleton->GetComponent<Spine::MeshRenderer>() : nullptr;
}

// Switches the renderer alone; tracks and the recorded animation name stay as they are.
void SpineAnimationController::ActiveMeshSkeleton(bool value) {
    if (HaveMeshRenderer()) _meshSkeleton->SetEnabled(value);
}

void SpineAnimationController::SetOrderLayer(int value) {
    if (HaveMeshRenderer()) _meshSkeleton->SetSortingOrder(value);
}

void SpineAnimationController::SetSortingLayer(const std::string& value) {
    if (HaveMeshRenderer()) _meshSkeleton->SetSortingLayerName(value);
}

void SpineAnimationController::SetAnimationStateEvent(KeyedEventHandler handler) {
    if (!handler) return;
    // The listener is added to the state that exists now. There is no wait as in Defer, so with no
    // state the handler is not added, and one added here does not move to a component set later by
    // ChangeSpineSkeleton.
    if (Spine::AnimationState* state = State()) state->onEvent().AddListener(std::move(handler));
}

void SpineAnimationController::HandleAnimationStateEvent(Spine::TrackEntry*, const Spine::Event&) {}

// Forgets the name without stopping the animation, so the next SetAnimation with the same name
// plays it from the start.
void SpineAnimationController::ResetAnimationState() {
    _currentAnimationState.clear();
}

void SpineAnimationController::ClearTrack() {
    // Emptied before the state is tested, so the record is forgotten even when there are no tracks
    // to clear.
    _currentAnimationState.clear();
    Spine::AnimationState* state = State();
    if (!state) return;
    state->ClearTracks();
    // Clearing tracks leaves the skeleton in the last pose they gave it, so the pose is reset
    // separately.
    if (Spine::Skeleton* built = spineSkeleton->skeleton()) built->SetToSetupPose();
}

void SpineAnimationController::ClearTrack(int id) {
    Spine::AnimationState* state = State();
    if (!state) return;
    state->ClearTrack(id);
    // The reset covers the whole skeleton, including what the remaining tracks had posed; those
    // tracks pose it again when the state is next applied.
    if (Spine::Skeleton* built = spineSkeleton->skeleton()) built->SetToSetupPose();
}

void SpineAnimationController::ClearTrackAdd() {
    Spine::AnimationState* state = State();
    if (!state) return;
    Ref<Spine::SkeletonAnimation> skeleton = spineSkeleton;
    // The callback holds the component reference and looks up the skeleton after each cleared
    // track, so it does not rely on a pointer taken before the clearing began. With tracks 0 to 2
    // it clears 2, resets the pose, clears 1 and resets again.
    Steps::ClearUpperTracks(*state, [skeleton] {
        if (Spine::SkeletonAnimation* s = skeleton.get())
            if (Spine::Skeleton* built = s->skeleton()) built->SetToSetupPose();
    });
}

// ---- Queries ----

float SpineAnimationController::GetTimeDurationOfAnimation(const std::string& name) const {
    // Tested first so that a missing component is logged as such and not as a missing animation.
    // The result ignores time scales: a 2 second animation gives 2 even when it plays at double
    // speed.
    if (!HaveSkeleton()) return 0;
    return Steps::DurationOf(spineSkeleton.get(), name);
}

bool SpineAnimationController::HasAnimation(const std::string& name) const {
    if (!HaveSkeleton()) return false;
    // DataOf falls back to the asset, so this can answer before the skeleton is built. A missing
    // name is a normal answer here and is not logged, unlike in GetTimeDurationOfAnimation.
    Spine::SkeletonDataPtr data = Steps::DataOf(spineSkeleton.get());
    return data && data->FindAnimation(name) != nullptr;
}

bool SpineAnimationController::IsSameSkeletonDataAsset(
    const Spine::SkeletonDataAssetPtr& skeletonDataAsset) const {
    if (!HaveSkeleton()) return false;
    // A null argument gives false even when the component has no asset either.
    return skeletonDataAsset && spineSkeleton->skeletonDataAsset() == skeletonDataAsset;
}

// ---- Properties ----

float SpineAnimationController::TimeScaleMain() const {
    // This scale covers the whole component and multiplies with each entry's own: 2 here and 0.5
    // on the entry play at normal speed.
    return HaveSkeleton() ? spineSkeleton->timeScale() : 0.0f;
}
void SpineAnimationController::SetTimeScaleMain(float value) {
    if (HaveSkeleton()) spineSkeleton->SetTimeScale(value);
}

// Zero can mean a paused entry, an empty track 0 or no state at all.
float SpineAnimationController::TimeScaleCurrentAnim() const {
    Spine::AnimationState* state = State();
    Spine::TrackEntryPtr entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->timeScale() : 0.0f;
}
// Changes only the entry now current on track 0; the next animation played brings its own time
// scale.
void SpineAnimationController::SetTimeScaleCurrentAnim(float value) {
    Spine::AnimationState* state = State();
    if (Spine::TrackEntryPtr entry = state ? state->GetCurrent(0) : nullptr) entry->SetTimeScale(value);
}

float SpineAnimationController::Opacity() const {
    Spine::Skeleton* built = Built();
    return built ? built->color().a : 0.0f;
}
// Does not stop a running fade: FadePass reads the alpha from the skeleton, so its next pass goes
// on from the value set here.
void SpineAnimationController::SetOpacity(float value) {
    if (Spine::Skeleton* built = Built()) built->SetAlpha(value);
}

Vector2 SpineAnimationController::ScaleSkeleton() const {
    Spine::Skeleton* built = Built();
    return built ? Vector2{built->scaleX(), built->scaleY()} : Vector2{};
}
// The scale is written to the built skeleton and not remembered here, so a call before the
// skeleton is built has no later effect. The same holds for the single-axis setters.
void SpineAnimationController::SetScaleSkeleton(Vector2 value) {
    if (Spine::Skeleton* built = Built()) {
        built->SetScaleX(value.x);
        built->SetScaleY(value.y);
    }
}
float SpineAnimationController::ScaleSkeletonX() const {
    Spine::Skeleton* built = Built();
    return built ? built->scaleX() : 0.0f;
}
void SpineAnimationController::SetScaleSkeletonX(float value) {
    if (Spine::Skeleton* built = Built()) built->SetScaleX(value);
}
float SpineAnimationController::ScaleSkeletonY() const {
    Spine::Skeleton* built = Built();
    return built ? built->scaleY() : 0.0f;
}
void SpineAnimationController::SetScaleSkeletonY(float value) {
    if (Spine::Skeleton* built = Built()) built->SetScaleY(value);
}

::SpriteMaskInteraction SpineAnimationController::SpriteMaskInteraction() const {
    // The leading :: is needed because this method has the same name as the enum and hides it
    // inside the class.
    return HaveSkeleton() ? spineSkeleton->maskInteraction() : ::SpriteMaskInteraction::None;
}
void SpineAnimationController::SetSpriteMaskInteraction(::SpriteMaskInteraction value) {
    if (HaveSkeleton()) spineSkeleton->SetMaskInteraction(value);
}

// The ghost accessors depend on skeletonGhost alone and need no built skeleton. Without that
// component a read logs and gives false, zero or a default colour, which cannot be told from a
// real setting.
bool SpineAnimationController::GhostEnable() const {
    return HaveGhost() && skeletonGhost->ghostingEnabled();
}
void SpineAnimationController::SetGhostEnable(bool value) {
    if (HaveGhost()) skeletonGhost->SetGhostingEnabled(value);
}
float SpineAnimationController::GhostSpawnInterval() const {
    return HaveGhost() ? skeletonGhost->spawnInterval() : 0.0f;
}
void SpineAnimationController::SetGhostSpawnInterval(float value) {
    if (HaveGhost()) skeletonGhost->SetSpawnInterval(value);
}
int SpineAnimationController::GhostSpawnMaximum() const {
    return HaveGhost() ? skeletonGhost->maximumGhosts() : 0;
}
void SpineAnimationController::SetGhostSpawnMaximum(int value) {
    if (HaveGhost()) skeletonGhost->SetMaximumGhosts(value);
}
float SpineAnimationController::GhostFadeSpeed() const {
    return HaveGhost() ? skeletonGhost->fadeSpeed() : 0.0f;
}
void SpineAnimationController::SetGhostFadeSpeed(float value) {
    if (HaveGhost()) skeletonGhost->SetFadeSpeed(value);
}
Color32 SpineAnimationController::GhostColor() const {
    return HaveGhost() ? skeletonGhost->color() : Color32{};
}
// As with the other ghost setters, the value goes straight to the component; without one it is
// logged and dropped, not kept for later.
void SpineAnimationController::SetGhostColor(Color32 value) {
    if (HaveGhost()) skeletonGhost->SetColor(value);
}

}  // namespace LoomkitSample::GamePlay
