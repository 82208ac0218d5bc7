/*
 * Fits the canvas and the game camera to the screen's shape and fits them again when that shape
 * changes. The frame check compares the camera's aspect with the screen aspect stored by the last
 * fit, and a difference leads to ChangeAll. That runs in a fixed order, since later steps read
 * what earlier ones stored: find the references, store aspect and orientation, set the scaler's
 * reference, choose its match, size the camera. The camera step ends by telling listeners about
 * the fit.
 */
#include "framework/canvas/CanvasFollowDevice.h"

#include <cmath>

#include "core/events/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

using Assistants::DesignPattern::EventDispatcher;
using Assistants::DesignPattern::EventID;

namespace {

constexpr float kSameAspect = 0.05f;   // a table row applies as it is within this distance
constexpr float kAspectMoved = 0.01f;  // the camera's aspect moved this far from the fitted one
const Vector2 kPortraitReference{1080, 1920};
const Vector2 kLandscapeReference{1920, 1080};

}  // namespace

// The rows have to stay in rising order: FixCamSizeFollowScreen compares a row only with its
// direct successor, so a misplaced row would leave shapes for which no size is found.
std::vector<ResolutionInfor> CanvasFollowDevice::DefaultResolutions() {
    return {
        {"Square Phone", 1.0f, 5, 60, 1.0f},        {"Fold 2 5G Tablet", 1.2488688f, 5, 60, 1.0f},
        {"Ipad", 1.3339844f, 5, 60, 1.0f},          {"Iphone 7", 1.7777778f, 5, 60, 0.5f},
        {"Iphone XS Max", 2.1662223f, 5, 60, 0.3f}, {"Redmi Note 10s", 2.2222223f, 5, 60, 0.2f},
        {"Z Flip 3", 2.4444444f, 5, 60, 0.2f},      {"Fold2 5G Phone", 2.76875f, 5, 60, 0.2f},
        {"Long Phone", 3.0f, 5, 60, 0.2f},
    };
}

void CanvasFollowDevice::Start() {
    ChangeAll();
}

void CanvasFollowDevice::Update() {
    CheckFollowScreen();
}

void CanvasFollowDevice::CheckFollowScreen() {
    Camera* camera = _cam.get();
    if (!camera || std::fabs(camera->aspect() - _aspect) > kAspectMoved) ChangeAll();
}

void CanvasFollowDevice::ChangeAll() {
    // Only unset references are looked up, so a camera given through SetCam is kept. While no main
    // camera exists, CheckFollowScreen comes back here every frame.
    if (!_mainRect) _mainRect = RectTransform::Of(this);
    if (!_scaler) _scaler = GetComponent<CanvasScaler>();
    if (!_cam) _cam = Camera::main();

    // The screen's sides are always positive (Screen refuses others).
    _aspect = float(Screen::width()) / float(Screen::height());
    // 1080x1920 gives 0.5625 and counts as portrait; a square screen gives 1.0 and counts as
    // landscape.
    _isInvert = _aspect < 1.0f;

    if (CanvasScaler* scaler = _scaler.get()) {
        // Only real changes: each one lays every canvas out again.
        if (scaler->uiScaleMode() != CanvasScaler::ScaleMode::ScaleWithScreenSize)
            scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        const Vector2 reference = _isInvert ? kPortraitReference : kLandscapeReference;
        if (!(scaler->referenceResolution() == reference)) scaler->SetReferenceResolution(reference);
    } else if (!_warnedNoScaler) {
        _warnedNoScaler = true;
        Debug::LogError("CanvasFollowDevice: '" + gameObject()->name() +
                        "' has no CanvasScaler; the canvas cannot follow the device");
    }
    ChangeScaler();
    FixCamSizeFollowScreen();
}

void CanvasFollowDevice::ChangeScaler() {
    if (!_scaler) _scaler = GetComponent<CanvasScaler>();
    CanvasScaler* scaler = _scaler.get();
    if (!scaler) return;
    const Vector2 reference = scaler->referenceResolution();  // positive on both sides (the scaler checks)
    _refAspect = reference.x / reference.y;
    // Against the portrait reference (0.5625), a 1080x2340 screen gives about 0.46 and matches the
    // width, while 1536x2048 gives 0.75 and matches the height. Equal aspects match the height.
    const float match = _aspect < _refAspect ? 0.0f : 1.0f;
    if (scaler->matchWidthOrHeight() != match) scaler->SetMatchWidthOrHeight(match);
}

void CanvasFollowDevice::FixCamSizeFollowScreen() {
    Camera* camera = _cam.get();
    if (!isActiveAndEnabled() || !camera) return;
    const float cameraAspect = camera->aspect();
    // Written as a negated test so that NaN is turned away too; a plain `<= 0` would let it
    // through to the table search.
    if (!(cameraAspect > 0) || !std::isfinite(cameraAspect)) return;
    _aspectCam = _isInvert ? 1.0f / cameraAspect : cameraAspect;

    CanvasScaler* scaler = _scaler.get();
    // Replaces the 0 or 1 that ChangeScaler chose, so with the flag on the table has the last
    // word.
    auto setMatch = [&](float match) {
        if (changeCanvasScaler && scaler && scaler->matchWidthOrHeight() != match)
            scaler->SetMatchWidthOrHeight(match);
    };
    const size_t count = Resolutions.size();
    for (size_t i = 0; i < count; ++i) {
        const ResolutionInfor& row = Resolutions[i];
        if (std::fabs(_aspectCam - row.AspectCam) < kSameAspect) {
            if (changeCamSize) {
                if (camera->orthographic())
                    camera->SetOrthographicSize(row.CamSize);
                else
                    camera->SetFieldOfView(row.PerspectiveSize);
            }
            setMatch(row.Match);
            break;
        }
        // The last row is paired with itself and can never pass the strict test below: a shape of
        // 3.2 finds no row in the default table and leaves the camera's size alone.
        const ResolutionInfor& next = Resolutions[i + 1 < count ? i + 1 : count - 1];
        // Strictly between two rows, so the span below is never zero.
        if (row.AspectCam < _aspectCam && _aspectCam < next.AspectCam) {
            // A shape of 2.0 between the rows 1.7778 and 2.1662 gives t of about 0.57; sizes 5 and
            // 7 would then blend to about 6.14.
            const float t = (_aspectCam - row.AspectCam) / (next.AspectCam - row.AspectCam);
            if (changeCamSize) {
                if (camera->orthographic())
                    camera->SetOrthographicSize(row.CamSize + t * (next.CamSize - row.CamSize));
                else
                    camera->SetFieldOfView(row.PerspectiveSize +
                                           t * (next.PerspectiveSize - row.PerspectiveSize));
            }
            // The match is taken from the lower row, not blended. The loop goes on because the
            // next row may be close enough to apply whole: 1.75 is blended first, then takes the
            // 1.7778 row as it is.
            setMatch(row.Match);
        }
    }

    // Once a frame at most: the listeners wait two frames and read the state then, and a post on every
    // fit of a frame kept restarting their waits.
    if (Engine::IsRunning() && Time::frameCount() != _postedFrame) {
        // Stored before the post, so a listener that causes another fit in the same frame does not
        // post again.
        _postedFrame = Time::frameCount();
        EventDispatcher::PostEvent(EventID::ChangeCamera, this);
    }
}

}  // namespace Loomkit::UI::Scripts::CanvasPopup
