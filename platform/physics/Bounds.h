// An axis-aligned box in world space: what a collider covers.
#pragma once

#include "platform/engine/Math.h"

struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    /// Whether the point lies inside or on the box (x and y only when the box has no depth).
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        bool xy = p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        return extents.z == 0 ? xy : xy && p.z >= lo.z && p.z <= hi.z;
    }
};
