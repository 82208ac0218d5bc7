/*
 * Flattens a transform's parent chain into a 2D pose, and records that chain so a later change to
 * it can be noticed. Capture and MatchesDeep both walk from the transform up to the root, one
 * storing each link with its version, the other comparing them. The first four links go into fixed
 * arrays and further ones into a vector made on first need.
 */
#include "platform/physics/PhysicsDetail.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace physics_detail {

Pose2D WorldPose(const Transform* t) {
    Vector3 p = t->localPosition();
    Quaternion q = t->localRotation();
    for (const Transform* up = t->parent(); up; up = up->parent()) {
        p = up->localPosition() + up->localRotation() * Vector3::Scale(up->localScale(), p);
        q = up->localRotation() * q;
    }
    Vector3 right = q.normalized() * Vector3::right();
    Pose2D pose;
    pose.position = p;
    pose.angle = std::atan2(right.y, right.x);
    return pose;
}

bool PoseIsSane(const Pose2D& pose) {
    auto ok = [](float v) { return std::isfinite(v) && std::fabs(v) <= MaxCoordinate; };
    return ok(pose.position.x) && ok(pose.position.y) && std::isfinite(pose.position.z) &&
           std::isfinite(pose.angle);
}

bool ChainStamp::MatchesDeep(const Transform* t) const {
    if (_depth < 0) return false;
    int i = 0;
    // In a chain of six, links 0 to 3 are compared here and links 4 and 5 below, as entries 0 and
    // 1 of the vector.
    for (; t && i < Inline; t = t->parent(), ++i)
        if (i >= _depth || _links[i] != t || _versions[i] != t->version()) return false;
    for (; t; t = t->parent(), ++i) {
        if (i >= _depth) return false;
        const Link& link = (*_deeper)[size_t(i - Inline)];
        if (link.transform != t || link.version != t->version()) return false;
    }
    return i == _depth;
}

void ChainStamp::Capture(const Transform* t) {
    _depth = 0;
    if (_deeper) _deeper->clear();
    for (; t; t = t->parent(), ++_depth) {
        if (_depth < Inline) {
            _links[_depth] = t;
            _versions[_depth] = t->version();
            continue;
        }
        if (!_deeper) _deeper = std::make_unique<std::vector<Link>>();
        _deeper->push_back({t, t->version()});
    }
}

}  // namespace physics_detail
