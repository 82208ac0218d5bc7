#include "core/components/AutoGetCamera.h"

#include "platform/render/Camera.h"

namespace QuorrinUlts {

void AutoGetCamera::Awake() {
    GetCamera();
}

void AutoGetCamera::Update() {
    GetCamera();
}

void AutoGetCamera::GetCamera() {
    if (!_canvas) _canvas = GetComponent<Canvas>();
    Canvas* canvas = _canvas.get();
    if (canvas == nullptr || canvas->worldCamera() != nullptr) return;
    canvas->SetWorldCamera(Camera::main());
    // There is no edit mode here: the app is always running.
    if (autoDisable && canvas->worldCamera() != nullptr) SetEnabled(false);
}

}  // namespace QuorrinUlts
