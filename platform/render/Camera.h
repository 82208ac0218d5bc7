// The camera: an orthographic view of the world (a perspective one converts points too) and the
// conversions between world, viewport (0..1) and screen pixels (the Screen size, y up, origin bottom left).
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera : public Component {
    ORCHARD_TYPE(Camera, "UnityEngine.Camera")
public:
    /// Half the view height in world units that shows 100 px per unit on a 1920 px high screen.
    static constexpr float DefaultOrthographicSize = 9.6f;

    Camera();
    ~Camera() override;

    /// The first enabled camera (on an active object) tagged "MainCamera", else the first enabled camera,
    /// in creation order; nullptr when there is none.
    static Camera* main();
    /// Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    /// Half the view height in world units (orthographic).
    float orthographicSize() const { return _orthographicSize; }
    /// A non-finite or non-positive size is logged and ignored.
    void SetOrthographicSize(float size);
    /// The vertical field of view in degrees (perspective), 60 by default; kept within (0, 179).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    /// The colour the frame is cleared with while this is the main camera.
    Color backgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }

    /// Screen width / height (1080 / 1920 at the reference size).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    /// World point to screen pixels; z is the distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels (z = distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World point to viewport (0..1 across the view; z as above).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Viewport point (z = distance in front of the camera) to a world point.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Screen pixels to viewport (z kept).
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// Viewport to screen pixels (z kept).
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

private:
    bool _orthographic = true;
    float _orthographicSize = DefaultOrthographicSize;
    float _fieldOfView = 60.0f;
    float _near = 0.3f, _far = 1000.0f;
    Color _background;
};
