// Ray-hit sorting of the toolbox: hits ordered by their distance from the ray's origin, hits on nothing
// last, each hit on an object then logged with its place.
//
// The sorting works on any hit record through two readers (its transform, its point); the UI's ray-hit
// record RaycastResult has its overload here. The physics hit records get theirs with the physics layer.
//
//   PhysicsExtensions::SortRaycastHits(cameraPosition, hits);   // logs "0: Apple", "1: Box"...
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventData.h"

class PhysicsExtensions {
public:
    /// Sorts `hits` in place: hits with a transform first, nearer points (3D distance to `origin`) before
    /// farther ones (equal distances keep their order; a non-finite distance counts as the farthest),
    /// hits without a transform last. Then logs "{i}: {object name}" for every position i whose hit has a
    /// transform. `transformOf(hit)` gives the hit's transform or nullptr, `pointOf(hit)` its world point.
    template <class Hit, class TransformOf, class PointOf>
    static void SortRaycastHits(Vector3 origin, std::vector<Hit>& hits, TransformOf transformOf,
                                PointOf pointOf) {
        auto distance = [&](const Hit& h) {
            const float d = Vector3::Distance(origin, pointOf(h));
            return std::isfinite(d) ? d : Mathf::Infinity;
        };
        // A strict weak order (NaN never reaches the comparison), stable for equal keys.
        std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
            const bool hasA = transformOf(a) != nullptr, hasB = transformOf(b) != nullptr;
            if (!hasA || !hasB) return hasA && !hasB;
            return distance(a) < distance(b);
        });
        for (size_t i = 0; i < hits.size(); ++i)
            if (const Transform* t = transformOf(hits[i]))
                Debug::Log(std::to_string(i) + ": " + t->gameObject()->name());
    }

    /// The same for the UI's ray hits: the transform of the hit object (none once it is gone) and the
    /// hit's world position.
    static void SortRaycastHits(Vector3 origin, std::vector<RaycastResult>& hits);
};

namespace QuorrinUlts::Ults {
/// The same ray-hit sorting under the utilities' own namespace.
using PhysicsExtensions = ::PhysicsExtensions;
}  // namespace QuorrinUlts::Ults
