/*
 * Computes flight times for ballistic arcs and plays arcs and constant-acceleration pulls frame by
 * frame as coroutines. The speed, height and angle jumps each reduce their parameter to a flight
 * time and hand it to JumpWithTime, which derives the launch velocity from that time. The time
 * formulas answer 0 when no arc exists, and the routines skip their frame loop for such a time, so
 * start, update and complete are still reported in that order. Each running move keeps its state
 * in its own coroutine frame.
 */
#include "core/utils/Move2DUlts.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/utils/Math2DUlts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kGravity = 9.81f;
// Must stay half of kGravity: launch speeds are solved with this value while the frame loop
// integrates with the other.
constexpr float kHalfGravity = 4.905f;

// A callback that throws is logged and the move goes on.
void Notify(const Move2DUlts::MoveCallback& callback, const CurrentMoveInfo& info) {
    // Callbacks default to empty, and calling an empty std::function throws.
    if (callback) SafeCall([&] { callback(info); });
}

// A flight that takes time at all; anything else (0, negative, not a number, endless) arrives at once.
bool TakesTime(float seconds) {
    return seconds > 0 && std::isfinite(seconds);
}

}  // namespace

float Move2DUlts::GetTimeOfJumpWithMaxHeight(const MoveInput& input, float maxHeight, float scaleGravity) {
    const float g = kGravity * scaleGravity;
    const float a = -g / 2;
    const float c = input.startPos.y - input.endPos.y;
    // Square of the launch speed that just reaches maxHeight: a rise of 2 at scale 1 gives 39.24,
    // so v is about 6.26.
    const float launch = 2 * g * (maxHeight - input.startPos.y);
    // A top below the start (or a gravity that pushes up) leaves no launch speed: there is no such jump.
    if (!(launch >= 0)) return 0;
    const float v = std::sqrt(launch);
    // Without gravity there is no launch speed either, so no arc reaches the end.
    if (a == 0) return 0;
    float d = v * v - 4 * a * c;
    // A top exactly at the end height gives a discriminant of 0 that rounding may push just below it.
    if (d < 0 && d > -1e-5f * std::max(v * v, 1.0f)) d = 0;
    float result;
    if (d < 0) {
        return 0;
    } else if (d == 0) {
        result = std::max(-v / (2 * a), 0.0f);
    } else {
        float root = std::sqrt(d);
        // The later root is the landing on the way down. Level ends with a rise of 2 give roots 0
        // and about 1.28 seconds.
        result = std::max((-v - root) / (2 * a), (-v + root) / (2 * a));
    }
    return std::isfinite(result) ? result : 0.0f;
}

float Move2DUlts::SpeedX2Time(const MoveInput& input, float speedX, float scaleGravity) {
    float dx = std::fabs(input.endPos.x - input.startPos.x);
    float xTime = 0;
    if (std::fabs(speedX) > 0) {
        xTime = dx / std::fabs(speedX);
    } else {
        Debug::LogError(
            "Move2DUlts.SpeedX2Time: speedX must not be 0; the jump takes the time of its height.");
    }
    // The lowest arc touching both ends sets the minimum time. Rising 2 needs about 0.64 s, so dx
    // 6 at speedX 12 (0.5 s) is stretched to 0.64 s, while speedX 3 keeps its 2 s.
    float top = std::max(input.startPos.y, input.endPos.y);
    float heightTime = GetTimeOfJumpWithMaxHeight(input, top, scaleGravity);
    return std::isfinite(xTime) ? std::max(xTime, heightTime) : heightTime;
}

float Move2DUlts::Angle2Time(const MoveInput& input, float angle, float scaleGravity) {
    float dx = std::fabs(input.endPos.x - input.startPos.x);
    float dy = input.endPos.y - input.startPos.y;
    // Solves dy = dx * tan(angle) - 4.905 * scale * t² for t². With dx 9.81, dy 0 and 45 degrees
    // this is 2, so t is about 1.41.
    float squared = (dy - dx * std::tan(angle * Math2DUlts::kDeg2Rad)) / (-kHalfGravity * scaleGravity);
    // An end above the launch line gives a negative square; the negated test also catches NaN.
    if (!(squared >= 0) || !std::isfinite(squared)) return 0;
    return std::sqrt(squared);
}

Routine Move2DUlts::JumpWithTime(MoveInput input, MoveSetting setting, float time, MoveCallback onUpdate,
                                 MoveCallback onComplete, MoveCallback onStart) {
    const Vector3 start = input.startPos;
    const float flight = time;
    const bool flies = TakesTime(flight);
    const float gravity = -kGravity * setting.scaleGravity;
    float ux = 0, uy = 0;
    if (flies) {
        ux = std::fabs(input.endPos.x - start.x) / flight;
        if (input.endPos.x < start.x) ux = -ux;
        // Solved so the arc's height equals the end's at t = flight: level ends and 1 second give
        // 4.905 upwards.
        uy = (input.endPos.y - start.y + flight * flight * setting.scaleGravity * kHalfGravity) / flight;
    }
    CurrentMoveInfo info;
    info.currentPosition = start;
    info.currentVelocity = {ux, uy, 0};
    info.currentTime = 0;
    Notify(onStart, info);

    float t = 0;
    // Each pass reports the previous step before waiting. With flight 0.05 and steps of 0.02,
    // updates carry 0, 0.02 and 0.04; the overshoot to 0.06 is replaced by the final report at
    // 0.05.
    while (flies && t < flight) {
        Notify(onUpdate, info);
        co_await NextFrame();
        float dt = setting.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        t += dt * setting.timeScale;
        // Evaluated from the start point rather than accumulated, so frame length does not bend
        // the arc.
        info.currentPosition = {start.x + t * ux, start.y + t * uy + 0.5f * gravity * t * t, 0};
        info.currentVelocity.y = uy + gravity * t;
        info.currentTime = t;
    }
    // The last step lands exactly on the end, at the flight time.
    info.currentPosition = input.endPos;
    if (flies) {
        info.currentTime = flight;
        info.currentVelocity.y = uy + gravity * flight;
    }
    Notify(onUpdate, info);
    Notify(onComplete, info);
}

Routine Move2DUlts::JumpWithSpeed(MoveInput input, MoveSetting setting, float speedX, MoveCallback onUpdate,
                                  MoveCallback onComplete, MoveCallback onStart) {
    // Not a coroutine itself, so the time is computed, and a zero speedX logged, at the call.
    float time = SpeedX2Time(input, speedX, setting.scaleGravity);
    return JumpWithTime(input, setting, time, std::move(onUpdate), std::move(onComplete), std::move(onStart));
}

Routine Move2DUlts::JumpWithMaxHeight(MoveInput input, MoveSetting setting, float maxHeight,
                                      MoveCallback onUpdate, MoveCallback onComplete, MoveCallback onStart) {
    float time = GetTimeOfJumpWithMaxHeight(input, maxHeight, setting.scaleGravity);
    return JumpWithTime(input, setting, time, std::move(onUpdate), std::move(onComplete), std::move(onStart));
}

Routine Move2DUlts::JumpToAngle(MoveInput input, MoveSetting setting, float angle, MoveCallback onUpdate,
                                MoveCallback onComplete, MoveCallback onStart) {
    float time = Angle2Time(input, angle, setting.scaleGravity);
    return JumpWithTime(input, setting, time, std::move(onUpdate), std::move(onComplete), std::move(onStart));
}

Routine Move2DUlts::Pull(MoveInput input, Vector2 initVelo, float timeTaken, MoveCallback onUpdate,
                         MoveCallback onComplete, MoveCallback onStart) {
    const float duration = timeTaken;
    const bool moves = TakesTime(duration);
    Vector2 acceleration;
    if (moves) {
        Vector2 delta = Vector2(input.endPos) - Vector2(input.startPos);
        // From delta = v0 * T + a * T² / 2: a delta of 10 from rest in 2 seconds gives 5.
        acceleration = (delta - initVelo * duration) * 2.0f / (duration * duration);
        // A tiny duration can square to 0 and make the quotient infinite or NaN.
        if (!acceleration.IsFinite()) acceleration = Vector2::zero();
    }
    CurrentMoveInfo info;
    info.currentPosition = input.startPos;
    info.currentVelocity = {initVelo.x, initVelo.y, 0};
    info.currentTime = 0;
    Notify(onStart, info);

    float t = 0;
    while (moves && t < duration) {
        Notify(onUpdate, info);
        co_await NextFrame();
        float dt = Time::deltaTime();
        t += dt;
        // Uses the velocity from the start of the step, so positions only approximate the curve
        // and the final snap closes the gap.
        info.currentPosition += info.currentVelocity * dt;
        Vector2 v = initVelo + acceleration * t;
        info.currentVelocity.x = v.x;
        info.currentVelocity.y = v.y;
        info.currentTime = t;
    }
    // The last step lands exactly on the end, at the pull's duration.
    info.currentPosition = input.endPos;
    if (moves) {
        Vector2 v = initVelo + acceleration * duration;
        info.currentVelocity = {v.x, v.y, 0};
        info.currentTime = duration;
    }
    Notify(onUpdate, info);
    Notify(onComplete, info);
}
