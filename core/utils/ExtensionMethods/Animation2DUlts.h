// The older motion routines: an elastic scale pulse, a move and a turn under constant acceleration, and a
// pull from a start speed to an end point.
//
//   host->StartRoutine(Animation2DUlts::Elastic(coin->transform(), 0.4f, Vector3::one(), 1.2f, done, {},
//   {}));
//
// The routines are returned unstarted; start them on a host of your choice. Each step uses the scaled
// frame time of its frame (held at time scale 0), `onUpdate` runs after each stepped frame, and every
// routine ends by putting the transform exactly on its target (scale, position or angle) and then calling
// `onComplete`. A duration that is not a positive finite number (a zero time, a zero speed sum, nothing to
// cover) does that at once, inside the start call. A transform destroyed before or during the motion ends
// the routine without a callback; a null one logs an error and does nothing.
#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace Loomkit::Assistants::ExtensionMethods {

class Animation2DUlts {
public:
    using Action = std::function<void()>;

    /// Scales `startScale` by a factor that rises from 1 to `endMutiple` in time / 2 and falls back to 1
    /// at `time` (constant deceleration); `onMax` runs once, in the step where the factor turns.
    static Routine Elastic(Transform* transform, float time, Vector3 startScale, float endMutiple,
                           Action onComplete, Action onUpdate, Action onMax);
    /// Moves from the current position to `posEnd`, from speed `startVelo` to `endVelo` under constant
    /// acceleration: MoveFastTime with 2 * distance / (startVelo + endVelo) seconds.
    static Routine MoveFast(Transform* transform, float startVelo, float endVelo, Vector3 posEnd,
                            Action onComplete, Action onUpdate);
    /// Moves from the current position to `posEnd` in `time` seconds, leaving at `startVelo` under the
    /// constant acceleration that covers the distance in that time; no step passes `posEnd`.
    static Routine MoveFastTime(Transform* transform, float startVelo, float time, Vector3 posEnd,
                                Action onComplete, Action onUpdate);
    /// Turns the z angle from its current value to `angleEnd` degrees in `time` seconds, leaving at
    /// `startVelo` degrees per second under constant acceleration; x and y angles are kept.
    static Routine RotateFastTime(Transform* transform, float startVelo, float time, float angleEnd,
                                  Action onComplete, Action onUpdate);
    /// From `startPoint` with speed `initVelo`, accelerating in x and y so as to be at `endPoint` after
    /// `timeTaken` seconds (z keeps moving at initVelo's z until the end puts it on `endPoint`).
    static Routine Pull(Transform* transform, Vector3 startPoint, Vector3 endPoint, Vector3 initVelo,
                        float timeTaken, Action onComplete, Action onUpdate);

private:
    static Routine RunElastic(Ref<Transform> target, bool given, float time, Vector3 startScale,
                              float endMutiple, Action onComplete, Action onUpdate, Action onMax);
    static Routine RunMoveFastTime(Ref<Transform> target, bool given, float startVelo, float time,
                                   Vector3 posEnd, Action onComplete, Action onUpdate);
    static Routine RunMoveFast(Ref<Transform> target, bool given, float startVelo, float endVelo,
                               Vector3 posEnd, Action onComplete, Action onUpdate);
    static Routine RunRotateFastTime(Ref<Transform> target, bool given, float startVelo, float time,
                                     float angleEnd, Action onComplete, Action onUpdate);
    static Routine RunPull(Ref<Transform> target, bool given, Vector3 startPoint, Vector3 endPoint,
                           Vector3 initVelo, float timeTaken, Action onComplete, Action onUpdate);
};

}  // namespace Loomkit::Assistants::ExtensionMethods
