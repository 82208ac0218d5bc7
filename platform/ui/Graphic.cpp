/*
 * Builds the triangles of a UI graphic in its rectangle's local space and hands them to the
 * renderer in screen space. Submit asks the virtual PopulateMesh and mainTexture for shape and
 * picture, combines the colours, and passes all of it to SubmitMesh. That maps the vertices to the
 * screen, drops or cuts what the context's clips exclude, and submits either a DrawQuad, for a
 * plain rectangle that stays one, or a DrawMesh.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

// The vertex order and the index pattern 0, 1, 2, 2, 3, 0 are what SubmitMesh recognises as a
// single quad; changing either sends plain rectangles down the mesh path. A second quad gets base
// 4 and so the indices 4, 5, 6, 6, 7, 4.
void UIMesh::AddQuad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Vector2 uvBl, Vector2 uvTr) {
    int base = int(vertices.size());
    vertices.push_back({bl, uvBl});
    vertices.push_back({tl, {uvBl.x, uvTr.y}});
    vertices.push_back({tr, uvTr});
    vertices.push_back({br, {uvTr.x, uvBl.y}});
    for (int i : {0, 1, 2, 2, 3, 0})
        indices.push_back(base + i);
}

// Makes two triangles fewer than there are points: five points give (0,1,2), (0,2,3) and (0,3,4).
// Fewer than three points add nothing.
void UIMesh::AddFan(const std::vector<UIVertex>& points) {
    if (points.size() < 3) return;
    int base = int(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (int i = 1; i + 1 < int(points.size()); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

float UIMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        size_t a = size_t(indices[i]), b = size_t(indices[i + 1]), c = size_t(indices[i + 2]);
        // A negative index becomes a huge size_t in the cast above, so this one test skips it too.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector2 p = vertices[a].position, q = vertices[b].position, r = vertices[c].position;
        // Half the absolute cross product, so winding does not matter; overlapping triangles count
        // twice. A 10 by 4 quad gives 20 + 20 = 40.
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return area;
}

// One non-finite channel rejects the whole colour and the previous one stays. Finite values
// outside 0 to 1 are stored unclamped.
void Graphic::SetColor(Color c) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        Debug::LogError("Graphic: ignored a non-finite colour on '" + name() + "'");
        return;
    }
    _color = c;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(this);
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && !canvas->IsPendingDestroy() && canvas->enabled())
                return canvas;
    return nullptr;
}

// Tests groups and masks alone; neither the rectangle nor the raycast-target flag is looked at
// here.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    return CanvasGroup::GroupsAllowRaycast(gameObject()) &&
           RectMask2D::PointPassesMasks(gameObject(), screenPoint, eventCamera);
}

// Stretches the whole texture over the rectangle. Without a RectTransform the mesh stays empty,
// and SubmitMesh then draws nothing.
void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddQuad({r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y},
                 {0, 0}, {1, 1});
}

void Graphic::Submit(const UIDrawContext& context) {
    UIMesh mesh;
    PopulateMesh(mesh);
    SubmitMesh(mesh, mainTexture(), FinalColor(context), context);
}

// The group's alpha scales opacity and leaves the colour channels alone: alphas of 0.8, 0.5 and
// 0.5 give 0.2.
Color Graphic::FinalColor(const UIDrawContext& context) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * context.groupAlpha};
}

namespace {

/// Whether four clipped corners (in DrawQuad's order after some turn) carry the texture coordinates of an
/// upright span of the picture, so the cut quad stays a quad; `out` gets them in that order.
bool AsUprightQuad(const std::vector<ClipVertex>& poly, DrawQuad& out) {
    if (poly.size() != 4) return false;
    // The tolerance absorbs the rounding of texture coordinates interpolated at a cut.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-5f; };
    // Cutting may leave any corner first, so each of the four is tried as the start. A half turn
    // also passes, with negative uv spans; corners and spans turn together, so the picture is
    // unchanged.
    for (size_t turn = 0; turn < 4; ++turn) {
        const ClipVertex& q0 = poly[turn];
        const ClipVertex& q1 = poly[(turn + 1) % 4];
        const ClipVertex& q2 = poly[(turn + 2) % 4];
        const ClipVertex& q3 = poly[(turn + 3) % 4];
        if (!near(q0.uv.y, q1.uv.y) || !near(q1.uv.x, q2.uv.x) || !near(q2.uv.y, q3.uv.y) ||
            !near(q3.uv.x, q0.uv.x))
            continue;
        out.corners[0] = q0.position;
        out.corners[1] = q1.position;
        out.corners[2] = q2.position;
        out.corners[3] = q3.position;
        // A DrawQuad holds a uv origin and size, not four uvs. Cutting away the left quarter of a
        // full picture gives an origin of (0.25, 0) and a size of (0.75, 1).
        out.uv = {q0.uv.x, q0.uv.y, q2.uv.x - q0.uv.x, q2.uv.y - q0.uv.y};
        return true;
    }
    return false;
}

/// Appends a convex polygon to a mesh as a fan.
void AppendFan(const std::vector<ClipVertex>& poly, DrawMesh& m) {
    if (poly.size() < 3) return;
    // Offsetting by the vertices already there lets the pieces of many triangles share one mesh.
    const int base = int(m.vertices.size());
    for (const ClipVertex& v : poly) {
        m.vertices.push_back(v.position);
        m.uvs.push_back(v.uv);
    }
    for (int i = 1; i + 1 < int(poly.size()); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + i);
        m.indices.push_back(base + i + 1);
    }
}

}  // namespace

void Graphic::SubmitMesh(const UIMesh& mesh, const Texture* texture, Color color,
                         const UIDrawContext& context) const {
    if (mesh.indices.empty() || color.a <= 0.0f) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The rectangle's local plane maps to the world affinely: one origin and two axes serve every vertex.
    Vector3 origin = rt->TransformPoint({0, 0, 0});
    Vector3 ax = rt->TransformPoint({1, 0, 0}) - origin;
    Vector3 ay = rt->TransformPoint({0, 1, 0}) - origin;
    auto toScreen = [&](Vector2 p) {
        Vector3 w = origin + ax * p.x + ay * p.y;
        return RectTransformUtility::WorldToScreenPoint(context.camera, w);
    };
    Renderer& renderer = Renderer::Get();
    const auto& v = mesh.vertices;
    const auto& ix = mesh.indices;
    // Matches what one AddQuad on an empty mesh produces. The quad path reads the uv span from
    // vertices 0 and 2 alone, so a mesh of this form needs upright texture coordinates.
    bool singleQuad = v.size() == 4 && ix.size() == 6 && ix[0] == 0 && ix[1] == 1 && ix[2] == 2 &&
                      ix[3] == 2 && ix[4] == 3 && ix[5] == 0;
    if (singleQuad) {
        DrawQuad q;
        q.texture = texture;
        // The mesh runs bottom-left, top-left, top-right, bottom-right, but DrawQuad goes round
        // the other way, so vertices 1 and 3 change places. AsUprightQuad tests edges in this
        // second order.
        q.corners[0] = toScreen(v[0].position);  // bottom-left
        q.corners[1] = toScreen(v[3].position);  // bottom-right
        q.corners[2] = toScreen(v[2].position);  // top-right
        q.corners[3] = toScreen(v[1].position);  // top-left
        q.uv = {v[0].uv.x, v[0].uv.y, v[2].uv.x - v[0].uv.x, v[2].uv.y - v[0].uv.y};
        q.color = color;
        q.key = context.key;
        if (!context.clips.empty()) {
            UIClip::Coverage coverage = UIClip::Classify(q.corners, 4, context.clips);
            if (coverage == UIClip::Coverage::Outside) return;
            if (coverage == UIClip::Coverage::Across) {
                // Pairs each corner with its uv so that the cut yields matching positions and
                // texture coordinates.
                std::vector<ClipVertex> poly{{q.corners[0], v[0].uv},
                                             {q.corners[1], v[3].uv},
                                             {q.corners[2], v[2].uv},
                                             {q.corners[3], v[1].uv}};
                UIClip::ClipPolygon(poly, context.clips);
                if (poly.empty()) return;
                // On success q already holds the cut corners and uvs and goes out below as a quad.
                // Other shapes, such as a rotated picture with a corner cut off, become a fan.
                if (!AsUprightQuad(poly, q)) {
                    DrawMesh m;
                    m.texture = texture;
                    m.color = color;
                    m.key = context.key;
                    AppendFan(poly, m);
                    renderer.Submit(m);
                    return;
                }
            }
        }
        renderer.Submit(q);
        return;
    }
    DrawMesh m;
    m.texture = texture;
    m.vertices.reserve(v.size());
    m.uvs.reserve(v.size());
    for (const UIVertex& vertex : v) {
        m.vertices.push_back(toScreen(vertex.position));
        m.uvs.push_back(vertex.uv);
    }
    m.indices = ix;
    m.color = color;
    m.key = context.key;
    if (!context.clips.empty()) {
        UIClip::Coverage coverage = UIClip::Classify(m.vertices.data(), int(m.vertices.size()), context.clips);
        if (coverage == UIClip::Coverage::Outside) return;
        if (coverage == UIClip::Coverage::Across) {
            // Each triangle is cut on its own; those beyond a border go.
            DrawMesh cut;
            cut.texture = texture;
            cut.color = color;
            cut.key = context.key;
            std::vector<ClipVertex> poly;
            for (size_t i = 0; i + 2 < ix.size(); i += 3) {
                poly.clear();
                for (size_t k = i; k < i + 3; ++k) {
                    const int at = ix[k];
                    // An index out of range leaves fewer than three points, and the size test
                    // below drops that triangle.
                    if (at < 0 || size_t(at) >= v.size()) break;
                    poly.push_back({m.vertices[size_t(at)], m.uvs[size_t(at)]});
                }
                if (poly.size() != 3) continue;
                UIClip::ClipPolygon(poly, context.clips);
                // Pieces do not share vertices: a triangle cut to four corners adds four vertices
                // and two triangles, and one cut away entirely adds nothing.
                AppendFan(poly, cut);
            }
            // The mesh as a whole may lie across a border although no triangle has a part left
            // inside.
            if (cut.indices.empty()) return;
            renderer.Submit(cut);
            return;
        }
    }
    renderer.Submit(m);
}
