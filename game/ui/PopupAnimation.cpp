/*
 * Builds the popup clips in code and attaches them to a popup's root. MakeClips puts the idle,
 * open and close states into one controller, PopupClips keeps that controller for all callers, and
 * AddPopupAnimator gives it to a new animator and hands that animator to the driver. The clips
 * reach their targets by child name and property string, so a template has to use the names given
 * here.
 */
#include "game/ui/PopupAnimation.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace LoomkitSample::GamePlay::UI {

using Loomkit::UI::Scripts::Menu_Popup::PopupAnimatorController;

namespace {

// The clips find the content by this name, while AddPopupAnimator receives it as a pointer and
// does not compare the two, so a renamed content object has to be changed here as well.
constexpr const char* kContent = "Content";
constexpr const char* kDim = "Dim";

/// The content's uniform scale over a clip.
void ScaleCurve(AnimationClip& clip, const std::vector<std::pair<float, float>>& points) {
    const AnimationCurve curve = AnimationClip::MakeCurve(points, TangentMode::Smooth);
    for (const char* axis : {"localScale.x", "localScale.y", "localScale.z"})
        clip.SetCurve(kContent, axis, curve);
}

std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>(PopupAnimatorController::openBool);
    const float end = kPopupOpenSeconds;
    clip->SetLength(end);
    clip->SetCurve("", std::string("param.") + PopupAnimatorController::openBool,
                   AnimationCurve::Constant(0, end, 1));
    // With 0.25 s in all, the content overshoots to 1.06 at 0.175 s and settles at 1. Its fade is
    // over at 0.125 s, so it is fully opaque before the overshoot, and the shade follows at 0.2 s.
    ScaleCurve(*clip, {{0.0f, 0.6f}, {end * 0.7f, 1.06f}, {end, 1.0f}});
    clip->SetCurve(kContent, "canvasGroup.alpha", AnimationCurve::Linear(0, 0, end * 0.5f, 1));
    clip->SetCurve(kDim, "canvasGroup.alpha", AnimationCurve::Linear(0, 0, end * 0.8f, 1));
    clip->AddEvent({0.0f, "StartEventAnimOpenPopup", ""});
    // Placed at the clip's full length, so the driver hears of the end only when the scale has
    // settled. Event names are plain strings and must match the driver's handlers exactly.
    clip->AddEvent({end, "EndEventAnimOpenPopup", ""});
    return clip;
}

std::shared_ptr<AnimationClip> CloseClip() {
    auto clip = std::make_shared<AnimationClip>(PopupAnimatorController::closeBool);
    const float end = kPopupCloseSeconds;
    clip->SetLength(end);
    clip->SetCurve("", std::string("param.") + PopupAnimatorController::closeBool,
                   AnimationCurve::Constant(0, end, 1));
    // The opening in reverse: over 0.2 s the content swells to 1.04 at 0.06 s, then shrinks to
    // 0.6. Its fade starts at that same 0.06 s, while the shade fades from the first moment.
    ScaleCurve(*clip, {{0.0f, 1.0f}, {end * 0.3f, 1.04f}, {end, 0.6f}});
    clip->SetCurve(kContent, "canvasGroup.alpha", AnimationCurve::Linear(end * 0.3f, 1, end, 0));
    clip->SetCurve(kDim, "canvasGroup.alpha", AnimationCurve::Linear(0, 1, end, 0));
    clip->AddEvent({0.0f, "StartEventAnimClosePopup", ""});
    clip->AddEvent({end, "EndEventAnimClosePopup", ""});
    return clip;
}

std::shared_ptr<const RuntimeAnimatorController> MakeClips() {
    auto controller = std::make_shared<RuntimeAnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Idle");
    idle->SetLength(1.0f);
    controller->AddState("Idle", idle);
    controller->AddState(PopupAnimatorController::openBool, OpenClip());
    controller->AddState(PopupAnimatorController::closeBool, CloseClip());
    controller->AddBool(PopupAnimatorController::openBool);
    controller->AddBool(PopupAnimatorController::closeBool);
    return controller;
}

void EnsureGroup(GameObject* go) {
    // A group the template already has is kept with its settings; a null object is skipped.
    if (go && !go->GetComponent<CanvasGroup>()) go->AddComponent<CanvasGroup>();
}

}  // namespace

std::shared_ptr<const RuntimeAnimatorController> PopupClips() {
    // The static is built on the first call and shared from then on. It is held as const because a
    // change made for one popup would show in all of them.
    static const std::shared_ptr<const RuntimeAnimatorController> clips = MakeClips();
    return clips;
}

PopupAnimatorController* AddPopupAnimator(GameObject& root, RectTransform* content, GameObject* blocker) {
    RegisterComponentAnimatorBindings();  // the fades animate canvas groups (registering again is harmless)
    if (content) EnsureGroup(content->gameObject());
    // The shade is optional: a root without that child just gets no group for it.
    if (Transform* dim = root.transform()->Find(kDim)) EnsureGroup(dim->gameObject());
    auto* animator = root.AddComponent<Animator>();
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    animator->SetController(PopupClips());
    auto* anim = root.AddComponent<PopupAnimatorController>();
    anim->animator = animator;
    anim->blockClickObj = blocker;
    anim->mainContentRect = content;
    return anim;
}

}  // namespace LoomkitSample::GamePlay::UI
