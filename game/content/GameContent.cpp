#include "game/content/GameContent.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/art/GameArt.h"
#include "game/content/ContentParts.h"
#include "game/content/ContentTemplates.h"
#include "game/skins/SpineAnimationController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/SkeletonGhost.h"
#include "platform/storage/Resources.h"

namespace LoomkitSample::Content {

namespace {

/// The shake's length and the times of its three events, for the still shake used when the clip is unusable.
constexpr float kShakeSeconds = 0.8f;
constexpr float kShakeEventTimes[3] = {0.02f, 0.74f, 0.8f};
constexpr const char* kShakeEvents[3] = {"InvokeAction", "InvokeAction1", "InvokeAction2"};
/// How fast the bomb turns while it flies.
constexpr float kBombDegreesPerSecond = 420;

/// Whether the clip calls the three callbacks, in their order (other events may lie between them).
bool HasShakeEvents(const AnimationClip& clip) {
    size_t next = 0;
    for (const AnimationEvent& e : clip.events())
        if (next < 3 && e.functionName == kShakeEvents[next]) ++next;
    return next == 3;
}

/// A clip that moves nothing and raises the three events at their usual times.
AnimationClip StillShake() {
    AnimationClip clip("BoxShake");
    clip.SetLength(kShakeSeconds);
    for (int i = 0; i < 3; ++i)
        clip.AddEvent({kShakeEventTimes[i], kShakeEvents[i], ""});
    return clip;
}

/// The curve with every value moved to `scale` x value + `offset` (slopes scaled alike).
AnimationCurve Around(const AnimationCurve& curve, float offset, float scale) {
    std::vector<Keyframe> keys;
    for (const Keyframe& k : curve.keys())
        keys.emplace_back(k.time, k.value * scale + offset, k.inTangent * scale, k.outTangent * scale);
    return AnimationCurve(std::move(keys));
}

/// The shaking object's own transform curves taken as offsets from its pose at `rest` (positions and angles
/// add to it, scales multiply it), so the shake starts and ends where the object stands.
AnimationClip AroundPose(const AnimationClip& source, const Transform& rest) {
    AnimationClip clip(source.name());
    clip.SetLoop(source.loop());
    clip.SetLength(source.length());
    const Vector3 position = rest.localPosition(), angles = rest.localEulerAngles(),
                  scale = rest.localScale();
    for (const CurveBinding& b : source.curves()) {
        AnimationCurve curve = b.curve;
        if (b.path.empty()) {
            const std::string& p = b.property;
            const char axis = p.empty() ? ' ' : p.back();
            const int i = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
            if (i >= 0) {
                const std::string base = p.substr(0, p.size() - 1);
                const float pos[3] = {position.x, position.y, position.z};
                const float ang[3] = {angles.x, angles.y, angles.z};
                const float scl[3] = {scale.x, scale.y, scale.z};
                if (base == "localPosition.") curve = Around(b.curve, pos[i], 1);
                if (base == "localEulerAngles.") curve = Around(b.curve, ang[i], 1);
                if (base == "localScale.") curve = Around(b.curve, 0, scl[i]);
            }
        }
        clip.SetCurve(b.path, b.property, std::move(curve));
    }
    for (const AnimationEvent& e : source.events())
        clip.AddEvent(e);
    return clip;
}

/// The shake clip from the assets, or the still shake (logged) when it is missing, damaged or lacks its
/// events.
AnimationClip LoadShake() {
    if (std::optional<std::string> text = Resources::LoadText(ShakeClipResource, ".json")) {
        AnimationClip clip = LoadAnimationClipJson(*text, ShakeClipResource);
        if (HasShakeEvents(clip) && clip.length() > 0) return clip;
        Debug::LogError(std::string("GameContent: the shake clip '") + ShakeClipResource +
                        "' does not raise InvokeAction, InvokeAction1 and InvokeAction2 in order; the box "
                        "stays still while it shakes");
    } else {
        Debug::LogError(std::string("GameContent: no shake clip '") + ShakeClipResource +
                        "'; the box stays still while it shakes");
    }
    return StillShake();
}

}  // namespace

std::string FruitTemplateName(int id, int theme) {
    if (id < Art::FruitMinId || id > Art::FruitMaxId || theme < 0 || theme >= Art::ThemeCount) return "";
    return "Pool/Fruit" + std::to_string(id) + "/" + std::to_string(theme);
}

std::string ComboTemplateName(int variant) {
    if (variant < 0 || variant >= Art::ComboCount) return "";
    return "Pool/Combo/" + std::to_string(variant + 1);
}

void RegisterGameContent() {
    Art::RegisterGameArt();
    Templates::RegisterFruits();
    Templates::RegisterBoardEffects();
    Templates::RegisterHudPieces();
    Templates::RegisterRewardPieces();
    GamePlay::AnimationCallback::RegisterEvents();
}

Spine::SkeletonAnimation* BuildBomb(Transform* parent) {
    Spine::SkeletonDataAssetPtr asset = Spine::SkeletonDataAsset::Find(BombSkeleton);
    if (asset && !asset->GetSkeletonData()->FindAnimation("animation"))
        Debug::LogError(std::string("GameContent: the bomb skeleton '") + BombSkeleton +
                        "' has no animation \"animation\"");
    GameObject* go = GameObject::Create("Bomb", parent);
    go->SetActive(false);  // shown by the booster
    go->AddComponent<Spine::MeshRenderer>()->SetSortingOrder(DrawOrder::Bomb);
    auto* skeleton = go->AddComponent<Spine::SkeletonAnimation>(std::move(asset));
    go->AddComponent<Spin>()->degreesPerSecond = kBombDegreesPerSecond;
    auto* controller = go->AddComponent<GamePlay::SpineAnimationController>();
    controller->ChangeSpineSkeleton(skeleton);
    controller->useGhost = true;
    controller->skeletonGhost = go->AddComponent<Spine::SkeletonGhost>();
    controller->SetGhostSpawnInterval(BombTrail::SpawnInterval);
    controller->SetGhostSpawnMaximum(BombTrail::Maximum);
    controller->SetGhostFadeSpeed(BombTrail::FadeSpeed);
    controller->SetGhostColor(BombTrail::Tint);
    controller->SetGhostEnable(true);
    return skeleton;
}

ShakeParts BuildShake(GameObject* shaking) {
    if (!shaking) {
        Debug::LogError("GameContent: BuildShake needs the object that shakes");
        return {};
    }
    GamePlay::AnimationCallback::RegisterEvents();
    auto clip = std::make_shared<const AnimationClip>(AroundPose(LoadShake(), *shaking->transform()));
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->AddState(ShakeState, clip);
    ShakeParts parts;
    auto* animator = shaking->AddComponent<Animator>();
    animator->SetEnabled(false);
    animator->SetController(std::move(controller));
    parts.animator = animator;
    parts.callbacks = shaking->AddComponent<GamePlay::AnimationCallback>();
    return parts;
}

}  // namespace LoomkitSample::Content
