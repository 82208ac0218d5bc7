// The holder: follows the pointer along the rail while a press that began on the board is held, and drops
// the fruit when it is released; a press that began over the UI never moves it. Input counts only while a
// game is being played, the home screen is not showing, no popup is open, no booster is armed and the
// pointer is not over a UI element.
#pragma once

#include "core/singletons/SingletonBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

namespace LoomkitSample::GamePlay {

class PlayerMovement : public SingletonBehaviour<PlayerMovement> {
    ORCHARD_TYPE(PlayerMovement, "LoomkitSample.GamePlay.PlayerMovement")
public:
    float _moveSpeed = 8;  ///< not used
    /// The holder's limits along the rail (local x).
    float _maxLeft = 0, _maxRight = 0;
    /// The UI raycaster of the over-UI test and the event system.
    Ref<GraphicRaycaster> raycaster;
    Ref<EventSystem> eventSystem;

    /// Whether a press that began on the board is held.
    bool IsMoving() const { return _isMoving; }

    /// Reads the pointer for this frame (each frame).
    void HandleTouchInput();
    /// Whether a UI element is under the pointer.
    bool IsPointerOverUI() const;
    /// Whether this frame's press began over the UI, as the event system saw it before the press's clicks
    /// ran (false without an event system).
    bool PressBeganOverUI() const;
    /// Moves the holder under the pointer, within its limits.
    void SetPosPlayerClick();
    /// The holder back to the centre line (local x 0).
    void ResetPosStart();

protected:
    void Update() override;

private:
    bool _isMoving = false;
    Vector3 _touchPosition{};
    Vector3 _movement{};
};

}  // namespace LoomkitSample::GamePlay
