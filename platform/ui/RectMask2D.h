// Rectangular clipping of a UI subtree: a mask on an object (a scroll view's viewport, say) keeps every
// graphic on that object and below it inside the object's rectangle. Outside it nothing draws and nothing
// takes the pointer. Masks above masks intersect.
//
// The clip works on the screen-space geometry of each graphic: a graphic wholly inside is drawn as it is, one
// wholly outside is not drawn at all, and one across the border has its triangles cut at the border (texture
// coordinates follow the cut), so every backend and the capture show the same clipped picture.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera;
class GameObject;
class RectTransform;

/// A mask's rectangle on the screen: its four corners in screen pixels (y up), in the rectangle's order
/// bottom-left, top-left, top-right, bottom-right.
struct ClipQuad {
    Vector2 corners[4];
};

/// One corner of a polygon being clipped: a screen point and its texture coordinate.
struct ClipVertex {
    Vector2 position;
    Vector2 uv;
};

class RectMask2D : public Component {
    ORCHARD_TYPE(RectMask2D, "UnityEngine.UI.RectMask2D")
public:
    /// The mask's rectangle (nullptr when the object was made with a plain transform).
    RectTransform* rectTransform() const;
    /// The rectangle on the screen as seen through `camera` (nullptr: an overlay canvas, whose world space is
    /// the screen's pixels). False when the object has no rectangle.
    bool ScreenQuad(const Camera* camera, ClipQuad& quad) const;
    /// Whether a screen point lies inside the rectangle (borders included).
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

    /// The enabled masks on `go` and above it, nearest first (`out` is replaced).
    static void MasksOf(const GameObject* go, std::vector<const RectMask2D*>& out);
    /// The enabled masks on `go` itself, appended to `out`.
    static void AppendMasksOn(const GameObject* go, std::vector<const RectMask2D*>& out);
    /// Whether every enabled mask on `go` and above it holds the screen point.
    static bool PointPassesMasks(const GameObject* go, Vector2 screenPoint, const Camera* eventCamera);
    /// Whether some mask is enabled on an active object anywhere (when none is, clipping costs nothing).
    static bool AnyEnabled() { return s_enabled > 0; }

    void OnEnable() override { ++s_enabled; }
    void OnDisable() override {
        if (s_enabled > 0) --s_enabled;
    }

private:
    static inline int s_enabled = 0;
};

/// Clipping screen-space polygons to mask rectangles.
namespace UIClip {

enum class Coverage { Inside, Outside, Across };

/// Where the points lie against every quad: all inside each of them, all beyond one edge of one of them, or
/// across a border. A quad of no area holds nothing.
Coverage Classify(const Vector2* points, int count, const std::vector<ClipQuad>& clips);

/// Cuts a convex polygon (either winding) to the inside of every quad, in order; the polygon keeps its
/// winding and is left empty when nothing remains. Texture coordinates are interpolated along the cut edges.
void ClipPolygon(std::vector<ClipVertex>& polygon, const std::vector<ClipQuad>& clips);

}  // namespace UIClip
