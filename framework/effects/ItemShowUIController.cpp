/*
 * Drives one pooled UI icon from dressing to return. Setters pass position, sprite and text to the
 * linked components and quietly do nothing where a link is unset. At the end of a flight the icon
 * either goes back at once or first plays a half-second grow and fade; both ways end in MoveDone,
 * which undoes what the tweens changed before giving the object back.
 */
#include "framework/effects/ItemShowUIController.h"

#include "framework/effects/AddItemEffectManager.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"

namespace Loomkit::UI::Scripts::ItemUI {

namespace {

/// How much a finished icon grows while it fades out, and how long that takes.
constexpr float kDoneScale = 1.2f;
constexpr float kDoneSeconds = 0.5f;

}  // namespace

Vector2 ItemShowUIController::AnchorPos() const {
    RectTransform* r = rectTrans.get();
    return r ? r->anchoredPosition() : Vector2{};
}

void ItemShowUIController::SetAnchorPos(Vector2 value) {
    if (RectTransform* r = rectTrans.get()) r->SetAnchoredPosition(value);
}

Vector3 ItemShowUIController::AnchorPos3D() const {
    RectTransform* r = rectTrans.get();
    return r ? r->anchoredPosition3D() : Vector3{};
}

void ItemShowUIController::SetAnchorPos3D(Vector3 value) {
    if (RectTransform* r = rectTrans.get()) r->SetAnchoredPosition3D(value);
}

void ItemShowUIController::SetItemType(ItemResourceType type) {
    itemResourceType = type;
    AddItemEffectManager* manager = AddItemEffectManager::Existing();
    SetImageDisplay(manager ? manager->SpriteItem(type) : nullptr);
}

void ItemShowUIController::SetImageDisplay(const SpritePtr& sprite) {
    if (Image* image = displayImage.get()) image->SetSprite(sprite);
}

void ItemShowUIController::EnableDisplayImage(bool on) {
    if (Image* image = displayImage.get()) image->SetEnabled(on);
}

void ItemShowUIController::SetValueText(const std::string& text) {
    if (TextGraphic* label = valueText.get()) label->SetText(text);
}

void ItemShowUIController::FadeInEffect(float time) {
    Image* image = displayImage.get();
    if (!image) return;
    image->SetColor(Color(1, 1, 1, 0));
    DOFade(image, 1.0f, time).SetEase(Ease::Linear).SetUpdate(true);
}

// The end scale and plus value are ignored: the target is 1.2 whatever scale the flight used.
void ItemShowUIController::SetEffectMoveDone(float, float, bool effectMoveDone) {
    if (!effectMoveDone) {
        MoveDone();
        return;
    }
    Loomkit::ObjectPool::Scripts::PooledRef<ItemShowUIController> self(this);
    DOScale(transform(), kDoneScale, kDoneSeconds).SetEase(Ease::Linear).SetUpdate(true);
    if (Image* picture = displayImage.get()) {
        DOFade(picture, 0.0f, kDoneSeconds).SetEase(Ease::Linear).SetUpdate(true);
    }
    // The last argument makes the delay ignore time scale like the two tweens, so all three run
    // for the same 0.5 s even when the game is paused.
    DOTween::DelayedCall(
        kDoneSeconds,
        [self] {
            // The icon is looked up again here, since it may be gone after the wait.
            if (ItemShowUIController* icon = self.get()) icon->MoveDone();
        },
        true);
}

void ItemShowUIController::MoveDone() {
    // Tweens are stopped before the resets, because one still running would overwrite the restored
    // scale or colour on its next step.
    DOTween::Kill(transform());
    if (Image* image = displayImage.get()) {
        DOTween::Kill(image);
        image->SetColor(Color::white());
    }
    transform()->SetLocalScale(Vector3::one());
    Disable();
}

}  // namespace Loomkit::UI::Scripts::ItemUI
