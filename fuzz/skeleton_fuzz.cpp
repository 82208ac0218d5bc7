// A skeleton's JSON definition (slots, skins with their attachment entries, animations with keyed events and
// keyed slot timelines): read, then its skins mixed, its animations played, mixed and posed for a few steps
// on two tracks, and every timeline sampled around its keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/storage/JsonText.h"

using namespace Spine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<Json> json = ParseJsonObject(Fuzz::Text(data, size), error);
    if (!json) return 0;
    std::optional<SkeletonData> read = SkeletonData::FromJson(*json, error);
    if (!read) return 0;
    auto shared = std::make_shared<const SkeletonData>(std::move(*read));
    Skeleton skeleton(shared);
    Skin mixed("mixed");
    for (const Skin& skin : shared->skins()) {
        skeleton.SetSkin(skin.name());
        mixed.AddSkin(skin);
    }
    skeleton.SetSkin(mixed);
    skeleton.SetSlotsToSetupPose();
    for (const auto& animation : shared->animations())
        for (const SlotTimeline& timeline : animation->timelines)
            for (float t :
                 {-1.0f, 0.0f, animation->duration * 0.5f, animation->duration, animation->duration * 2}) {
                Vector2 v;
                Color c;
                std::string name;
                timeline.SampleOffset(t, v);
                timeline.SampleScale(t, v);
                timeline.SampleColor(t, c);
                timeline.SampleAttachment(t, name);
            }
    AnimationState state(shared);
    int track = 0;
    for (const auto& animation : shared->animations()) {
        state.SetAnimation(track, animation, track == 0);
        state.AddAnimation(track, animation, false, 0.25f);
        if (++track == 2) break;
    }
    for (int i = 0; i < 8; ++i) {
        state.Update(0.3f);
        state.Apply(skeleton);
        if (i == 3 && !shared->animations().empty()) {
            // A mix in the middle of play, blended over the next steps.
            if (TrackEntryPtr entry = state.SetAnimation(0, shared->animations().back(), false))
                entry->SetMixDuration(0.5f);
        }
    }
    state.SetEmptyAnimation(0, 0.4f);
    state.Update(0.2f);
    state.Apply(skeleton);
    return 0;
}
