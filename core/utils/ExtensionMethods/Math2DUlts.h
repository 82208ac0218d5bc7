// The older 2D geometry helpers: the current ones (same operations, same results) and the older jump
// routines, which step a transform frame by frame under gravity 9.81 * scaleG.
//
//   host->StartRoutine(Math2DUlts::JumpToTime(fruit->transform(), from, to, 0.8f, 1.0f, [] { Land(); }));
//
// The routines are returned unstarted; start them on a host of your choice. Each step moves the transform
// by the scaled frame time of its frame (held at time scale 0), and every routine ends by putting the
// transform exactly on the end point and then calling `callback`. A jump whose flight time is not a
// positive finite number (no horizontal distance or speed, a zero time, an angle or height that cannot
// reach the end) does that at once, inside the start call. A transform destroyed before or during the
// flight ends the routine without a callback (an error line when it was gone before the start); a null
// one logs an error and does nothing.
#pragma once

#include <functional>
#include <string>

#include "core/utils/Math2DUlts.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Loomkit::Assistants::ExtensionMethods {

/// The speed a jump leaves with.
struct JumpInfo {
    Vector3 initVelocity;
};

class Math2DUlts : public ::Math2DUlts {
public:
    using Action = std::function<void()>;

    /// The gravity of a scale of 1, and half of it as the flight formulas use it.
    static constexpr float kGravity = 9.81f;
    static constexpr float kHalfGravity = 4.905f;

    /// The jump that takes `timeX` seconds: horizontal speed |dx| / timeX toward the end, vertical speed
    /// (dy + 4.905 * scaleG * timeX^2) / timeX, from `startPos`.
    static Routine JumpToTime(Transform* transform, Vector3 startPos, Vector3 endPos, float timeX,
                              float scaleG, Action callback);
    /// The jump at horizontal speed |speedX|: JumpToTime with |dx| / |speedX| seconds.
    static Routine JumpTo(Transform* transform, Vector3 startPos, Vector3 endPos, float speedX, float scaleG,
                          Action callback);
    /// The jump whose top is at height `maxHeight`: JumpToTime with GetTimeOfJump's time. When no such
    /// jump reaches the end, a warning is logged and the transform is put on the end at once, then
    /// `callback` runs, so whoever waits for the landing is told.
    static Routine JumpToHeight(Transform* transform, Vector3 startPos, Vector3 endPos, float maxHeight,
                                float scaleG, Action callback);
    /// The jump leaving at `angle` degrees: JumpToTime with sqrt((dy - |dx| tan(angle)) / (-4.905 scaleG))
    /// seconds (an angle that cannot reach the end lands at once).
    static Routine JumpToAngle(Transform* transform, Vector3 startPos, Vector3 endPos, float angle,
                               float scaleG, Action callback);
    /// The flight time of the jump whose top is at `maxHeight`: the larger root of
    /// -4.905 scaleG t^2 + u t + (start y - end y) = 0 with u = sqrt(2 * 9.81 * scaleG * (maxHeight - start
    /// y)); without gravity the root of the linear equation. 0 when there is no such time (a top below the
    /// start, a negative discriminant, neither gravity nor upward speed). `transform` and `callback` are
    /// not used.
    static float GetTimeOfJump(const Transform* transform, Vector3 startPos, Vector3 endPos, float maxHeight,
                               float scaleG, const Action& callback);
    /// The speed JumpToTime leaves with for that time; no speed (with a warning) for a time that is not
    /// positive and finite.
    static JumpInfo GetJumpInfoByTime(Vector3 startPos, Vector3 endPos, float timeX, float scaleG);

private:
    // The flight itself; the handle is taken when the routine is made, so a transform destroyed before the
    // start reads as none. `noFlight` is the warning for a time that cannot be flown (empty: none).
    static Routine Fly(Ref<Transform> target, bool given, Vector3 startPos, Vector3 endPos, float timeX,
                       float scaleG, Action callback, std::string noFlight);
};

}  // namespace Loomkit::Assistants::ExtensionMethods
