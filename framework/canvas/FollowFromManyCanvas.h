// Keeps an object over a target seen through another canvas: each frame, after the updates, the target's
// place on its full-screen rectangle is carried over to this object's full-screen rectangle (in-canvas
// mode) or to a world point at a distance in front of the camera (world mode). A follower whose target goes
// away may hide itself a moment later.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"

class Camera;
class RectTransform;
class Transform;

namespace _Vellhop::GamePlay {

class FollowFromManyCanvas : public MonoBehaviour {
    ORCHARD_TYPE(FollowFromManyCanvas, "_Vellhop.GamePlay.FollowFromManyCanvas")
public:
    /// Hide this object when the target is gone or inactive.
    bool _disableOnTargetDisable = false;
    /// Follow the target's local scale (times `_scaleMultiply`).
    bool _followScale = false;
    float _scaleMultiply = 1;
    /// Seconds (game time) between losing the target and hiding.
    float _delayDisable = 0;

    /// The camera of the world mode; without one the follower does nothing.
    Camera* GetCamera() const { return _camera.get(); }
    void SetCamera(Camera* camera);
    Transform* Target() const { return _target.get(); }
    bool IsThisInCanvas() const { return _isThisInCanvas; }
    /// Whether the follower is hiding or hidden for want of a target.
    bool Disabled() const { return _disabled; }

    /// Follows `target` (on the canvas of `fullRectParentTarget`) inside this object's canvas, whose
    /// full-screen rectangle is `fullRectParentThis`. Clears a pending hide.
    void SetData(Transform* target, RectTransform* fullRectParentTarget, RectTransform* fullRectParentThis);
    /// Follows `target` in world space, `planeDistance` in front of the camera. Clears a pending hide.
    void SetData(Transform* target, RectTransform* fullRectParentTarget, float planeDistance);

protected:
    void LateUpdate() override;

private:
    void ClearDisabled();

    Ref<Transform> _target;
    Ref<RectTransform> _fullRectParentTarget;
    Ref<RectTransform> _fullRectParentThis;
    bool _isThisInCanvas = false;
    float _planeDistance = 0;
    Ref<Camera> _camera;
    bool _disabled = false;
    RoutineHandle _pendingHide;
};

}  // namespace _Vellhop::GamePlay
