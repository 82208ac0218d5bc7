#include "game/skins/MixSkinManager.h"

#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/AnimationState.h"

namespace LoomkitSample::GamePlay {

namespace {

/// The skeleton data a skeleton uses: its built skeleton's, else its asset's (read on first use).
Spine::SkeletonDataPtr DataOf(Spine::SkeletonAnimation* skeleton) {
    if (!skeleton) return nullptr;
    if (Spine::Skeleton* built = skeleton->skeleton()) return built->data();
    if (const Spine::SkeletonDataAssetPtr& asset = skeleton->skeletonDataAsset())
        return asset->GetSkeletonData();
    return nullptr;
}

void LogMissing(const std::string& name) {
    Debug::LogError(FormatText("{0} is null", {name}));
}

}  // namespace

void MixSkinManager::Defer(Spine::SkeletonAnimation* skeleton, const char* call, Step step) {
    if (!skeleton || skeleton->IsPendingDestroy()) {
        Debug::LogError(std::string("MixSkinManager: ") + call + " needs a skeleton");
        return;
    }
    if (!skeleton->gameObject()->activeInHierarchy()) return;  // dropped, as the skeleton is not shown
    StartRoutine(WaitSkeleton(Ref<Spine::SkeletonAnimation>(skeleton), std::move(step)));
}

Routine MixSkinManager::WaitSkeleton(Ref<Spine::SkeletonAnimation> skeleton, Step step) {
    for (;;) {
        Spine::SkeletonAnimation* s = skeleton.get();
        if (!s) co_return;  // destroyed while waiting: the step never runs
        if (s->animationState()) break;
        co_await NextFrame{};
    }
    if (Spine::SkeletonAnimation* s = skeleton.get()) step(*s);
}

void MixSkinManager::SetAnimation(Spine::SkeletonAnimation* skeleton, const std::string& name, bool loop,
                                  float timeScale, Action callBack, Action callBackStart) {
    Defer(skeleton, "SetAnimation",
          [name, loop, timeScale, callBack = std::move(callBack),
           callBackStart = std::move(callBackStart)](Spine::SkeletonAnimation& s) {
              if (!s.HasAnimation(name)) {
                  LogMissing(name);
                  return;
              }
              Spine::TrackEntryPtr entry = s.animationState()->SetAnimation(0, name, loop);
              if (!entry) return;
              entry->SetTimeScale(timeScale);
              if (callBackStart)
                  entry->onStart().AddListener([callBackStart](Spine::TrackEntry*) { callBackStart(); });
              if (callBack) entry->onComplete().AddListener([callBack](Spine::TrackEntry*) { callBack(); });
          });
}

bool MixSkinManager::HasAnimation(Spine::SkeletonAnimation* skeleton, const std::string& name) {
    Spine::SkeletonDataPtr data = DataOf(skeleton);
    return data && data->FindAnimation(name) != nullptr;
}

float MixSkinManager::GetTimeDurationOfAnimation(Spine::SkeletonAnimation* skeleton,
                                                 const std::string& name) {
    Spine::SkeletonDataPtr data = DataOf(skeleton);
    std::shared_ptr<const Spine::Animation> animation = data ? data->FindAnimation(name) : nullptr;
    if (!animation) {
        LogMissing(name);
        return 0;
    }
    return animation->duration;
}

}  // namespace LoomkitSample::GamePlay
