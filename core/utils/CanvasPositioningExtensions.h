// Positions on a UI canvas: conversions between world, screen, viewport (0..1) and canvas-local positions,
// and a random world point inside a UI rectangle.
//
// "Canvas position" means a point relative to the centre of a rectangle, in the rectangle's own local
// units: the viewport's (0.5, 0.5) is the rectangle's centre. A null rectangle logs an error and gives the
// zero vector; a rectangle of zero width or height gives the centre (0.5) on that axis, with a warning.
//
//   Vector3 local = CanvasPositioningExtensions::WorldToCanvasPosition(canvasRect, coin->position());
#pragma once

#include "platform/engine/Math.h"

class Camera;
class RectTransform;

class CanvasPositioningExtensions {
public:
    /// ((vx - 0.5) * rect width, (vy - 0.5) * rect height, 0): the viewport point relative to the
    /// rectangle's centre.
    static Vector3 ViewportToCanvasPosition(const RectTransform* rectTransform, Vector3 viewportPosition);
    /// The world point through `camera` (the main camera when null) to the viewport, then
    /// ViewportToCanvasPosition. Without any camera it logs an error and gives the zero vector.
    static Vector3 WorldToCanvasPosition(const RectTransform* canvas, Vector3 worldPosition,
                                         const Camera* camera = nullptr);
    /// ViewportToCanvasPosition of (sx / screen width, sy / screen height, 0), in screen pixels.
    static Vector3 ScreenToCanvasPosition(const RectTransform* canvas, Vector3 screenPosition);
    /// (lx / rect width + 0.5, ly / rect height + 0.5, lz): a point of the rectangle's local space as a
    /// viewport position across the rectangle.
    static Vector3 LocalPositionToViewport(const RectTransform* rectTransform, Vector3 localPos);
    /// LocalPositionToViewport of the world point expressed in the rectangle's local space.
    static Vector3 WorldPositionToViewport(const RectTransform* rectTransform, Vector3 worldPos);
    /// A uniform random world point of the rectangle: corner c0 + (c3 - c0) * r1 + (c1 - c0) * r2, with r1
    /// then r2 drawn from the engine's generator in [0, 1]. Main thread only (the corners are one buffer).
    static Vector3 GetRandomWorldPositionInside(const RectTransform* rectTransform);

    /// The corner buffer GetRandomWorldPositionInside writes (bottom-left, top-left, top-right,
    /// bottom-right), made once and reused.
    static inline Vector3 corners[4];
};

namespace QuorrinUlts::Ults {
/// The same canvas conversions under the utilities' own namespace.
using CanvasPositioningExtensions = ::CanvasPositioningExtensions;
}  // namespace QuorrinUlts::Ults
