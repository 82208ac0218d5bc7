/*
 * Converts points between world, screen, viewport and canvas space by routing the longer
 * conversions through two base formulas. World and screen points become viewport fractions first
 * and then go through ViewportToCanvasPosition, while WorldPositionToViewport goes through
 * LocalPositionToViewport. The public methods check the rectangle with Present before touching it,
 * so a null one yields a logged error and the zero vector. GetRandomWorldPositionInside stands
 * apart, writing the shared corners buffer and drawing from the engine's random generator.
 */
#include "core/utils/CanvasPositioningExtensions.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace {

bool Present(const RectTransform* rect, const char* operation) {
    if (rect) return true;
    Debug::LogError(std::string("CanvasPositioningExtensions.") + operation + ": the rectangle is null");
    return false;
}

/// v / size + 0.5, or the centre when the rectangle has no extent on that axis.
float AcrossRect(float v, float size, const RectTransform* rect, const char* axis) {
    // A zero or non-finite size gives no usable fraction, so it falls through to the centre. With
    // size 200, v = 50 gives 0.75 and v = -100 gives 0.
    if (size != 0.0f && std::isfinite(size)) return v / size + 0.5f;
    Debug::LogWarning(std::string("CanvasPositioningExtensions.LocalPositionToViewport: '") + rect->name() +
                      "' has no " + axis + "; the centre is used");
    return 0.5f;
}

}  // namespace

Vector3 CanvasPositioningExtensions::ViewportToCanvasPosition(const RectTransform* rectTransform,
                                                              Vector3 viewportPosition) {
    if (!Present(rectTransform, "ViewportToCanvasPosition")) return Vector3::zero();
    const Rect r = rectTransform->rect();
    // The inverse of AcrossRect: on a width of 200, x = 0.75 gives 50 and x = 0 gives -100. The
    // input's z is dropped.
    return {(viewportPosition.x - 0.5f) * r.width, (viewportPosition.y - 0.5f) * r.height, 0.0f};
}

Vector3 CanvasPositioningExtensions::WorldToCanvasPosition(const RectTransform* canvas, Vector3 worldPosition,
                                                           const Camera* camera) {
    if (!Present(canvas, "WorldToCanvasPosition")) return Vector3::zero();
    if (!camera) camera = Camera::main();
    if (!camera) {
        Debug::LogError("CanvasPositioningExtensions.WorldToCanvasPosition: there is no camera to see '" +
                        canvas->name() + "'");
        return Vector3::zero();
    }
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

Vector3 CanvasPositioningExtensions::ScreenToCanvasPosition(const RectTransform* canvas,
                                                            Vector3 screenPosition) {
    if (!Present(canvas, "ScreenToCanvasPosition")) return Vector3::zero();
    // The screen always has a positive size (Screen refuses others).
    const Vector3 viewport{screenPosition.x / float(Screen::width()),
                           screenPosition.y / float(Screen::height()), 0.0f};
    // On a screen 1920 pixels wide, x = 480 is 0.25, which lands at -200 on a canvas 800 wide.
    return ViewportToCanvasPosition(canvas, viewport);
}

Vector3 CanvasPositioningExtensions::LocalPositionToViewport(const RectTransform* rectTransform,
                                                             Vector3 localPos) {
    if (!Present(rectTransform, "LocalPositionToViewport")) return Vector3::zero();
    const Rect r = rectTransform->rect();
    return {AcrossRect(localPos.x, r.width, rectTransform, "width"),
            AcrossRect(localPos.y, r.height, rectTransform, "height"), localPos.z};
}

Vector3 CanvasPositioningExtensions::WorldPositionToViewport(const RectTransform* rectTransform,
                                                             Vector3 worldPos) {
    if (!Present(rectTransform, "WorldPositionToViewport")) return Vector3::zero();
    return LocalPositionToViewport(rectTransform, rectTransform->InverseTransformPoint(worldPos));
}

Vector3 CanvasPositioningExtensions::GetRandomWorldPositionInside(const RectTransform* rectTransform) {
    if (!Present(rectTransform, "GetRandomWorldPositionInside")) return Vector3::zero();
    rectTransform->GetWorldCorners(corners);
    const float r1 = Random::Range(0.0f, 1.0f);
    const float r2 = Random::Range(0.0f, 1.0f);
    // The offsets run along two edges from corner 0, so the point stays inside a rotated or scaled
    // rectangle too; r1 = r2 = 0.5 gives its centre.
    return corners[0] + (corners[3] - corners[0]) * r1 + (corners[1] - corners[0]) * r2;
}
