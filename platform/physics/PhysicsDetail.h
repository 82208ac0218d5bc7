// Inside platform/physics: what bodies and colliders remember of their transforms between steps.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

class Transform;

namespace physics_detail {

class PhysicsWorld;
class ShapeSink;
struct ShapeSet;

/// The world pose of a transform as a 2D body sees it: position (z kept for writing back) and the angle
/// of its x axis about z, in radians.
struct Pose2D {
    Vector3 position;
    float angle = 0;
};

/// The pose through the whole parent chain, computed the way Transform computes it.
Pose2D WorldPose(const Transform* t);
/// Finite and within the range the physics accepts (|coordinate| <= MaxCoordinate).
bool PoseIsSane(const Pose2D& pose);

/// The largest coordinate or size the physics accepts; farther is refused as bad input.
constexpr float MaxCoordinate = 1.0e6f;

/// Remembers a transform's parent chain with each link's version. A transform's version rises on every
/// change of it (re-parenting included), so while every link still matches, nothing up the chain moved.
class ChainStamp {
public:
    /// True when the chain and every version are as captured (always false past MaxDepth links).
    bool Matches(const Transform* t) const;
    void Capture(const Transform* t);
    /// Forgets the capture, so the next Matches is false.
    void Clear() { _depth = -1; }

private:
    static constexpr int MaxDepth = 8;
    struct Link {
        const Transform* transform = nullptr;
        unsigned version = 0;
    };
    int _depth = -1;
    Link _links[MaxDepth];  // each link beside its version: the usual short chain reads one cache line
};

}  // namespace physics_detail
