/*
 * Drives a transform's scale, position or z angle through time with coroutines that step once a
 * frame. The public calls wrap the raw pointer in a Ref and pass it to a private Run routine,
 * which checks it and works out a constant acceleration before looping; the speed-to-speed move
 * only computes a duration and defers to the timed one. Frame steps merely approximate the curve,
 * so a last assignment sets the exact end value before onComplete runs.
 */
#include "core/utils/ExtensionMethods/Animation2DUlts.h"

#include <cmath>
#include <string>

#include "core/utils/ExtensionMethods/JumpSteps.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Loomkit::Assistants::ExtensionMethods {

namespace {

using JumpSteps::Complete;
using JumpSteps::Steppable;

// A routine made for a transform that is null (or was destroyed before the start) says so once.
bool Present(const Ref<Transform>& target, bool given, const char* operation) {
    // An empty Ref looks the same for both failures; `given`, recorded when the routine was made,
    // tells a null argument from a later destruction.
    if (target) return true;
    Debug::LogError(
        std::string("Animation2DUlts.") + operation +
        (given ? ": the transform was destroyed before the routine started." : ": the transform is null."));
    return false;
}

void SetZAngle(Transform* transform, float angle) {
    Vector3 euler = transform->eulerAngles();
    euler.z = angle;
    transform->SetEulerAngles(euler);
}

}  // namespace

// ---- the elastic pulse ----

Routine Animation2DUlts::Elastic(Transform* transform, float time, Vector3 startScale, float endMutiple,
                                 Action onComplete, Action onUpdate, Action onMax) {
    // The Ref is taken here, not in the coroutine body, because the body may start after the
    // transform is gone and a raw pointer could not show that.
    return RunElastic(Ref<Transform>(transform), transform != nullptr, time, startScale, endMutiple,
                      std::move(onComplete), std::move(onUpdate), std::move(onMax));
}

Routine Animation2DUlts::RunElastic(Ref<Transform> target, bool given, float time, Vector3 startScale,
                                    float endMutiple, Action onComplete, Action onUpdate, Action onMax) {
    if (!Present(target, given, "Elastic")) co_return;
    if (Steppable(time) && std::isfinite(endMutiple)) {
        // The speed falls to zero at `half`, having added endMutiple - 1 to the factor, and the
        // same deceleration then takes it back. With time 0.4 and endMutiple 1.2, half is 0.2, the
        // speed starts at 2 and the acceleration is -10, so the gain is 2 * 0.2 / 2 = 0.2.
        const float half = time / 2;
        const float acceleration = -2 * (endMutiple - 1) / (half * half);
        float velocity = 2 * (endMutiple - 1) / half;
        float factor = 1;
        float elapsed = 0;
        while (elapsed < time) {
            const float dt = Time::deltaTime();
            target->SetLocalScale(startScale * factor);
            elapsed += dt;
            const float before = velocity;
            velocity += acceleration * dt;
            // A sign change marks the turn; the second test serves an endMutiple below 1, where
            // the factor first shrinks. An endMutiple of exactly 1 keeps the speed at zero, so
            // onMax does not run.
            if ((before > 0 && velocity <= 0) || (before < 0 && velocity >= 0)) Complete(onMax);
            factor += velocity * dt;
            co_await NextFrame();
            if (!target) co_return;
            Complete(onUpdate);
            // Tested again because onUpdate itself may destroy the transform, which the next pass
            // or the final assignment would then use.
            if (!target) co_return;
        }
    }
    target->SetLocalScale(startScale);
    Complete(onComplete);
}

// ---- moves ----

Routine Animation2DUlts::MoveFastTime(Transform* transform, float startVelo, float time, Vector3 posEnd,
                                      Action onComplete, Action onUpdate) {
    return RunMoveFastTime(Ref<Transform>(transform), transform != nullptr, startVelo, time, posEnd,
                           std::move(onComplete), std::move(onUpdate));
}

Routine Animation2DUlts::RunMoveFastTime(Ref<Transform> target, bool given, float startVelo, float time,
                                         Vector3 posEnd, Action onComplete, Action onUpdate) {
    if (!Present(target, given, "MoveFastTime")) co_return;
    if (Steppable(time) && std::isfinite(startVelo)) {
        const float distance = Vector3::Distance(target->position(), posEnd);
        // Solves distance = startVelo * time + acceleration * time^2 / 2. A distance of 10 in 2
        // seconds from speed 2 gives 2 * (10 - 4) / 4 = 3, so the move ends at speed 8.
        const float acceleration = 2 * (distance - startVelo * time) / (time * time);
        float velocity = startVelo;
        float elapsed = 0;
        while (elapsed < time) {
            const float dt = Time::deltaTime();
            target->SetPosition(Vector3::MoveTowards(target->position(), posEnd, velocity * dt));
            elapsed += dt;
            // Computed from the total elapsed time rather than added up, so rounding does not
            // build up in the speed.
            velocity = startVelo + acceleration * elapsed;
            co_await NextFrame();
            if (!target) co_return;
            Complete(onUpdate);
            if (!target) co_return;
        }
    }
    target->SetPosition(posEnd);
    Complete(onComplete);
}

Routine Animation2DUlts::MoveFast(Transform* transform, float startVelo, float endVelo, Vector3 posEnd,
                                  Action onComplete, Action onUpdate) {
    return RunMoveFast(Ref<Transform>(transform), transform != nullptr, startVelo, endVelo, posEnd,
                       std::move(onComplete), std::move(onUpdate));
}

Routine Animation2DUlts::RunMoveFast(Ref<Transform> target, bool given, float startVelo, float endVelo,
                                     Vector3 posEnd, Action onComplete, Action onUpdate) {
    if (!Present(target, given, "MoveFast")) co_return;
    // The distance is taken when the move starts, as MoveFastTime takes it; a zero speed sum lands at once.
    const float distance = Vector3::Distance(target->position(), posEnd);
    // The average speed is half the sum: distance 10 with speeds 2 and 8 takes 20 / 10 = 2
    // seconds. A zero or negative sum yields a time that Steppable rejects, and the timed move
    // then goes straight to posEnd.
    const float time = 2 * distance / (startVelo + endVelo);
    Routine move =
        RunMoveFastTime(target, given, startVelo, time, posEnd, std::move(onComplete), std::move(onUpdate));
    co_await move;
}

// ---- the turn ----

Routine Animation2DUlts::RotateFastTime(Transform* transform, float startVelo, float time, float angleEnd,
                                        Action onComplete, Action onUpdate) {
    return RunRotateFastTime(Ref<Transform>(transform), transform != nullptr, startVelo, time, angleEnd,
                             std::move(onComplete), std::move(onUpdate));
}

Routine Animation2DUlts::RunRotateFastTime(Ref<Transform> target, bool given, float startVelo, float time,
                                           float angleEnd, Action onComplete, Action onUpdate) {
    if (!Present(target, given, "RotateFastTime")) co_return;
    if (Steppable(time) && std::isfinite(startVelo) && std::isfinite(angleEnd)) {
        float angle = target->eulerAngles().z;
        // The difference is signed and not wrapped, so a turn from 350 to 10 goes back through 340
        // degrees rather than forward through 20.
        const float acceleration = 2 * (angleEnd - angle - startVelo * time) / (time * time);
        float velocity = startVelo;
        float elapsed = 0;
        while (elapsed < time) {
            const float dt = Time::deltaTime();
            // The angle is written before it advances, so the first step shows the starting angle.
            // The running value stays in the local variable and is not read back from the
            // transform.
            SetZAngle(target.get(), angle);
            angle += velocity * dt;
            elapsed += dt;
            velocity = startVelo + acceleration * elapsed;
            co_await NextFrame();
            if (!target) co_return;
            Complete(onUpdate);
            if (!target) co_return;
        }
    }
    SetZAngle(target.get(), angleEnd);
    Complete(onComplete);
}

// ---- the pull ----

Routine Animation2DUlts::Pull(Transform* transform, Vector3 startPoint, Vector3 endPoint, Vector3 initVelo,
                              float timeTaken, Action onComplete, Action onUpdate) {
    return RunPull(Ref<Transform>(transform), transform != nullptr, startPoint, endPoint, initVelo, timeTaken,
                   std::move(onComplete), std::move(onUpdate));
}

Routine Animation2DUlts::RunPull(Ref<Transform> target, bool given, Vector3 startPoint, Vector3 endPoint,
                                 Vector3 initVelo, float timeTaken, Action onComplete, Action onUpdate) {
    if (!Present(target, given, "Pull")) co_return;
    if (Steppable(timeTaken)) {
        const float squared = timeTaken * timeTaken;
        // Each axis is solved with its sign, so a pull may reverse on the way: from x 0 to 4 in 2
        // seconds at initial speed 5, ax is 2 * (4 - 10) / 4 = -3 and the final speed is -1.
        const float ax = 2 * (endPoint.x - startPoint.x - initVelo.x * timeTaken) / squared;
        const float ay = 2 * (endPoint.y - startPoint.y - initVelo.y * timeTaken) / squared;
        Vector3 velocity = initVelo;
        target->SetPosition(startPoint);
        float elapsed = 0;
        while (elapsed < timeTaken) {
            const float dt = Time::deltaTime();
            target->SetPosition(target->position() + velocity * dt);
            elapsed += dt;
            velocity.x = initVelo.x + ax * elapsed;
            velocity.y = initVelo.y + ay * elapsed;
            co_await NextFrame();
            if (!target) co_return;
            Complete(onUpdate);
            if (!target) co_return;
        }
    }
    target->SetPosition(endPoint);
    Complete(onComplete);
}

}  // namespace Loomkit::Assistants::ExtensionMethods
