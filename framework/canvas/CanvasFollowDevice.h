// Screen fitting on the screen canvas: picks the canvas scaler's reference (portrait 1080x1920 or landscape
// 1920x1080) and whether it matches width or height, sets the game camera's size for the device's shape
// from a small table of known aspects, then posts `ChangeCamera` (at most once a frame) so that the
// layouts that depend on the camera re-lay themselves out.
//
// It fits on its first frame, and again in any frame in which there is no camera or the camera's aspect
// has moved away from the fitted one (the screen turned or was resized). Main thread only.
//
//   auto* fit = canvasObject->AddComponent<CanvasFollowDevice>();
//   fit->changeCamSize = true;         // let the table set the camera's size
#pragma once

#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

class Camera;
class CanvasScaler;
class RectTransform;

namespace Loomkit::UI::Scripts::CanvasPopup {

/// One known device shape and what the fit gives it.
struct ResolutionInfor {
    std::string Name;
    /// The screen's long side over its short side (at least 1).
    float AspectCam = 0;
    /// The orthographic camera's half-height for this shape.
    float CamSize = 10;
    /// The perspective camera's vertical field of view in degrees.
    float PerspectiveSize = 60;
    /// The canvas scaler's match: 0 matches the width, 1 the height.
    float Match = 0.5f;
};

class CanvasFollowDevice : public MonoBehaviour {
    ORCHARD_TYPE(CanvasFollowDevice, "Loomkit.UI.Scripts.CanvasPopup.CanvasFollowDevice")

public:
    /// The rows the component starts with: nine shapes from square to long phones, by rising AspectCam.
    static std::vector<ResolutionInfor> DefaultResolutions();

    /// Whether the table may set the camera's size (false unless the scene turns it on).
    bool changeCamSize = false;
    /// Whether the table may set the scaler's match (false unless the scene turns it on).
    bool changeCanvasScaler = false;
    /// The known shapes, sorted by rising AspectCam.
    std::vector<ResolutionInfor> Resolutions = DefaultResolutions();
    /// Kept for editing tools; the fit does not read it.
    float lastAspect = 0;

    /// The canvas rectangle (this object's), once a fit has looked for it.
    RectTransform* mainRect() const { return _mainRect.get(); }
    /// The canvas scaler (this object's), once a fit has looked for it.
    CanvasScaler* Scaler() const { return _scaler.get(); }
    /// The camera that is fitted (the main camera when none was set).
    Camera* cam() const { return _cam.get(); }
    /// Sets the camera to fit (nullptr: the main camera at the next fit).
    void SetCam(Camera* camera) { _cam = camera; }
    /// Screen width / screen height at the last fit.
    float Aspect() const { return _aspect; }
    /// The scaler's reference width / height at the last fit.
    float refAspect() const { return _refAspect; }
    /// The camera's shape at the last camera fit, long side over short side.
    float AspectCam() const { return _aspectCam; }
    /// True when the screen was portrait (aspect below 1) at the last fit.
    bool IsInvert() const { return _isInvert; }

    /// The whole fit: finds the rectangle, scaler and camera where unset, takes the screen's aspect, sets
    /// the scaler's reference for portrait or landscape, its match (ChangeScaler), then the camera
    /// (FixCamSizeFollowScreen). Without a scaler the scaler steps are skipped with one error log.
    void ChangeAll();
    /// Sets the scaler's match: width (0) when the screen is narrower than the reference, else height (1).
    void ChangeScaler();
    /// Sets the camera's size (with `changeCamSize`) and the scaler's match (with `changeCanvasScaler`)
    /// from the table row of the camera's shape, interpolating the size between rows, then posts
    /// `ChangeCamera` unless it was already posted this frame. Nothing while disabled or without camera.
    void FixCamSizeFollowScreen();
    /// Fits again when there is no camera or its aspect differs from the fitted one by more than 0.01
    /// (the engine runs it every frame; layout code may run it when the canvas changes size).
    void CheckFollowScreen();

protected:
    /// The first fit.
    void Start() override;
    /// CheckFollowScreen, every frame.
    void Update() override;

private:
    Ref<RectTransform> _mainRect;
    Ref<CanvasScaler> _scaler;
    Ref<Camera> _cam;
    float _aspect = 0;
    float _refAspect = 0;
    float _aspectCam = 0;
    bool _isInvert = false;
    bool _warnedNoScaler = false;
    long long _postedFrame = -1;
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup
