/*
 * Plays a short floating label on a canvas group and a moving part. SetData fills in the icon and
 * text, and ShowEffect restarts the motion from its beginning. The fade-out is chained to the end
 * of the rise, so both stages hang on the moving part. StopTweens clears both targets before a
 * restart and when the object is switched off.
 */
#include "framework/effects/ItemSpendShowUIController.h"

#include "platform/anim/ComponentTweens.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

constexpr float kFadeInSeconds = 0.25f;
constexpr float kRise = -100.0f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kFadeOutSeconds = 0.5f;

}  // namespace

void ItemSpendShowUIController::SetData(const SpritePtr& icon, const std::string& text, bool isSpend) {
    if (Image* image = iconImg.get()) image->SetSprite(icon);
    if (TextGraphic* label = valueTxt.get()) {
        label->SetText(text);
        label->SetColor(isSpend ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    }
}

void ItemSpendShowUIController::StopTweens() {
    if (CanvasGroup* group = canvasGroup.get()) DOTween::Kill(group);
    if (RectTransform* part = childRect.get()) DOTween::Kill(part);
}

void ItemSpendShowUIController::ShowEffect() {
    StopTweens();
    RectTransform* part = childRect.get();
    CanvasGroup* group = canvasGroup.get();
    if (part) part->SetAnchoredPosition({0, 0});
    if (group) {
        group->SetAlpha(0);
        // Timeline from the call: alpha is full at 0.25 s, the rise ends at 0.5 s, the hold lasts
        // until 1.5 s and alpha reaches 0 at 2.0 s.
        DOFade(group, 1.0f, kFadeInSeconds).SetEase(Ease::Linear).SetUpdate(true);
    }
    if (!part) return;
    Ref<CanvasGroup> fading(group);
    DOAnchorPosY(part, kRise, kRiseSeconds).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([fading] {
        if (CanvasGroup* g = fading.get())
            DOFade(g, 0.0f, kFadeOutSeconds).SetDelay(kHoldSeconds).SetEase(Ease::Linear).SetUpdate(true);
    });
}

void ItemSpendShowUIController::OnDisable() {
    StopTweens();
    if (RectTransform* part = childRect.get()) part->SetAnchoredPosition({0, 0});
}

}  // namespace Loomkit::UI::Scripts::ItemUI
