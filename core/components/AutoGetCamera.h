// Gives a canvas the scene's main camera when it has none: a canvas built before the camera (or carried in
// from another scene) then still draws through it. Put it on the canvas's object, or set `_canvas`.
//
//   GameObject* hud = GameObject::CreateWith<RectTransform>("Hud");
//   hud->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
//   hud->AddComponent<QuorrinUlts::AutoGetCamera>();   // takes Camera::main() now, or in a later frame
//
// Main thread only.
#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/ui/Canvas.h"

namespace QuorrinUlts {

class AutoGetCamera : public MonoBehaviour {
    ORCHARD_TYPE(AutoGetCamera, "QuorrinUlts.AutoGetCamera")

public:
    /// The canvas to serve; unset, the canvas of this same object is taken at the first look.
    Ref<Canvas> _canvas;
    /// Whether the component switches itself off once it has given the canvas a camera.
    bool autoDisable = true;

    /// Takes the object's canvas when none is set; gives a canvas without a world camera the main camera,
    /// and then (with `autoDisable`) switches this component off. A canvas that has a camera is left as
    /// it is, and so is the component. Runs at creation and every frame while enabled.
    void GetCamera();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace QuorrinUlts
