#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void UIMesh::AddQuad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Vector2 uvBl, Vector2 uvTr) {
    int base = int(vertices.size());
    vertices.push_back({bl, uvBl});
    vertices.push_back({tl, {uvBl.x, uvTr.y}});
    vertices.push_back({tr, uvTr});
    vertices.push_back({br, {uvTr.x, uvBl.y}});
    for (int i : {0, 1, 2, 2, 3, 0})
        indices.push_back(base + i);
}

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
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector2 p = vertices[a].position, q = vertices[b].position, r = vertices[c].position;
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return area;
}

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

bool Graphic::Raycast(Vector2, const Camera*) const {
    return CanvasGroup::GroupsAllowRaycast(gameObject());
}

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

Color Graphic::FinalColor(const UIDrawContext& context) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * context.groupAlpha};
}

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
    bool singleQuad = v.size() == 4 && ix.size() == 6 && ix[0] == 0 && ix[1] == 1 && ix[2] == 2 &&
                      ix[3] == 2 && ix[4] == 3 && ix[5] == 0;
    if (singleQuad) {
        DrawQuad q;
        q.texture = texture;
        q.corners[0] = toScreen(v[0].position);  // bottom-left
        q.corners[1] = toScreen(v[3].position);  // bottom-right
        q.corners[2] = toScreen(v[2].position);  // top-right
        q.corners[3] = toScreen(v[1].position);  // top-left
        q.uv = {v[0].uv.x, v[0].uv.y, v[2].uv.x - v[0].uv.x, v[2].uv.y - v[0].uv.y};
        q.color = color;
        q.key = context.key;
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
    renderer.Submit(m);
}
