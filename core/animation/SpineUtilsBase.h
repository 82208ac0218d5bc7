// What both skeleton helpers (the global SpineUtils and QuorrinUlts::SpineUtils) do: a component beside a
// world skeleton (SkeletonAnimation) or a UI skeleton (SkeletonGraphic) that defers every change until the
// skeleton is ready, lets a newer request of a kind replace a pending one, guards play requests with a
// protect key, and pauses and resumes the skeleton's updating. The two differ only in where their timed
// routines run (RoutineHost) and in one detail of the data swap.
//
//   const int key = utils->CheckAnimProtect();
//   utils->SetAnimProtect("open", false, 1, [utils, key] { utils->SetAnimNonProtect("idle", true, key); });
//
// Deferred steps wait, testing once per frame (the call itself included), until the object carries a
// skeleton component whose animation state exists, then run once with the values given at the call. Every
// step first checks that this component still exists: one destroyed meanwhile never acts, and its pending
// routines are stopped. An object with both kinds of skeleton: playing, keyed events, pausing, resuming,
// SkeletonComponent and the two names use the UI skeleton; the scales, SetTimeOfAnimation, the refresh
// steps and SetDataAsset use the world skeleton. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/SkeletonGraphic.h"

class SpineUtilsBase : public MonoBehaviour {
    ORCHARD_TYPE(SpineUtilsBase, "SpineUtilsBase")

public:
    using Callback = std::function<void()>;
    /// The protect key wraps to 0 once it has reached this value.
    static constexpr int ProtectWrap = 2147482648;

    /// Takes the world and the UI skeleton of this object when neither is set. When both are still missing
    /// it logs "Cannot get component", once until a skeleton is found again.
    void CheckComponent();
    /// The world skeleton (after CheckComponent); nullptr when none.
    Spine::SkeletonAnimation* WorldSkeleton();
    /// The UI skeleton (after CheckComponent); nullptr when none.
    Spine::SkeletonGraphic* CanvasSkeleton();
    /// Sets the skeletons to drive (as placed in a scene); nullptr leaves a kind unset.
    void SetSkeletons(Spine::SkeletonAnimation* world, Spine::SkeletonGraphic* canvas);
    /// The UI skeleton if present, else the world skeleton, else nullptr.
    Spine::SkeletonPlayer* SkeletonComponent();
    /// The name of the skeleton's current skin (empty while the skeleton is not built).
    std::string CurrentSkinName();
    /// The name of the animation playing on track 0 (empty when the track is empty).
    std::string CurrentAnimationName();

    /// The key the next protected play will set: the current key plus one, or 0 once the key has reached
    /// ProtectWrap.
    int CheckAnimProtect() const { return _checkAnimProtect >= ProtectWrap ? 0 : _checkAnimProtect + 1; }
    /// Raises the key as CheckAnimProtect gives it, then plays `nameAnim` on track 0 once the skeleton is
    /// ready, replacing a play still pending. On the new entry: `mixDuration` when it is 0 or more (a
    /// negative one keeps the data's default mix), the entry's time scale, `callBackStart` when it starts
    /// and `callBack` at each of its completions (either may be empty). A name the data lacks logs
    /// "<nameAnim> is null" and plays nothing.
    void SetAnimProtect(const std::string& nameAnim, bool loop = false, float timeScale = 1,
                        Callback callBack = nullptr, Callback callBackStart = nullptr,
                        float mixDuration = -1);
    /// Plays as SetAnimProtect does, without raising the key, but only when `checkAnimProtectWhenCallProtect`
    /// is the current key; otherwise nothing.
    void SetAnimNonProtect(const std::string& nameAnim, bool loop, int checkAnimProtectWhenCallProtect,
                           float timeScale = 1, Callback callBack = nullptr, Callback callBackStart = nullptr,
                           float mixDuration = -1);
    /// Raises the key only: every key read before no longer matches.
    void CancelAllAnimNonProtect() { _checkAnimProtect = CheckAnimProtect(); }

    /// Adds (`isAdd`) or removes a member function of `target` as a listener of the animation state's keyed
    /// events, once the skeleton is ready. Each call waits on its own; none replaces another.
    template <class T>
    void SetAnimationStateEvent(T* target, void (T::*handler)(Spine::TrackEntry*, const Spine::Event&),
                                bool isAdd) {
        SubscribeWhenReady([target, handler, isAdd](Spine::AnimationState& state) {
            if (isAdd)
                state.onEvent().AddListener(target, handler);
            else
                state.onEvent().RemoveListener(target, handler);
        });
    }

    /// Stops the skeleton's updating (UI: frozen too) once pausing is allowed, three frames after creation.
    /// Pause and resume share one pending slot: the later call wins.
    void PauseUpdate();
    /// Lets the skeleton update again in `updateMode` (UI: unfrozen) once pausing is allowed.
    void ResumeUpdate(Spine::UpdateMode updateMode = Spine::UpdateMode::FullUpdate);

    /// Once ready: moves the entry on track 0 (if any) to `playTime` seconds and applies it.
    void SetTimeOfAnimation(float playTime);
    /// Once ready: rebuilds the skeleton from `dataAsset`, its initial skin the first of `nameSkins` the new
    /// data holds (each name passed over logs "Name skin <name> is null" when `checkSkinNull`; none held:
    /// the last name), then shows the mix of every listed skin the new data holds (each missing one logs
    /// "Name skin <name> is null"). The global copy also marks a UI skeleton's material for a refresh. A
    /// null asset, an asset without skeleton data or an empty list logs an error and changes nothing.
    void SetDataAsset(Spine::SkeletonDataAssetPtr dataAsset, std::vector<std::string> nameSkins,
                      bool checkSkinNull = true);
    /// Once ready: shows one skin named after the first name that mixes the data's skins of every name in
    /// order (a name the data lacks logs "Name skin <name> is null"), slots in their setup pose. An empty
    /// list logs an error and changes nothing.
    void SetSkin(std::vector<std::string> nameSkins);

    /// The skeleton's horizontal scale now (0 while it is not built).
    float ScaleX();
    /// The skeleton's vertical scale now (0 while it is not built).
    float ScaleY();
    /// Sets the horizontal scale once ready; a later write before then replaces it.
    void SetScaleX(float value);
    /// Sets the vertical scale once ready; a later write before then replaces it.
    void SetScaleY(float value);

    /// Once ready: draws the current pose (a paused skeleton stays paused).
    void RefreshAnim();
    /// Once ready: draws the current pose; a paused skeleton runs two more frames and is paused again.
    void RefreshAnimAndBone();

    /// Whether pausing is allowed yet (three frames after creation).
    bool canPause() const { return _canPause; }
    /// Whether a pause is requested and not resumed.
    bool isPausedLogic() const { return _isPausedLogic; }

protected:
    /// Where the routines run; nullptr when there is none (the request is then dropped with a log line).
    virtual MonoBehaviour* RoutineHost() = 0;
    /// Whether a data swap marks a UI skeleton's material for refresh.
    virtual bool RefreshesMaterialOnDataSwap() const { return false; }

    /// Starts the routine that allows pausing three frames later.
    void Awake() override;
    /// Stops every routine still pending for this component.
    void OnDestroy() override;

private:
    using Step = std::function<void(SpineUtilsBase&)>;
    using StateAction = std::function<void(Spine::AnimationState&)>;

    /// The live component behind the handle, or nullptr once it is destroyed or waiting for its destroy.
    static SpineUtilsBase* Live(const Ref<SpineUtilsBase>& self);
    /// Stops the routine the handle holds and starts `routine` on the host in its place.
    void CheckRoutine(RoutineHandle& handle, Routine routine);
    /// Starts a routine that no later call replaces.
    void StartLoose(Routine routine);
    /// CheckRoutine with WaitSke(step).
    void Defer(RoutineHandle& handle, Step step);
    void SetAnimation(const std::string& nameAnim, bool loop, float timeScale, Callback callBack,
                      Callback callBackStart, float mixDuration);
    void SubscribeWhenReady(StateAction action);

    /// Whether the object has a skeleton component whose animation state exists (UI tested first).
    bool SkeletonReady();
    /// The world skeleton if present, else the UI skeleton (the scales, time, refresh and data steps).
    Spine::SkeletonPlayer* WorldFirst();
    /// Advances a skeleton component by zero time.
    static void UpdateByZero(Spine::SkeletonPlayer* player);
    void ApplyPause();
    void ApplyResume(Spine::UpdateMode mode);
    void Refresh(bool settleBones);
    void SwapData(const Spine::SkeletonDataAssetPtr& dataAsset, const std::vector<std::string>& nameSkins,
                  bool checkSkinNull);
    /// One skin named `name` holding every skin of `nameSkins` that `data` has, in order.
    static Spine::Skin MixSkins(const Spine::SkeletonData& data, const std::string& name,
                                const std::vector<std::string>& nameSkins);

    static Routine WaitSke(Ref<SpineUtilsBase> self, Step step);
    static Routine AllowPauseLater(Ref<SpineUtilsBase> self);
    static Routine PauseRoutine(Ref<SpineUtilsBase> self);
    static Routine ResumeRoutine(Ref<SpineUtilsBase> self, Spine::UpdateMode mode);
    static Routine SettleThenPause(Ref<SpineUtilsBase> self);

    Ref<Spine::SkeletonAnimation> _worldSkeleton;
    Ref<Spine::SkeletonGraphic> _canvasSkeleton;
    int _checkAnimProtect = 0;
    RoutineHandle waitAnimation;
    RoutineHandle waitPausing;
    RoutineHandle waitSetTime, waitSetDataAsset, waitUpdateAnim, waitSetskin, waitSetScaleX, waitSetScaleY;
    std::vector<RoutineHandle> _looseRoutines;  // the pausing allowance and keyed-event subscriptions
    bool _canPause = false;
    bool _isPausedLogic = false;
    bool _reportedMissing = false;
};
