// Tween shortcuts for the components of the UI, rendering and audio stand-ins, each a thin wrapper over
// DOTween::To bound to its component (killed with it; DOTween::Kill(component) stops them).
#pragma once

#include "platform/anim/Tween.h"
#include "platform/engine/Math.h"

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;
class SpriteRenderer;
class AudioSource;

/// Moves a rectangle's anchored position.
Tween DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
/// Moves only the anchored position's x or y.
Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration);
Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration);
/// Shakes the anchored position around where it is and returns it there at the end.
Tween DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
/// Fades the alpha of an image or text colour.
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
/// Tweens the whole colour of an image or text.
Tween DOColor(Graphic* graphic, Color endValue, float duration);
Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float endValue, float duration);
Tween DOFade(SpriteRenderer* sprite, float endAlpha, float duration);
Tween DOColor(SpriteRenderer* sprite, Color endValue, float duration);
/// Fades a source's volume.
Tween DOFade(AudioSource* source, float endVolume, float duration);

/// Makes "anchoredPosition.x", "anchoredPosition.y" and "canvasGroup.alpha" animatable by clips.
/// Idempotent; the app calls it at start-up and tests that animate UI call it.
void RegisterComponentAnimatorBindings();
