/*
 * Carries a target's position from one full-screen rectangle to another, or into world space,
 * through a 0-to-1 viewport position that both modes share. SetData picks the mode and the target;
 * LateUpdate then places the object or, once the target is lost, schedules one hide. SetCamera is
 * needed in both modes, since LateUpdate returns early without a camera.
 */
#include "framework/canvas/FollowFromManyCanvas.h"

#include "core/utils/RoutineUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace _Vellhop::GamePlay {

void FollowFromManyCanvas::SetCamera(Camera* camera) {
    _camera = camera;
}

void FollowFromManyCanvas::ClearDisabled() {
    // A new target cancels a hide still pending for the old one.
    StopRoutine(_pendingHide);
    _pendingHide = {};
    _disabled = false;
}

void FollowFromManyCanvas::SetData(Transform* target, RectTransform* fullRectParentTarget,
                                   RectTransform* fullRectParentThis) {
    _target = target;
    _fullRectParentTarget = fullRectParentTarget;
    _fullRectParentThis = fullRectParentThis;
    _isThisInCanvas = true;
    ClearDisabled();
}

void FollowFromManyCanvas::SetData(Transform* target, RectTransform* fullRectParentTarget,
                                   float planeDistance) {
    _target = target;
    _fullRectParentTarget = fullRectParentTarget;
    _planeDistance = planeDistance;
    _isThisInCanvas = false;
    ClearDisabled();
}

void FollowFromManyCanvas::LateUpdate() {
    Camera* camera = _camera.get();
    if (!camera) return;
    Transform* target = _target.get();
    bool targetShown = target && target->gameObject()->activeInHierarchy();
    if (!_disableOnTargetDisable || targetShown) {
        RectTransform* from = _fullRectParentTarget.get();
        if (!target || !from) return;
        Vector3 local = from->InverseTransformPoint(target->position());
        Rect r = from->rect();
        if (r.width <= 0 || r.height <= 0) return;
        // Local coordinates are taken as measured from the rectangle's centre, hence the 0.5. With
        // a 1000-wide source, local x 250 gives vx 0.75, which becomes x 200 on an 800-wide
        // rectangle.
        float vx = local.x / r.width + 0.5f, vy = local.y / r.height + 0.5f;
        if (_isThisInCanvas) {
            RectTransform* to = _fullRectParentThis.get();
            if (!to) return;
            Rect t = to->rect();
            transform()->SetLocalPosition({(vx - 0.5f) * t.width, (vy - 0.5f) * t.height, 0});
        } else {
            transform()->SetPosition(camera->ViewportToWorldPoint({vx, vy, _planeDistance}));
        }
        if (_followScale) transform()->SetLocalScale(target->localScale() * _scaleMultiply);
        return;
    }
    // The target is forgotten, so one that is activated again isn't followed until SetData names
    // it anew. _disabled keeps later frames from scheduling a second hide.
    _target = nullptr;
    if (_disabled) return;
    _disabled = true;
    GameObject* self = gameObject();
    _pendingHide = RoutineUtils::DelayedCall(this, _delayDisable, [self] { self->SetActive(false); });
}

}  // namespace _Vellhop::GamePlay
