// Drives world skeletons for the game's animated pieces (the bomb booster plays its one-shot through
// SetAnimation). A call on a skeleton whose object is inactive is dropped; otherwise its step waits on the
// manager, testing once per frame (the call itself included), until the skeleton has its animation state,
// and then runs once with the values given at the call. A skeleton destroyed meanwhile never runs its step.
// Pending steps end when the manager's object is switched off or destroyed. Main thread only.
//
//   MixSkinManager::Instance()->SetAnimation(bomb, "animation", false, 1, [] { /* ended */ }, nullptr);
#pragma once

#include <functional>
#include <string>

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace LoomkitSample::GamePlay {

class MixSkinManager : public SingletonBehaviour<MixSkinManager> {
    ORCHARD_TYPE(MixSkinManager, "LoomkitSample.GamePlay.MixSkinManager")
public:
    using Action = std::function<void()>;

    /// Plays animation `name` on track 0 of a world skeleton, replacing what plays there, with `loop` and
    /// the entry's time scale `timeScale`. `callBackStart` (may be empty) runs when the entry starts;
    /// `callBack` (may be empty) at each completion: once for a one-shot, at every cycle's end when
    /// looping. A name the skeleton's data lacks logs "<name> is null" and calls neither.
    void SetAnimation(Spine::SkeletonAnimation* skeleton, const std::string& name, bool loop, float timeScale,
                      Action callBack, Action callBackStart);

    /// Whether the skeleton's data holds an animation of that name.
    static bool HasAnimation(Spine::SkeletonAnimation* skeleton, const std::string& name);
    /// The duration in seconds of the skeleton's animation `name`; a name its data lacks logs
    /// "<name> is null" and gives 0.
    static float GetTimeDurationOfAnimation(Spine::SkeletonAnimation* skeleton, const std::string& name);

private:
    using Step = std::function<void(Spine::SkeletonAnimation&)>;
    /// The deferred pattern: the active test, then WaitSkeleton on this manager.
    void Defer(Spine::SkeletonAnimation* skeleton, const char* call, Step step);
    /// Waits until the skeleton has its animation state, then runs the step once if it still exists.
    Routine WaitSkeleton(Ref<Spine::SkeletonAnimation> skeleton, Step step);
};

}  // namespace LoomkitSample::GamePlay
