/*
 * Restarts an effect's look in OnEnable, since a pooled object is switched on again and not
 * rebuilt. PopIn hands its motion to tweens and kills them in OnDisable, Spin turns its object
 * frame by frame, and PooledEffect only times its own switch-off.
 */
#include "game/content/ContentParts.h"

#include <cmath>

#include "platform/anim/ComponentTweens.h"
#include "platform/anim/TransformTweens.h"
#include "platform/anim/Tween.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace LoomkitSample::Content {

void PooledEffect::OnEnable() {
    BasePooling::OnEnable();
    if (lifeSeconds > 0) Disable(lifeSeconds);
}

void PopIn::OnEnable() {
    Transform* t = transform();
    DOTween::Kill(t);
    t->SetLocalScale({fromScale, fromScale, fromScale});
    DOScale(t, 1.0f, seconds).SetEase(Ease::OutBack);
    if (!(fadeSeconds > 0)) return;
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) {
        DOTween::Kill(sprite);
        // A finished fade leaves the alpha at 0, so without this reset a reused picture would stay
        // invisible.
        sprite->SetAlpha(1);
        DOFade(sprite, 0.0f, fadeSeconds).SetEase(Ease::InQuad);
    } else if (auto* graphic = gameObject()->GetComponent<Graphic>()) {
        DOTween::Kill(graphic);
        Color c = graphic->color();
        c.a = 1;
        graphic->SetColor(c);
        DOFade(graphic, 0.0f, fadeSeconds).SetEase(Ease::InQuad);
    }
}

void PopIn::OnDisable() {
    DOTween::Kill(transform());
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) DOTween::Kill(sprite);
    if (auto* graphic = gameObject()->GetComponent<Graphic>()) DOTween::Kill(graphic);
}

void Spin::OnEnable() {
    _angle = 0;
    transform()->SetLocalEulerAngles({0, 0, 0});
}

void Spin::Update() {
    // Wrapping keeps the angle small, so float precision holds however long it spins: 350 plus 20
    // becomes 10.
    _angle = std::fmod(_angle + degreesPerSecond * Time::deltaTime(), 360.0f);
    transform()->SetLocalEulerAngles({0, 0, _angle});
}

}  // namespace LoomkitSample::Content
