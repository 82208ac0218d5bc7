// Scripted motion of the toolbox: ballistic jumps (gravity 9.81 times a scale) and constant-acceleration
// pulls between two points, as timed routines that report every step through callbacks, plus the time
// formulas behind them.
//
// The routines are returned unstarted; run them on a host of your choice (`host->StartRoutine(...)`). Every
// routine that ends puts the position exactly on the end point: a flight time that is not a positive finite
// number (no such jump, a zero duration) arrives at once.
#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

/// The two ends of a move.
struct MoveInput {
    Vector3 startPos;
    Vector3 endPos;
    MoveInput() = default;
    /// A move from `startPos` to `endPos`.
    MoveInput(Vector3 startPos_, Vector3 endPos_) : startPos(startPos_), endPos(endPos_) {}
};

/// How a jump runs: its own time scale, whether it follows unscaled time, and the gravity scale.
struct MoveSetting {
    float timeScale = 1;
    bool ignoreTimeScale = false;
    float scaleGravity = 1;
    /// Time scale 1, following the game's scaled time, gravity scale 1.
    static const MoveSetting Default;
};
inline const MoveSetting MoveSetting::Default{1.0f, false, 1.0f};

/// The state of a move as the callbacks see it.
struct CurrentMoveInfo {
    Vector3 currentPosition;
    Vector3 currentVelocity;
    /// Seconds since the start of the move.
    float currentTime = 0;
};

class Move2DUlts {
public:
    /// Receives a copy of the current state of a move.
    using MoveCallback = std::function<void(CurrentMoveInfo)>;

    /// Flight time of a jump from start to end that rises to `maxHeight`; 0 when no such jump exists.
    static float GetTimeOfJumpWithMaxHeight(const MoveInput& input, float maxHeight, float scaleGravity = 1);
    /// The larger of |dx| / |speedX| and the time of a jump whose top is the higher end. A zero `speedX`
    /// sets no horizontal limit (an error is logged).
    static float SpeedX2Time(const MoveInput& input, float speedX, float scaleGravity);
    /// Flight time of a jump leaving at `angle` degrees; 0 when that angle cannot reach the end.
    static float Angle2Time(const MoveInput& input, float angle, float scaleGravity = 1);

    /// The jump routine with flight time `time`: onStart, onUpdate every frame, onComplete on landing.
    static Routine JumpWithTime(MoveInput input, MoveSetting setting, float time, MoveCallback onUpdate = {},
                                MoveCallback onComplete = {}, MoveCallback onStart = {});
    /// JumpWithTime with the time of SpeedX2Time.
    static Routine JumpWithSpeed(MoveInput input, MoveSetting setting, float speedX,
                                 MoveCallback onUpdate = {}, MoveCallback onComplete = {},
                                 MoveCallback onStart = {});
    /// JumpWithTime with the time of GetTimeOfJumpWithMaxHeight.
    static Routine JumpWithMaxHeight(MoveInput input, MoveSetting setting, float maxHeight,
                                     MoveCallback onUpdate = {}, MoveCallback onComplete = {},
                                     MoveCallback onStart = {});
    /// JumpWithTime with the time of Angle2Time.
    static Routine JumpToAngle(MoveInput input, MoveSetting setting, float angle, MoveCallback onUpdate = {},
                               MoveCallback onComplete = {}, MoveCallback onStart = {});
    /// The pull routine: from start with `initVelo`, constant acceleration, at the end after `timeTaken`
    /// scaled seconds.
    static Routine Pull(MoveInput input, Vector2 initVelo, float timeTaken, MoveCallback onUpdate = {},
                        MoveCallback onComplete = {}, MoveCallback onStart = {});
};

namespace QuorrinUlts::Ults {
/// The same motion helpers and records under the utilities' own namespace.
using Move2DUlts = ::Move2DUlts;
using MoveInput = ::MoveInput;
using MoveSetting = ::MoveSetting;
using CurrentMoveInfo = ::CurrentMoveInfo;
}  // namespace QuorrinUlts::Ults
