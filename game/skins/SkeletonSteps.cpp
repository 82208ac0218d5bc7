/*
 * Checks a request against the skeleton data, then carries it out on an animation state or
 * component that the caller already holds. Play and PlayCounted replace track 0 while Queue
 * appends to a track, and all three return the entry, or nullptr as the sign of failure. ApplyMix
 * shows a skin put together by MixOf; Rebuild swaps the data asset but starts with a single skin,
 * so a caller wanting the whole mix applies it afterwards. No state is held here between calls:
 * PlayCounted's counter lives in its entry's listeners, and a fade advances only when FadePass is
 * called again.
 */
#include "game/skins/SkeletonSteps.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace LoomkitSample::GamePlay::SkeletonSteps {

void LogMissingAnimation(const std::string& name) {
    Debug::LogError(FormatText("{0} is null", {name}));
}

void LogMissingSkin(const std::string& name) {
    Debug::LogError(FormatText("Name skin {0} is null", {name}));
}

namespace {

// Copies each callback into its listener, so the caller's Action may go out of scope. An empty
// Action gets no listener, because calling an empty std::function throws. On a looping entry
// callBack runs at the end of every loop, not once.
void HookCallbacks(const Spine::TrackEntryPtr& entry, const Action& callBack, const Action& callBackStart) {
    if (callBackStart) entry->onStart().AddListener([callBackStart](Spine::TrackEntry*) { callBackStart(); });
    if (callBack) entry->onComplete().AddListener([callBack](Spine::TrackEntry*) { callBack(); });
}

}  // namespace

Spine::TrackEntryPtr Play(Spine::AnimationState& state, const std::string& name, bool loop, float timeScale,
                          float mixDuration, const Action& callBack, const Action& callBackStart) {
    // The lookup comes before SetAnimation, so a name the data lacks leaves track 0 playing what
    // it had.
    if (!state.data() || !state.data()->FindAnimation(name)) {
        LogMissingAnimation(name);
        return nullptr;
    }
    Spine::TrackEntryPtr entry = state.SetAnimation(0, name, loop);
    if (!entry) return nullptr;
    entry->SetTimeScale(timeScale);
    // Zero is a real setting (no blend), so only a negative value means "keep the mix the state
    // chose"; SetAnimation passes -1 for that.
    if (mixDuration >= 0) entry->SetMixDuration(mixDuration);
    HookCallbacks(entry, callBack, callBackStart);
    return entry;
}

Spine::TrackEntryPtr PlayCounted(Spine::AnimationState& state, const std::string& name, int loopCount,
                                 float timeScale, const Action& callBack, const Action& callBackStart) {
    if (!state.data() || !state.data()->FindAnimation(name)) {
        LogMissingAnimation(name);
        return nullptr;
    }
    Spine::TrackEntryPtr entry = state.SetAnimation(0, name, true);
    if (!entry) return nullptr;
    entry->SetTimeScale(timeScale);
    // Both listeners need the same count after this function has returned, hence the shared
    // pointer.
    auto completions = std::make_shared<int>(0);
    if (callBackStart)
        entry->onStart().AddListener([completions, callBackStart](Spine::TrackEntry*) {
            if (*completions == 0) callBackStart();
        });
    // The loop goes on until something replaces it; its caller hears once that the count is reached.
    const int target = std::max(loopCount, 1);
    // With loopCount 3 the completions count 1, 2, 3 and callBack runs at 3; later loops return at
    // the first test, so the count stops at the target. A loopCount of 0 or -2 gives target 1. The
    // count is raised before callBack runs, so the callback already finds it at the target.
    entry->onComplete().AddListener([completions, target, callBack](Spine::TrackEntry*) {
        if (*completions >= target) return;
        if (++*completions == target && callBack) callBack();
    });
    return entry;
}

Spine::TrackEntryPtr Queue(Spine::AnimationState& state, const Spine::AnimationReferenceAssetPtr& reference,
                           bool loop, int trackIndex, float timeScale, const Action& callBack,
                           const Action& callBackStart, const std::string& owner) {
    if (!reference) {
        Debug::LogError("Skeleton: AddAnimation on '" + owner + "' got no animation reference");
        return nullptr;
    }
    std::shared_ptr<const Spine::Animation> animation = reference->GetAnimation();  // logs what it lacks
    if (!animation) return nullptr;
    Spine::TrackEntryPtr entry = state.AddAnimation(trackIndex, animation, loop, 0);
    if (!entry) return nullptr;
    entry->SetTimeScale(timeScale);
    HookCallbacks(entry, callBack, callBackStart);
    return entry;
}

// With four tracks this clears 3, 2, 1 and keeps track 0; with one track or none the loop does not
// run.
void ClearUpperTracks(Spine::AnimationState& state, const std::function<void()>& afterEach) {
    for (int id = state.trackCount() - 1; id >= 1; --id) {
        state.ClearTrack(id);
        if (afterEach) afterEach();
    }
}

Spine::Skin MixOf(const Spine::SkeletonData& data, const std::vector<std::string>& nameSkins) {
    // The mix takes the first name even if the data lacks that skin. An empty list gives an empty
    // skin instead of reading past the end.
    Spine::Skin mixed(nameSkins.empty() ? std::string() : nameSkins[0]);
    for (const std::string& name : nameSkins) {
        if (const Spine::Skin* skin = data.FindSkin(name))
            mixed.AddSkin(*skin);
        else
            LogMissingSkin(name);
    }
    return mixed;
}

bool CheckNames(const std::vector<std::string>& nameSkins, const char* caller) {
    if (!nameSkins.empty()) return true;
    Debug::LogError(std::string(caller) + " got no skin names; nothing changes");
    return false;
}

template <class S>
bool ApplyMix(S& skeleton, const std::vector<std::string>& nameSkins, const char* caller) {
    Spine::Skeleton* built = skeleton.skeleton();
    if (!built) {
        Debug::LogError(std::string(caller) + ": the skeleton of '" + skeleton.name() + "' is not built");
        return false;
    }
    if (!CheckNames(nameSkins, caller)) return false;
    built->SetSkin(MixOf(*built->data(), nameSkins));
    // Setting a skin alone does not bring every slot to the new skin's setup attachment, so the
    // slots are reset after it. Bones are left as they are, and the zero delta below moves no
    // animation time.
    built->SetSlotsToSetupPose();
    skeleton.Update(0.0f);  // what the mix changes shows in this frame
    return true;
}

template <class S>
bool Rebuild(S& skeleton, const Spine::SkeletonDataAssetPtr& asset, const std::vector<std::string>& nameSkins,
             const char* caller) {
    if (!CheckNames(nameSkins, caller)) return false;
    if (!asset) {
        Debug::LogError(std::string(caller) + " on '" + skeleton.name() +
                        "' got no skeleton data asset; the skeleton stays as it was");
        return false;
    }
    // The asset logs a missing or malformed file itself, and then holds nothing to build from.
    Spine::SkeletonDataPtr data = asset->GetSkeletonData();
    if (!data || data->empty()) {
        Debug::LogError(std::string(caller) + ": the skeleton data asset '" + asset->name() +
                        "' holds no skeleton; '" + skeleton.name() + "' stays as it was");
        return false;
    }
    // The new data decides which skin the rebuilt skeleton starts with.
    std::string initial;
    // Given {"A", "B"} and data that holds only "B", the skeleton starts with "B" and "A" is
    // logged. Only the first name is reported here; MixOf reports the missing ones when the mix is
    // applied.
    for (const std::string& name : nameSkins)
        if (data->FindSkin(name)) {
            initial = name;
            break;
        }
    if (!data->FindSkin(nameSkins[0])) LogMissingSkin(nameSkins[0]);
    // The branch not taken is discarded for each S, so a component type needs only the clear
    // method named in its own branch. Every check that can refuse the request stands above this
    // point, since from here on the old state is lost.
    if constexpr (std::is_same_v<S, Spine::SkeletonAnimation>)
        skeleton.ClearState();
    else
        skeleton.Clear();
    // The skin name and the asset must be set before Initialize(true), which builds from them.
    skeleton.SetInitialSkinName(initial);
    skeleton.SetSkeletonDataAsset(asset);
    skeleton.Initialize(true);
    return skeleton.valid();
}

// The template bodies live in this source file, so other files can link only against the types
// listed here; a further component type needs its own pair of lines.
template bool ApplyMix<Spine::SkeletonAnimation>(Spine::SkeletonAnimation&, const std::vector<std::string>&,
                                                 const char*);
template bool ApplyMix<Spine::SkeletonGraphic>(Spine::SkeletonGraphic&, const std::vector<std::string>&,
                                               const char*);
template bool Rebuild<Spine::SkeletonAnimation>(Spine::SkeletonAnimation&, const Spine::SkeletonDataAssetPtr&,
                                                const std::vector<std::string>&, const char*);
template bool Rebuild<Spine::SkeletonGraphic>(Spine::SkeletonGraphic&, const Spine::SkeletonDataAssetPtr&,
                                              const std::vector<std::string>&, const char*);

bool FadePass(Spine::Skeleton& skeleton, float value, float speed, float delta, const Action& callBack) {
    float alpha = skeleton.color().a;
    if (alpha == value) {
        // Already there: a caller chained on the fade goes on at once.
        if (callBack) callBack();
        return true;
    }
    // From alpha 1 toward 0 with speed 5 and delta 0.02 the factor is 0.1 and the alpha becomes
    // 0.9, then 0.81. The upper clamp keeps a long frame from overshooting the value.
    alpha += (value - alpha) * std::clamp(speed * delta, 0.0f, 1.0f);
    // Each step is a share of what is left, so the alpha would creep toward the value without a
    // clear end; the 0.05 band ends it. The alpha is set before callBack, which therefore sees the
    // final value.
    if (std::fabs(alpha - value) <= 0.05f) {
        skeleton.SetAlpha(value);
        if (callBack) callBack();
        return true;
    }
    skeleton.SetAlpha(alpha);
    return false;
}

}  // namespace LoomkitSample::GamePlay::SkeletonSteps
