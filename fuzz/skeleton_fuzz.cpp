// A skeleton's JSON definition: read, then posed and played for a few steps on two tracks.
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
    for (const Skin& skin : shared->skins()) skeleton.SetSkin(skin.name());
    skeleton.SetSlotsToSetupPose();
    AnimationState state(shared);
    int track = 0;
    for (const auto& animation : shared->animations()) {
        state.SetAnimation(track, animation, track == 0);
        state.AddAnimation(track, animation, false, 0.25f);
        if (++track == 2) break;
    }
    for (int i = 0; i < 8; ++i) state.Update(0.3f);
    return 0;
}
