/*
 * Computes jump arcs under scaled gravity and flies a transform along them. The jump variants
 * differ only in how they obtain a flight time; from that time one shared routine derives the
 * leaving speed, steps the position each frame and lands on the exact end point. Times that cannot
 * be flown are passed on as zero or non-finite values, which the flight routine turns into an
 * immediate landing.
 */
#include "core/utils/ExtensionMethods/Math2DUlts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/utils/ExtensionMethods/JumpSteps.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Loomkit::Assistants::ExtensionMethods {

namespace {

using JumpSteps::Complete;
using JumpSteps::Steppable;

// The horizontal and vertical leaving speeds of a jump of `timeX` seconds (timeX steppable).
Vector3 LeavingSpeed(Vector3 startPos, Vector3 endPos, float timeX, float scaleG) {
    float vx = std::fabs(endPos.x - startPos.x) / timeX;
    if (endPos.x < startPos.x) vx = -vx;
    // Height after timeX is vy * timeX minus the gravity drop, solved for vy. A rise of 3 in 1
    // second at scale 1 needs 3 + 4.905 = 7.905.
    const float vy = (endPos.y - startPos.y + Math2DUlts::kHalfGravity * scaleG * timeX * timeX) / timeX;
    return {vx, vy, 0};
}

// Puts the transform on the end and calls back: the landing, and the whole of a jump that cannot fly.
void Land(Transform* transform, Vector3 endPos, const Math2DUlts::Action& callback) {
    transform->SetPosition(endPos);
    Complete(callback);
}

}  // namespace

Routine Math2DUlts::Fly(Ref<Transform> target, bool given, Vector3 startPos, Vector3 endPos, float timeX,
                        float scaleG, Action callback, std::string noFlight) {
    if (!target) {
        Debug::LogError(given ? "Math2DUlts: the transform of the jump was destroyed before it started."
                              : "Math2DUlts: the transform of the jump is null.");
        co_return;
    }
    // This one test handles every unusable time, so callers need no check of their own; the
    // callback still runs.
    if (!Steppable(timeX) || !std::isfinite(scaleG)) {
        if (!noFlight.empty()) Debug::LogWarning(noFlight);
        Land(target.get(), endPos, callback);
        co_return;
    }
    const Vector3 leaving = LeavingSpeed(startPos, endPos, timeX, scaleG);
    const float vx = leaving.x;
    float vy = leaving.y;
    target->SetPosition(startPos);
    // A step each frame while flight time remains; the landing follows the step that used up the rest.
    float remaining = timeX;
    // The first step runs before any wait, and the last step lands in its own frame. With 0.05
    // seconds left and steps of 0.02, the third step brings `remaining` to about -0.01 and ends
    // the loop.
    while (true) {
        const float dt = Time::deltaTime();
        Vector3 p = target->position();
        p.x += vx * dt;
        p.y += vy * dt;
        target->SetPosition(p);
        vy -= kGravity * scaleG * dt;
        remaining -= dt;
        if (remaining <= 0) break;
        co_await NextFrame();
        if (!target) co_return;
    }
    Land(target.get(), endPos, callback);
}

Routine Math2DUlts::JumpToTime(Transform* transform, Vector3 startPos, Vector3 endPos, float timeX,
                               float scaleG, Action callback) {
    return Fly(Ref<Transform>(transform), transform != nullptr, startPos, endPos, timeX, scaleG,
               std::move(callback), {});
}

Routine Math2DUlts::JumpTo(Transform* transform, Vector3 startPos, Vector3 endPos, float speedX, float scaleG,
                           Action callback) {
    const float timeX = std::fabs(endPos.x - startPos.x) / std::fabs(speedX);  // 0 / 0 and x / 0 land at once
    return JumpToTime(transform, startPos, endPos, timeX, scaleG, std::move(callback));
}

Routine Math2DUlts::JumpToHeight(Transform* transform, Vector3 startPos, Vector3 endPos, float maxHeight,
                                 float scaleG, Action callback) {
    // Worked out when the routine is made, and before `callback` is moved from below. A result of
    // 0 makes Fly log the warning and land.
    const float timeX = GetTimeOfJump(transform, startPos, endPos, maxHeight, scaleG, callback);
    return Fly(Ref<Transform>(transform), transform != nullptr, startPos, endPos, timeX, scaleG,
               std::move(callback),
               "Math2DUlts.JumpToHeight: no jump with its top at " + std::to_string(maxHeight) +
                   " reaches the end; landing there at once");
}

Routine Math2DUlts::JumpToAngle(Transform* transform, Vector3 startPos, Vector3 endPos, float angle,
                                float scaleG, Action callback) {
    const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    // From dy = |dx| * tan(angle) - 4.905 * scaleG * t^2. For dx 4.905, dy 0, 45 degrees and scale
    // 1 the square is 1, a flight of one second.
    const float square = (dy - std::fabs(dx) * std::tan(angle * kDeg2Rad)) / (-kHalfGravity * scaleG);
    const float timeX = square > 0 ? std::sqrt(square) : 0.0f;  // no root: lands at once
    return JumpToTime(transform, startPos, endPos, timeX, scaleG, std::move(callback));
}

float Math2DUlts::GetTimeOfJump(const Transform*, Vector3 startPos, Vector3 endPos, float maxHeight,
                                float scaleG, const Action&) {
    const float rise = 2 * kGravity * scaleG * (maxHeight - startPos.y);
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(rise >= 0)) return 0;  // a top below the start (or no number): no such jump
    const double u = std::sqrt(double(rise));
    const double a = -double(kHalfGravity) * scaleG;
    const double c = double(startPos.y) - endPos.y;
    double t = 0;
    if (a == 0) {
        if (u == 0) return 0;
        t = -c / u;
    } else {
        const double discriminant = u * u - 4 * a * c;
        // Negative when the end lies above the requested top, so the arc never gets there.
        if (discriminant < 0) return 0;
        const double root = std::sqrt(discriminant);
        // The larger root is the crossing on the way down. Level ground with a top 4.905 above the
        // start at scale 1 gives u = 9.81 and roots 0 and 2, so the flight lasts 2 seconds. Taking
        // the maximum works whichever sign `a` has.
        t = std::max((-u + root) / (2 * a), (-u - root) / (2 * a));
    }
    return std::isfinite(t) ? static_cast<float>(t) : 0.0f;
}

JumpInfo Math2DUlts::GetJumpInfoByTime(Vector3 startPos, Vector3 endPos, float timeX, float scaleG) {
    if (!Steppable(timeX)) {
        Debug::LogWarning("Math2DUlts.GetJumpInfoByTime: a flight time of " + std::to_string(timeX) +
                          " s gives no leaving speed");
        return {};
    }
    // Uses the same helper as Fly, so the reported speed matches the one a real jump leaves with.
    return JumpInfo{LeavingSpeed(startPos, endPos, timeX, scaleG)};
}

}  // namespace Loomkit::Assistants::ExtensionMethods
