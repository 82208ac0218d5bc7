/*
 * Keeps a list of the living cameras and converts points between world, viewport and screen
 * pixels. The constructor adds each camera to a shared list and the destructor takes it out, so
 * the lookups read creation order straight from that list. World and screen conversions both go
 * through the viewport step, where the orthographic or perspective half height is applied. The
 * aspect ratio comes from Screen on each call, so a changed Screen size counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"

namespace {

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

/// The smallest distance in front of a perspective camera that still projects.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera::Camera() : _background(Renderer::DefaultClearColor) {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& c = Cameras();
    // Removing keeps the others in creation order, which main() relies on to pick the first.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled() && !c->IsPendingDestroy()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    std::vector<Camera*> cameras = allCameras();
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        Debug::LogWarning("Camera: the orthographic size " + std::to_string(size) +
                          " is not positive; kept " + std::to_string(_orthographicSize));
        return;
    }
    _orthographicSize = size;
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        Debug::LogWarning("Camera: a non-finite field of view was ignored");
        return;
    }
    _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

float Camera::aspect() const {
    return float(Screen::width()) / float(std::max(Screen::height(), 1));
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    // Undoes the camera's position and rotation but not any scale, so local.z stays a distance in
    // world units.
    Vector3 local = t ? Quaternion::Inverse(t->rotation()) * (world - t->position()) : world;
    float halfHeight = _orthographicSize;
    if (!_orthographic) {
        // On the camera's own plane the division below would blow up, so the view's centre is
        // returned instead.
        if (std::fabs(local.z) < kMinDepth) return {0.5f, 0.5f, local.z};
        halfHeight = local.z * std::tan(_fieldOfView * Mathf::Deg2Rad / 2);
    }
    // With size 9.6 and aspect 0.5625 the view is 10.8 units wide, so a point 5.4 to the right
    // gives 5.4 / 10.8 + 0.5 = 1, the right edge.
    return {local.x / (2 * halfHeight * aspect()) + 0.5f, local.y / (2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // In perspective a depth of 0 makes the half height 0, so every viewport point lands on the
    // camera's position.
    float halfHeight =
        _orthographic ? _orthographicSize : viewport.z * std::tan(_fieldOfView * Mathf::Deg2Rad / 2);
    Vector3 local{(viewport.x - 0.5f) * 2 * halfHeight * aspect(), (viewport.y - 0.5f) * 2 * halfHeight,
                  viewport.z};
    Transform* t = transform();
    return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(std::max(Screen::width(), 1)), screen.y / float(std::max(Screen::height(), 1)),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(Screen::width()), viewport.y * float(Screen::height()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
