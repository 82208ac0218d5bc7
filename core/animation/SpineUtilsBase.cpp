/*
 * Drives the world or UI skeleton found on the same object: playing, pausing, refreshing, scaling,
 * reskinning and swapping its data. Most requests become a step that Defer puts into a routine
 * slot; WaitSke polls every frame until the animation state exists and then runs it. A new request
 * in a slot stops the one still waiting there, so the latest wins, while different slots do not
 * disturb each other. Pausing waits for _canPause instead, which the routine started in Awake
 * sets. Routines hold a Ref to the component and look it up again through Live after a wait.
 */
#include "core/animation/SpineUtilsBase.h"

#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

void LogMissingSkin(const std::string& name) {
    Debug::LogError("Name skin " + name + " is null");
}

}  // namespace

// ---- the skeleton components ------------------------------------------------------------------------------

void SpineUtilsBase::CheckComponent() {
    // One skeleton of either kind is enough to skip the search; the object is searched again only
    // when both references are empty.
    if (_worldSkeleton || _canvasSkeleton) return;
    if (GameObject* go = gameObject()) {
        _worldSkeleton = go->GetComponent<Spine::SkeletonAnimation>();
        _canvasSkeleton = go->GetComponent<Spine::SkeletonGraphic>();
    }
    if (_worldSkeleton || _canvasSkeleton) {
        _reportedMissing = false;
        return;
    }
    // A wait tests this every frame: say it once, and again only after a skeleton was found and lost.
    if (_reportedMissing) return;
    _reportedMissing = true;
    Debug::LogError("Cannot get component");
}

Spine::SkeletonAnimation* SpineUtilsBase::WorldSkeleton() {
    CheckComponent();
    return _worldSkeleton.get();
}

Spine::SkeletonGraphic* SpineUtilsBase::CanvasSkeleton() {
    CheckComponent();
    return _canvasSkeleton.get();
}

void SpineUtilsBase::SetSkeletons(Spine::SkeletonAnimation* world, Spine::SkeletonGraphic* canvas) {
    _worldSkeleton = world;
    _canvasSkeleton = canvas;
}

// Prefers the UI skeleton, WorldFirst the world one. On an object with both, playing and SetSkin
// act on the UI skeleton, while scale, track time and data swaps act on the world one.
Spine::SkeletonPlayer* SpineUtilsBase::SkeletonComponent() {
    CheckComponent();
    if (Spine::SkeletonGraphic* canvas = _canvasSkeleton.get()) return canvas;
    if (Spine::SkeletonAnimation* world = _worldSkeleton.get()) return world;
    return nullptr;
}

Spine::SkeletonPlayer* SpineUtilsBase::WorldFirst() {
    CheckComponent();
    if (Spine::SkeletonAnimation* world = _worldSkeleton.get()) return world;
    if (Spine::SkeletonGraphic* canvas = _canvasSkeleton.get()) return canvas;
    return nullptr;
}

std::string SpineUtilsBase::CurrentSkinName() {
    Spine::SkeletonPlayer* player = SkeletonComponent();
    return player && player->skeleton() ? player->skeleton()->skinName() : std::string();
}

std::string SpineUtilsBase::CurrentAnimationName() {
    Spine::SkeletonPlayer* player = SkeletonComponent();
    if (!player || !player->animationState()) return {};
    // Track 0 is the track SetAnimation plays on.
    Spine::TrackEntryPtr entry = player->animationState()->GetCurrent(0);
    return entry && entry->animation() ? entry->animation()->name : std::string();
}

bool SpineUtilsBase::SkeletonReady() {
    Spine::SkeletonPlayer* player = SkeletonComponent();
    return player && player->animationState();
}

// A null player fails both casts and nothing happens. The zero step applies changes without moving
// the animation forward.
void SpineUtilsBase::UpdateByZero(Spine::SkeletonPlayer* player) {
    if (auto* world = dynamic_cast<Spine::SkeletonAnimation*>(player))
        world->Update(0.0f);
    else if (auto* canvas = dynamic_cast<Spine::SkeletonGraphic*>(player))
        canvas->Update(0.0f);
}

// ---- routines ---------------------------------------------------------------------------------------------

SpineUtilsBase* SpineUtilsBase::Live(const Ref<SpineUtilsBase>& self) {
    SpineUtilsBase* s = self.get();
    // A component already marked for destruction counts as gone, even though the Ref still yields
    // it.
    return s && !s->IsPendingDestroy() ? s : nullptr;
}

void SpineUtilsBase::CheckRoutine(RoutineHandle& handle, Routine routine) {
    // Stopped before the host is known, so a request dropped below still cancels the one it was
    // meant to replace.
    handle.Stop();
    MonoBehaviour* host = RoutineHost();
    if (!host) {
        Debug::LogError(std::string(TypeName()) + ": no host for its routines; the request was dropped");
        return;
    }
    handle = host->StartRoutine(std::move(routine));
}

void SpineUtilsBase::StartLoose(Routine routine) {
    // Finished handles are cleared out at each start, which keeps the list from growing with every
    // call.
    std::erase_if(_looseRoutines, [](const RoutineHandle& h) { return !h.IsRunning(); });
    MonoBehaviour* host = RoutineHost();
    if (!host) {
        Debug::LogError(std::string(TypeName()) + ": no host for its routines; the request was dropped");
        return;
    }
    RoutineHandle handle = host->StartRoutine(std::move(routine));
    // A routine that has already ended has nothing left to stop, so only running ones are kept for
    // OnDestroy.
    if (handle.IsRunning()) _looseRoutines.push_back(handle);
}

void SpineUtilsBase::Defer(RoutineHandle& handle, Step step) {
    CheckRoutine(handle, WaitSke(Ref<SpineUtilsBase>(this), std::move(step)));
}

// Both parameters are taken by value so that they live in the coroutine's frame across the waits.
// If the skeleton is ready on the first pass, the step runs without waiting a frame.
Routine SpineUtilsBase::WaitSke(Ref<SpineUtilsBase> self, Step step) {
    for (;;) {
        // Fetched anew on each pass, because the component can be destroyed during the wait below.
        SpineUtilsBase* s = Live(self);
        if (!s) co_return;  // the component went while waiting: the step never runs
        if (s->SkeletonReady()) break;
        co_await NextFrame{};
    }
    if (SpineUtilsBase* s = Live(self)) step(*s);
}

void SpineUtilsBase::Awake() {
    // Started loose rather than in a slot, so no later request can cancel it; the pause and resume
    // routines depend on the flag it sets.
    StartLoose(AllowPauseLater(Ref<SpineUtilsBase>(this)));
}

void SpineUtilsBase::OnDestroy() {
    // The routines may run on a host that outlives this component, so they are stopped here
    // explicitly.
    for (RoutineHandle* handle : {&waitAnimation, &waitPausing, &waitSetTime, &waitSetDataAsset,
                                  &waitUpdateAnim, &waitSetskin, &waitSetScaleX, &waitSetScaleY})
        handle->Stop();
    for (RoutineHandle& handle : _looseRoutines)
        handle.Stop();
    _looseRoutines.clear();
}

Routine SpineUtilsBase::AllowPauseLater(Ref<SpineUtilsBase> self) {
    // A pause or resume asked for during these three frames is not lost: its routine keeps polling
    // and is applied once the flag is set.
    co_await WaitFrames(3);
    if (SpineUtilsBase* s = Live(self)) s->_canPause = true;
}

// ---- playing ----------------------------------------------------------------------------------------------

void SpineUtilsBase::SetAnimProtect(const std::string& nameAnim, bool loop, float timeScale,
                                    Callback callBack, Callback callBackStart, float mixDuration) {
    // SetAnimNonProtect compares its caller's number with this field, so it is stored before the
    // play is requested.
    _checkAnimProtect = CheckAnimProtect();
    SetAnimation(nameAnim, loop, timeScale, std::move(callBack), std::move(callBackStart), mixDuration);
}

void SpineUtilsBase::SetAnimNonProtect(const std::string& nameAnim, bool loop,
                                       int checkAnimProtectWhenCallProtect, float timeScale,
                                       Callback callBack, Callback callBackStart, float mixDuration) {
    // With 3 stored, a call passing 2 ends here silently: no log, no callback, and a play still
    // waiting in the slot stays there.
    if (checkAnimProtectWhenCallProtect != _checkAnimProtect) return;
    SetAnimation(nameAnim, loop, timeScale, std::move(callBack), std::move(callBackStart), mixDuration);
}

void SpineUtilsBase::SetAnimation(const std::string& nameAnim, bool loop, float timeScale, Callback callBack,
                                  Callback callBackStart, float mixDuration) {
    // Everything is captured by value, since the step may run frames later. Protected and
    // non-protected plays share this slot, so a newer call replaces a play that is still waiting,
    // and the callbacks of the replaced play never run.
    Defer(waitAnimation, [nameAnim, loop, timeScale, callBack = std::move(callBack),
                          callBackStart = std::move(callBackStart), mixDuration](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.SkeletonComponent();
        if (!player || !player->animationState()) return;
        // A name the skeleton lacks leaves the current animation playing, and neither callback is
        // attached.
        if (!player->HasAnimation(nameAnim)) {
            Debug::LogError(nameAnim + " is null");
            return;
        }
        Spine::TrackEntryPtr entry = player->animationState()->SetAnimation(0, nameAnim, loop);
        if (!entry) return;
        // A negative duration, such as the -1 SpineSequence passes, keeps the entry's own mix; 0
        // is applied as given.
        if (mixDuration >= 0) entry->SetMixDuration(mixDuration);
        entry->SetTimeScale(timeScale);
        if (callBackStart)
            entry->onStart().AddListener([callBackStart](Spine::TrackEntry*) { callBackStart(); });
        // Spine raises complete at the end of every loop, so with `loop` set this callback runs
        // once per cycle.
        if (callBack) entry->onComplete().AddListener([callBack](Spine::TrackEntry*) { callBack(); });
    });
}

void SpineUtilsBase::SubscribeWhenReady(StateAction action) {
    // Loose, so that several subscriptions can wait side by side; in a slot, each new one would
    // cancel the one before.
    StartLoose(WaitSke(Ref<SpineUtilsBase>(this), [action = std::move(action)](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.SkeletonComponent();
        if (player && player->animationState()) action(*player->animationState());
    }));
}

// ---- pausing ----------------------------------------------------------------------------------------------

void SpineUtilsBase::PauseUpdate() {
    // The flag changes at once although the skeleton may stop later. Refresh reads the flag, so it
    // respects a pause whose routine is still waiting.
    _isPausedLogic = true;
    CheckRoutine(waitPausing, PauseRoutine(Ref<SpineUtilsBase>(this)));
}

void SpineUtilsBase::ResumeUpdate(Spine::UpdateMode updateMode) {
    _isPausedLogic = false;
    // Uses the same slot as PauseUpdate: whichever of the two is called last cancels the other's
    // waiting routine.
    CheckRoutine(waitPausing, ResumeRoutine(Ref<SpineUtilsBase>(this), updateMode));
}

Routine SpineUtilsBase::PauseRoutine(Ref<SpineUtilsBase> self) {
    for (;;) {
        SpineUtilsBase* s = Live(self);
        if (!s) co_return;
        if (s->_canPause) break;
        co_await NextFrame{};
    }
    if (SpineUtilsBase* s = Live(self)) s->ApplyPause();
}

Routine SpineUtilsBase::ResumeRoutine(Ref<SpineUtilsBase> self, Spine::UpdateMode mode) {
    for (;;) {
        SpineUtilsBase* s = Live(self);
        if (!s) co_return;
        if (s->_canPause) break;
        co_await NextFrame{};
    }
    if (SpineUtilsBase* s = Live(self)) s->ApplyResume(mode);
}

void SpineUtilsBase::ApplyPause() {
    if (Spine::SkeletonGraphic* canvas = CanvasSkeleton()) {
        // A UI skeleton is frozen as well as set to update nothing; a world skeleton has only its
        // update mode changed.
        canvas->SetFreeze(true);
        canvas->SetUpdateMode(Spine::UpdateMode::Nothing);
    } else if (Spine::SkeletonAnimation* world = WorldSkeleton()) {
        world->SetUpdateMode(Spine::UpdateMode::Nothing);
    }
}

void SpineUtilsBase::ApplyResume(Spine::UpdateMode mode) {
    if (Spine::SkeletonGraphic* canvas = CanvasSkeleton()) {
        // Undoes ApplyPause in reverse order, so the mode is back in place before the freeze is
        // lifted.
        canvas->SetUpdateMode(mode);
        canvas->SetFreeze(false);
    } else if (Spine::SkeletonAnimation* world = WorldSkeleton()) {
        world->SetUpdateMode(mode);
    }
}

// ---- refreshing -------------------------------------------------------------------------------------------

void SpineUtilsBase::RefreshAnim() {
    Defer(waitUpdateAnim, [](SpineUtilsBase& s) { s.Refresh(false); });
}

void SpineUtilsBase::RefreshAnimAndBone() {
    Defer(waitUpdateAnim, [](SpineUtilsBase& s) { s.Refresh(true); });
}

void SpineUtilsBase::Refresh(bool settleBones) {
    // Remembered first, because ResumeUpdate clears the flag.
    const bool wasPaused = _isPausedLogic;
    if (wasPaused) ResumeUpdate(Spine::UpdateMode::FullUpdate);
    Spine::SkeletonPlayer* player = WorldFirst();
    if (auto* world = dynamic_cast<Spine::SkeletonAnimation*>(player)) {
        // Update by 0 seconds followed by LateUpdate runs one whole frame step by hand, with the
        // animation staying at its current time.
        world->Update(0.0f);
        world->LateUpdate();
    } else if (auto* canvas = dynamic_cast<Spine::SkeletonGraphic*>(player)) {
        canvas->Update(0.0f);
        canvas->LateUpdate();
    }
    if (!wasPaused) return;
    // Both branches pause again through the pausing slot, so a PauseUpdate or ResumeUpdate called
    // afterwards replaces the pending pause.
    if (settleBones) {
        CheckRoutine(waitPausing, SettleThenPause(Ref<SpineUtilsBase>(this)));
    } else {
        _isPausedLogic = true;
        CheckRoutine(waitPausing, PauseRoutine(Ref<SpineUtilsBase>(this)));
    }
}

Routine SpineUtilsBase::SettleThenPause(Ref<SpineUtilsBase> self) {
    // The flag stays false during these two frames. A refresh in between therefore sees a running
    // skeleton and leaves the pausing slot alone, and this routine still restores the pause.
    co_await WaitFrames(2);
    SpineUtilsBase* s = Live(self);
    if (!s) co_return;
    s->_isPausedLogic = true;
    co_await PauseRoutine(self);  // nested, so the pausing slot still holds it
}

// ---- time, scale, skins, data -----------------------------------------------------------------------------

void SpineUtilsBase::SetTimeOfAnimation(float playTime) {
    Defer(waitSetTime, [playTime](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.WorldFirst();
        if (!player || !player->animationState()) return;
        // The shared pointer keeps the state alive until Update returns, whatever the player does
        // with its own meanwhile.
        std::shared_ptr<Spine::AnimationState> keep = player->animationState()->shared_from_this();
        if (Spine::TrackEntryPtr entry = keep->GetCurrent(0)) entry->SetTrackTime(playTime);
        // This updates the animation state alone; the pose is not applied to the skeleton here.
        keep->Update(0);
    });
}

float SpineUtilsBase::ScaleX() {
    Spine::SkeletonPlayer* player = WorldFirst();
    // A result of 0 also stands for a missing skeleton. The value is read at once while SetScaleX
    // may still be waiting, so a read straight after a set can return the old scale.
    return player && player->skeleton() ? player->skeleton()->scaleX() : 0.0f;
}

float SpineUtilsBase::ScaleY() {
    Spine::SkeletonPlayer* player = WorldFirst();
    return player && player->skeleton() ? player->skeleton()->scaleY() : 0.0f;
}

void SpineUtilsBase::SetScaleX(float value) {
    // Each axis has its own slot, so setting X and then Y keeps both. Two waiting calls for X, say
    // 1 and then -1, leave only -1.
    Defer(waitSetScaleX, [value](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.WorldFirst();
        if (player && player->skeleton()) player->skeleton()->SetScaleX(value);
    });
}

void SpineUtilsBase::SetScaleY(float value) {
    Defer(waitSetScaleY, [value](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.WorldFirst();
        if (player && player->skeleton()) player->skeleton()->SetScaleY(value);
    });
}

Spine::Skin SpineUtilsBase::MixSkins(const Spine::SkeletonData& data, const std::string& name,
                                     const std::vector<std::string>& nameSkins) {
    // Skins are merged in list order, and in Spine an attachment added later replaces an earlier
    // one of the same slot and name. For {"wood", "gold_lock"} the lock is laid over the wood.
    // Unknown names are logged and skipped, so the mix can end up empty.
    Spine::Skin mix(name);
    for (const std::string& skinName : nameSkins) {
        if (const Spine::Skin* skin = data.FindSkin(skinName))
            mix.AddSkin(*skin);
        else
            LogMissingSkin(skinName);
    }
    return mix;
}

void SpineUtilsBase::SetSkin(std::vector<std::string> nameSkins) {
    // Refused before Defer, so an empty list does not cancel a skin change that is still waiting;
    // the step can then rely on front().
    if (nameSkins.empty()) {
        Debug::LogError(std::string(TypeName()) + ": SetSkin needs at least one skin name; nothing changes");
        return;
    }
    Defer(waitSetskin, [nameSkins = std::move(nameSkins)](SpineUtilsBase& s) {
        Spine::SkeletonPlayer* player = s.SkeletonComponent();
        Spine::Skeleton* skeleton = player ? player->skeleton() : nullptr;
        if (!skeleton) return;
        const Spine::SkeletonDataPtr data = skeleton->data();
        skeleton->SetSkin(MixSkins(*data, nameSkins.front(), nameSkins));
        // A new skin alone can leave slots showing attachments of the old one. The setup pose
        // picks them from the new skin, and the zero step then puts the current animation back on
        // top.
        skeleton->SetSlotsToSetupPose();
        UpdateByZero(player);
    });
}

void SpineUtilsBase::SetDataAsset(Spine::SkeletonDataAssetPtr dataAsset, std::vector<std::string> nameSkins,
                                  bool checkSkinNull) {
    if (!dataAsset) {
        Debug::LogError(std::string(TypeName()) + ": SetDataAsset needs a data asset; nothing changes");
        return;
    }
    // Like the asset check, this comes before Defer and leaves a waiting swap untouched. SwapData
    // relies on it when it calls nameSkins.back().
    if (nameSkins.empty()) {
        Debug::LogError(std::string(TypeName()) +
                        ": SetDataAsset needs at least one skin name; nothing changes");
        return;
    }
    Defer(waitSetDataAsset,
          [dataAsset = std::move(dataAsset), nameSkins = std::move(nameSkins),
           checkSkinNull](SpineUtilsBase& s) { s.SwapData(dataAsset, nameSkins, checkSkinNull); });
}

void SpineUtilsBase::SwapData(const Spine::SkeletonDataAssetPtr& dataAsset,
                              const std::vector<std::string>& nameSkins, bool checkSkinNull) {
    Spine::SkeletonPlayer* player = WorldFirst();
    if (!player) return;
    const Spine::SkeletonDataPtr data = dataAsset->GetSkeletonData();  // a bad file logs and gives empty data
    // Checked before the player is touched, so a failed load leaves the old skeleton fully in
    // place.
    if (!data || data->empty()) {
        Debug::LogError(std::string(TypeName()) + ": the data asset '" + dataAsset->name() +
                        "' holds no skeleton; the skeleton stays as it was");
        return;
    }

    // The initial skin: the first listed name the new data holds, else the last name.
    std::string initial;
    bool found = false;
    for (const std::string& name : nameSkins) {
        // For {"gold", "wood"} and data holding only "wood", "gold" is logged if checkSkinNull is
        // set and "wood" becomes the initial skin.
        if (data->FindSkin(name)) {
            initial = name;
            found = true;
            break;
        }
        // The flag covers only names tried before the first match; MixSkins below logs each
        // missing name regardless of it.
        if (checkSkinNull) LogMissingSkin(name);
    }
    // With no match, the last name is still handed to the player and also names the mix, which is
    // then empty.
    if (!found) initial = nameSkins.back();
    // Has to be set before Initialize, which reads the initial skin name.
    player->SetInitialSkinName(initial);

    auto* canvas = dynamic_cast<Spine::SkeletonGraphic*>(player);
    if (canvas)
        canvas->Clear();
    else
        player->ClearState();
    player->SetSkeletonDataAsset(dataAsset);
    // Passing true forces a rebuild of a player that is already initialised, so the skeleton
    // pointer is fetched only afterwards.
    player->Initialize(true);
    // The global SpineUtils returns true here; the check on canvas limits the refresh to UI
    // skeletons.
    if (canvas && RefreshesMaterialOnDataSwap()) canvas->SetMaterialDirty();

    Spine::Skeleton* skeleton = player->skeleton();
    if (!skeleton) return;
    // Initialize was given a single skin name, so the mix of all the listed skins is put in its
    // place here.
    skeleton->SetSkin(MixSkins(*data, initial, nameSkins));
    skeleton->SetSlotsToSetupPose();
    UpdateByZero(player);
}
