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

bool ChainStamp::Matches(const Transform* t) const {
    int i = 0;
    for (; t; t = t->parent(), ++i)
        if (i >= _depth || _links[i].transform != t || _links[i].version != t->version()) return false;
    return i == _depth;
}

void ChainStamp::Capture(const Transform* t) {
    _depth = 0;
    for (; t; t = t->parent()) {
        if (_depth == MaxDepth) {
            _depth = -1;  // too deep to remember: compared afresh every step
            return;
        }
        _links[_depth] = {t, t->version()};
        ++_depth;
    }
}

}  // namespace physics_detail
