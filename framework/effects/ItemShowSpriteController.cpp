/*
 * Dresses a pooled world-space sprite with a resource's icon and plays its landing. The icon is
 * looked up through the effect manager and handed to the renderer. Landing starts a scale tween
 * and a fade beside a delayed call of the same length, which restores size and colour before
 * pooling, so that the next user does not get a swollen, transparent sprite.
 */
#include "framework/effects/ItemShowSpriteController.h"

#include "framework/effects/AddItemEffectManager.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

/// How much a landed sprite grows past its end scale while it fades out, and how long that takes.
constexpr float kDoneGrowth = 0.5f;
constexpr float kDoneSeconds = 0.5f;

}  // namespace

void ItemShowSpriteController::SetItemType(ItemResourceType type) {
    itemResourceType = type;
    // Without a manager a null sprite is passed on, replacing the icon of an earlier use.
    AddItemEffectManager* manager = AddItemEffectManager::Existing();
    SetImageDisplay(manager ? manager->SpriteItem(type) : nullptr);
}

void ItemShowSpriteController::SetImageDisplay(const SpritePtr& sprite) {
    if (SpriteRenderer* renderer = displayImage.get()) renderer->SetSprite(sprite);
}

void ItemShowSpriteController::EnableDisplayImage(bool on) {
    if (SpriteRenderer* renderer = displayImage.get()) renderer->SetEnabled(on);
}

void ItemShowSpriteController::SetEffectMoveDone(float endScale, float) {
    using Loomkit::ObjectPool::Scripts::PooledRef;
    PooledRef<ItemShowSpriteController> self(this);
    // An endScale of 1 gives a target of 1.5, reached even while game time is paused.
    DOScale(transform(), endScale + kDoneGrowth, kDoneSeconds).SetEase(Ease::Linear).SetUpdate(true);
    if (SpriteRenderer* renderer = displayImage.get())
        DOFade(renderer, 0.0f, kDoneSeconds).SetEase(Ease::Linear).SetUpdate(true);
    DOTween::DelayedCall(
        kDoneSeconds,
        [self] {
            ItemShowSpriteController* sprite = self.get();
            if (!sprite) return;
            DOTween::Kill(sprite->transform());
            sprite->transform()->SetLocalScale(Vector3::one());
            if (SpriteRenderer* renderer = sprite->displayImage.get()) renderer->SetColor(Color::white());
            // The qualified name goes straight to the base version, bypassing the override below.
            sprite->BasePooling::Disable();
        },
        true);
}

void ItemShowSpriteController::Disable() {
    DOTween::Kill(transform());
    if (SpriteRenderer* renderer = displayImage.get()) DOTween::Kill(renderer);
    BasePooling::Disable();
}

}  // namespace Loomkit::UI::Scripts::ItemUI
