// Inside platform/physics: what bodies and colliders remember of their transforms between steps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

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
/// The first links are kept inline, in one cache line: the physics reads a stamp per body every step.
class alignas(64) ChainStamp {
public:
    ChainStamp() = default;
    ChainStamp(ChainStamp&&) noexcept = default;
    ChainStamp& operator=(ChainStamp&&) noexcept = default;

    /// True when the chain and every version are as captured.
    bool Matches(const Transform* t) const {
        if (_depth < 0 || _depth > Inline) return MatchesDeep(t);
        for (int i = 0; i < _depth; ++i, t = t->parent())
            if (t != _links[i] || t->version() != _versions[i]) return false;
        return t == nullptr;
    }
    void Capture(const Transform* t);
    /// Matches for the transform the chain was captured from (false before any capture).
    bool StillMatches() const {
        if (_depth < 1 || _depth > Inline) return _depth > 0 && MatchesDeep(_links[0]);
        const Transform* t = _links[0];
        for (int i = 0;;) {
            if (t->version() != _versions[i]) return false;
            t = t->parent();
            if (++i == _depth) return t == nullptr;
            if (t != _links[i]) return false;
        }
    }
    /// Forgets the capture, so the next Matches is false.
    void Clear() { _depth = -1; }

private:
    bool MatchesDeep(const Transform* t) const;

    static constexpr int Inline = 4;
    struct Link {
        const Transform* transform = nullptr;
        unsigned version = 0;
    };
    int _depth = -1;
    unsigned _versions[Inline] = {};
    const Transform* _links[Inline] = {};
    std::unique_ptr<std::vector<Link>> _deeper;  // the links past the inline ones, for deep chains
};

}  // namespace physics_detail
