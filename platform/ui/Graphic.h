// The base of everything a canvas draws (images, texts): a colour, a raycast-target flag, its geometry in
// the rectangle's local space, and its submission to the renderer.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/RectMask2D.h"

class Camera;
class Canvas;
class RectTransform;
class Texture;

/// One corner of a UI triangle: a point in the rectangle's local space and its texture coordinate.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
};

/// Triangles of a graphic in its rectangle's local space (three indices per triangle).
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    /// Adds a quad from its corners bottom-left, top-left, top-right, bottom-right (and their uvs).
    void AddQuad(Vector2 bl, Vector2 tl, Vector2 tr, Vector2 br, Vector2 uvBl, Vector2 uvTr);
    /// Adds a triangle fan around the first point.
    void AddFan(const std::vector<UIVertex>& points);
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// The area the triangles cover (for tests and culling).
    float Area() const;
};

/// How a graphic is drawn this frame (filled by the canvas).
struct UIDrawContext {
    const Camera* camera = nullptr;  ///< nullptr: the canvas's world space is the screen's pixels
    SortKey key;
    float groupAlpha = 1.0f;
    /// The screen rectangles of the masks above the graphic: it draws only inside all of them.
    std::vector<ClipQuad> clips;
};

class Graphic : public Component {
public:
    std::string_view TypeName() const override { return "UnityEngine.UI.Graphic"; }

    /// The colour the graphic's picture is multiplied with (white by default).
    Color color() const { return _color; }
    void SetColor(Color c);
    /// Whether this graphic stops the pointer (true by default). Only targets block the pointer.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    /// The colour a button's transition multiplies in on top of `color` (white when none).
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }

    /// The object's rectangle (nullptr when the object was made with a plain transform).
    RectTransform* rectTransform() const;
    /// The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    /// The position in its canvas's draw order at the last draw or raycast (-1 when not drawn).
    int depth() const { return _depth; }

    /// Whether the screen point may hit this graphic: no canvas group above it refuses raycasts and no mask
    /// above it leaves the point out.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    /// Sizes the rectangle to the natural size of the content (nothing for a plain graphic).
    virtual void SetNativeSize() {}
    /// The geometry of the graphic in its rectangle's local space.
    virtual void PopulateMesh(UIMesh& mesh) const;
    /// The picture the geometry's uvs refer to (nullptr: a solid colour).
    virtual const Texture* mainTexture() const { return nullptr; }
    /// Queues the graphic's triangles through the renderer.
    virtual void Submit(const UIDrawContext& context);

protected:
    /// Submits `mesh` (local space) with a texture and colour, through the context's camera and key, cut to
    /// the context's clips.
    void SubmitMesh(const UIMesh& mesh, const Texture* texture, Color color,
                    const UIDrawContext& context) const;
    /// The colour after tint and canvas group alpha.
    Color FinalColor(const UIDrawContext& context) const;

private:
    friend class Canvas;
    friend class GraphicRaycaster;
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycastTarget = true;
    int _depth = -1;
};
