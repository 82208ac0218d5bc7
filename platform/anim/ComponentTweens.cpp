/*
 * Builds tweens that animate one property of a UI, sprite or audio component. Each function hands
 * DOTween the component as target plus a getter and setter lambda; the tween reads its value
 * through the getter and writes each step through the setter. The lambdas hold the raw component
 * pointer, so it must stay valid while the tween runs. The last function exposes some of the same
 * properties to animation clips by name instead.
 */
#include "platform/anim/ComponentTweens.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    return DOTween::To(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect, snapping](Vector2 v) {
            // Snapping rounds what is written, not the tweened value itself, so motion stays
            // smooth underneath while the rectangle lands on whole units: 2.4 is written as 2, and
            // 2.5 as 3.
            rect->SetAnchoredPosition(snapping ? Vector2{std::round(v.x), std::round(v.y)} : v);
        },
        endValue, duration);
}

Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration) {
    return DOTween::To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            // y is read afresh at each step, so a tween on y can run on the same rectangle at the
            // same time without either undoing the other.
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        endValue, duration);
}

Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration) {
    return DOTween::To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        endValue, duration);
}

Tween DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    // Unlike in DOAnchorPos, snapping is passed on to the shake rather than applied in the setter.
    return DOTween::Shake(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, duration, strength, vibrato, randomness,
        snapping, fadeOut);
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    return DOTween::To(
        graphic, [graphic] { return graphic->color().a; },
        [graphic](float a) {
            // The colour is re-read at each step and its alpha alone replaced, so red, green and
            // blue changes made meanwhile survive. A DOColor running on the same graphic writes
            // alpha too and would compete with this.
            Color c = graphic->color();
            c.a = a;
            graphic->SetColor(c);
        },
        endAlpha, duration);
}

Tween DOColor(Graphic* graphic, Color endValue, float duration) {
    return DOTween::To(
        graphic, [graphic] { return graphic->color(); }, [graphic](Color c) { graphic->SetColor(c); },
        endValue, duration);
}

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return DOTween::To(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, endAlpha,
        duration);
}

Tween DOFillAmount(Image* image, float endValue, float duration) {
    return DOTween::To(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
        endValue, duration);
}

Tween DOFade(SpriteRenderer* sprite, float endAlpha, float duration) {
    return DOTween::To(
        sprite, [sprite] { return sprite->color().a; }, [sprite](float a) { sprite->SetAlpha(a); }, endAlpha,
        duration);
}

Tween DOColor(SpriteRenderer* sprite, Color endValue, float duration) {
    return DOTween::To(
        sprite, [sprite] { return sprite->color(); }, [sprite](Color c) { sprite->SetColor(c); }, endValue,
        duration);
}

Tween DOFade(AudioSource* source, float endVolume, float duration) {
    return DOTween::To(
        source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, endVolume,
        duration);
}

void RegisterComponentAnimatorBindings() {
    // Bindings look up the component on each call instead of holding a pointer, so one
    // registration serves any object. An object whose transform is not a RectTransform is left
    // alone.
    AnimatorBindings::Register("anchoredPosition.x", [](GameObject& go, float v) {
        if (auto* rect = dynamic_cast<RectTransform*>(go.transform()))
            rect->SetAnchoredPosition({v, rect->anchoredPosition().y});
    });
    AnimatorBindings::Register("anchoredPosition.y", [](GameObject& go, float v) {
        if (auto* rect = dynamic_cast<RectTransform*>(go.transform()))
            rect->SetAnchoredPosition({rect->anchoredPosition().x, v});
    });
    // An object without a CanvasGroup is skipped.
    AnimatorBindings::Register("canvasGroup.alpha", [](GameObject& go, float v) {
        if (auto* group = go.GetComponent<CanvasGroup>()) group->SetAlpha(v);
    });
}
