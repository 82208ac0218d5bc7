// The steps MixSkinManager and SpineAnimationController share: playing, counted loops, queueing, the skin
// mix, the rebuild from another data asset and one pass of an opacity fade. Each works on a built skeleton
// component (world or UI); the callers do the waiting. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"

namespace LoomkitSample::GamePlay::SkeletonSteps {

using Action = std::function<void()>;

/// Logs "<name> is null", the line for an animation the data lacks.
void LogMissingAnimation(const std::string& name);
/// Logs "Name skin <name> is null", the line for a skin the data lacks.
void LogMissingSkin(const std::string& name);

/// The skeleton data a component uses: its built skeleton's, else its asset's (read on first use); nullptr
/// for neither.
template <class S>
Spine::SkeletonDataPtr DataOf(const S* skeleton) {
    if (!skeleton) return nullptr;
    if (Spine::Skeleton* built = skeleton->skeleton()) return built->data();
    if (const Spine::SkeletonDataAssetPtr& asset = skeleton->skeletonDataAsset())
        return asset->GetSkeletonData();
    return nullptr;
}

/// The duration of the component's animation `name`; one it lacks logs "<name> is null" and gives 0.
template <class S>
float DurationOf(const S* skeleton, const std::string& name) {
    Spine::SkeletonDataPtr data = DataOf(skeleton);
    std::shared_ptr<const Spine::Animation> animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) {
        LogMissingAnimation(name);
        return 0;
    }
    return animation->duration;
}

/// Plays `name` on track 0 of a built state, replacing what plays there, with `loop`, the entry's time scale
/// and (when `mixDuration` is 0 or more) its mix duration. The callbacks (either may be empty) hear the
/// entry's start and each of its completions. A name the data lacks logs and gives nullptr.
Spine::TrackEntryPtr Play(Spine::AnimationState& state, const std::string& name, bool loop, float timeScale,
                          float mixDuration, const Action& callBack, const Action& callBackStart);

/// Loops `name` on track 0 until something replaces it; `callBackStart` at its first start, `callBack` once,
/// at the `loopCount`-th completion (the first when `loopCount` is 1 or less). A missing name logs.
Spine::TrackEntryPtr PlayCounted(Spine::AnimationState& state, const std::string& name, int loopCount,
                                 float timeScale, const Action& callBack, const Action& callBackStart);

/// Queues the referenced animation on a track behind its current entry (delay 0), with `loop`, the time
/// scale and the callbacks as Play. A missing reference or one that resolves to nothing logs and queues
/// nothing. `owner` names the skeleton in the log.
Spine::TrackEntryPtr Queue(Spine::AnimationState& state, const Spine::AnimationReferenceAssetPtr& reference,
                           bool loop, int trackIndex, float timeScale, const Action& callBack,
                           const Action& callBackStart, const std::string& owner);

/// Clears the tracks from the highest index down to 1, calling `afterEach` (may be empty) after each.
void ClearUpperTracks(Spine::AnimationState& state, const std::function<void()>& afterEach);

/// The mix of the named skins of `data`: a skin named after the first name with the content of each named
/// skin the data holds, in list order (a later skin wins a shared key); each name it lacks logs
/// "Name skin <name> is null". The list must not be empty.
Spine::Skin MixOf(const Spine::SkeletonData& data, const std::vector<std::string>& nameSkins);

/// Shows the mix of the named skins on a built component in its setup pose, in this frame. Gives false (and
/// logs, naming `caller`) when the component is not built or the list is empty.
template <class S>
bool ApplyMix(S& skeleton, const std::vector<std::string>& nameSkins, const char* caller);

/// Whether the list holds a name; logs that nothing changes when it is empty.
bool CheckNames(const std::vector<std::string>& nameSkins, const char* caller);

/// Rebuilds a component from another data asset: a missing asset or one without skeleton data logs and
/// changes nothing (false). Otherwise the world component's state is cleared (the UI component cleared
/// whole), the initial skin becomes the first of the names the new data holds (its default skin when none;
/// a first name it lacks logs "Name skin <name> is null") and the component is built again from the new
/// asset. The list must not be empty.
template <class S>
bool Rebuild(S& skeleton, const Spine::SkeletonDataAssetPtr& asset, const std::vector<std::string>& nameSkins,
             const char* caller);

/// One frame of an opacity fade toward `value`: gives true when the fade is over (the alpha was there
/// already, or came within 0.05 and was snapped to it), calling `callBack` (may be empty) then; else moves
/// the alpha by (value - alpha) x clamp(speed x delta, 0, 1) and gives false.
bool FadePass(Spine::Skeleton& skeleton, float value, float speed, float delta, const Action& callBack);

}  // namespace LoomkitSample::GamePlay::SkeletonSteps
