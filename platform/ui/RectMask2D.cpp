/*
 * Decides whether a screen point passes the masks on an object and its ancestors, and cuts
 * screen-space polygons down to the part that mask quads leave visible. Masks are gathered by
 * walking up the transform chain, and that walk is skipped while the shared count of enabled masks
 * is zero. The clipping half sees only projected corners: Classify tells whether cutting is
 * needed, and ClipPolygon cuts by one quad edge after another. Both work out the quad's winding
 * first, so mirrored quads are handled like upright ones.
 */
#include "platform/ui/RectMask2D.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

RectTransform* RectMask2D::rectTransform() const {
    return RectTransform::Of(this);
}

bool RectMask2D::ScreenQuad(const Camera* camera, ClipQuad& quad) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 world[4];
    rt->GetWorldCorners(world);
    for (int i = 0; i < 4; ++i)
        quad.corners[i] = RectTransformUtility::WorldToScreenPoint(camera, world[i]);
    return true;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

void RectMask2D::MasksOf(const GameObject* go, std::vector<const RectMask2D*>& out) {
    // Emptied ahead of the early return, so a reused vector does not keep masks from an earlier
    // call.
    out.clear();
    if (!AnyEnabled()) return;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        AppendMasksOn(t->gameObject(), out);
}

void RectMask2D::AppendMasksOn(const GameObject* go, std::vector<const RectMask2D*>& out) {
    if (!go) return;
    for (auto& c : go->components())
        if (auto* mask = dynamic_cast<const RectMask2D*>(c.get());
            mask && !mask->IsPendingDestroy() && mask->enabled())
            out.push_back(mask);
}

bool RectMask2D::PointPassesMasks(const GameObject* go, Vector2 screenPoint, const Camera* eventCamera) {
    if (!AnyEnabled()) return true;
    std::vector<const RectMask2D*> masks;
    MasksOf(go, masks);
    for (const RectMask2D* mask : masks)
        if (!mask->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    return true;
}

namespace UIClip {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// +1 or -1 by the quad's winding; 0 for a quad of no area (or a non-finite one).
float Winding(const ClipQuad& q) {
    float area = 0;
    // The sum is twice the signed area. The corners (0,0), (0,1), (1,1), (1,0) add up to -2, which
    // gives a winding of -1.
    for (int i = 0; i < 4; ++i)
        area += Cross(q.corners[i], q.corners[(i + 1) % 4]);
    if (!std::isfinite(area) || std::fabs(area) < 1e-6f) return 0;
    return area > 0 ? 1.0f : -1.0f;
}

/// How far inside edge i of the quad a point lies (negative: outside), for a quad of winding `w`.
float Side(const ClipQuad& q, int edge, float w, Vector2 p) {
    Vector2 a = q.corners[edge], b = q.corners[(edge + 1) % 4];
    // The winding factor makes the inner side positive for both orders. The value is the distance
    // to the edge times the edge's length, so its sign and its ratios along one edge are what
    // callers may use.
    return w * Cross(b - a, p - a);
}

}  // namespace

Coverage Classify(const Vector2* points, int count, const std::vector<ClipQuad>& clips) {
    bool across = false;
    for (const ClipQuad& q : clips) {
        float w = Winding(q);
        if (w == 0) return Coverage::Outside;
        for (int e = 0; e < 4; ++e) {
            int outside = 0;
            for (int i = 0; i < count; ++i)
                if (Side(q, e, w, points[i]) < 0) ++outside;
            // Rejection needs all points beyond the same edge. A shape that passes a corner
            // diagonally, with points beyond different edges, counts as Across, and it is the
            // cutting that finds nothing left of it.
            if (outside == count) return Coverage::Outside;
            if (outside > 0) across = true;
        }
    }
    return across ? Coverage::Across : Coverage::Inside;
}

void ClipPolygon(std::vector<ClipVertex>& polygon, const std::vector<ClipQuad>& clips) {
    std::vector<ClipVertex> next;
    for (const ClipQuad& q : clips) {
        float w = Winding(q);
        if (w == 0) {
            polygon.clear();
            return;
        }
        for (int e = 0; e < 4 && !polygon.empty(); ++e) {
            Vector2 a = q.corners[e], b = q.corners[(e + 1) % 4];
            next.clear();
            const size_t n = polygon.size();
            for (size_t i = 0; i < n; ++i) {
                const ClipVertex& cur = polygon[i];
                const ClipVertex& nxt = polygon[(i + 1) % n];
                float dc = Side(q, e, w, cur.position), dn = Side(q, e, w, nxt.position);
                if (dc >= 0) next.push_back(cur);
                if ((dc >= 0) != (dn >= 0)) {
                    // One end is inside and the other outside, so the divisor cannot be zero. With
                    // dc = 3 and dn = -1 the cut lies at t = 0.75, three quarters of the way to
                    // the next point.
                    float t = dc / (dc - dn);
                    ClipVertex cut{cur.position + (nxt.position - cur.position) * t,
                                   cur.uv + (nxt.uv - cur.uv) * t};
                    // On an upright border the cut lies exactly on it.
                    if (a.x == b.x) cut.position.x = a.x;
                    if (a.y == b.y) cut.position.y = a.y;
                    next.push_back(cut);
                }
            }
            // Cuts through a corner repeat it: drop repeated points, the closing pair included.
            polygon.clear();
            for (const ClipVertex& v : next)
                if (polygon.empty() || (v.position - polygon.back().position).sqrMagnitude() > 1e-10f)
                    polygon.push_back(v);
            while (polygon.size() > 1 &&
                   (polygon.front().position - polygon.back().position).sqrMagnitude() <= 1e-10f)
                polygon.pop_back();
            // One or two points enclose no area. Clearing them also ends the edge loop and then
            // the whole function.
            if (polygon.size() < 3) polygon.clear();
        }
        if (polygon.empty()) return;
    }
}

}  // namespace UIClip
