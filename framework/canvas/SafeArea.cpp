/*
 * Turns the screen's safe rectangle into panel anchors and tells listeners through an event.
 * Awake, OnEnable, Update and a delayed routine lead to Refresh, which compares the area, size and
 * orientation with the stored ones, calls ApplySafeArea on a difference and posts either way.
 * Awake must find the panel first, as the later steps depend on it. OnChangeCamera notes the frame
 * and starts the routine if none is waiting.
 */
#include "framework/canvas/SafeArea.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/events/EventDispatcher.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

using Assistants::DesignPattern::EventArgs;
using Assistants::DesignPattern::EventDispatcher;
using Assistants::DesignPattern::EventID;
using Assistants::DesignPattern::Listener;

namespace {

/// The shortest text that reads back as the same float ("102", "2202.5").
std::string Number(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

/// Equal, with two NaNs counting as the same value (a broken area is applied once, not every frame).
bool Same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameArea(const Rect& a, const Rect& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.width, b.width) && Same(a.height, b.height);
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

Rect SafeArea::SimulatedFractions(SimDevice device, bool portrait) {
    switch (device) {
        case SimDevice::iPhoneX:
            return portrait ? Rect{0, 102.0f / 2436, 1, 2202.0f / 2436}
                            : Rect{132.0f / 2436, 63.0f / 1125, 2172.0f / 2436, 1062.0f / 1125};
        case SimDevice::iPhoneXsMax:
            return portrait ? Rect{0, 102.0f / 2688, 1, 2454.0f / 2688}
                            : Rect{132.0f / 2688, 63.0f / 1242, 2424.0f / 2688, 1179.0f / 1242};
        case SimDevice::Pixel3XL_LSL:
            return portrait ? Rect{0, 0, 1, 2789.0f / 2960} : Rect{0, 0, 2789.0f / 2960, 1};
        case SimDevice::Pixel3XL_LSR:
            // The two Pixel variants differ in landscape alone: here 171 + 2789 = 2960, so the
            // free strip lies at the left edge, while the other leaves it at the right.
            return portrait ? Rect{0, 0, 1, 2789.0f / 2960} : Rect{171.0f / 2960, 0, 2789.0f / 2960, 1};
        case SimDevice::None:
            break;
    }
    return Rect{0, 0, 1, 1};
}

Rect SafeArea::GetSafeArea() const {
    if (!Application::isEditor() || Sim == SimDevice::None) return Screen::safeArea();
    const float w = float(Screen::width()), h = float(Screen::height());
    const Rect f = SimulatedFractions(Sim, Screen::width() < Screen::height());
    // On a portrait screen 1218 pixels tall, iPhoneX gives y = 102 / 2436 * 1218 = 51 and a height
    // of 1101.
    return Rect{f.x * w, f.y * h, f.width * w, f.height * h};
}

void SafeArea::Awake() {
    _panel = RectTransform::Of(this);
    if (!_panel) {
        Debug::LogError("SafeArea: '" + gameObject()->name() +
                        "' has no RectTransform to apply the safe area to; the object is removed");
        Object::Destroy(gameObject());
        return;
    }
    Refresh();
}

void SafeArea::OnEnable() {
    if (!_panel) return;
    // The flag pairs each registration with one removal, so a repeated call doesn't add a second
    // listener.
    if (!_listening) {
        EventDispatcher::RegisterListener(EventID::ChangeCamera, Listener(this, &SafeArea::OnChangeCamera));
        _listening = true;
    }
    Refresh();
}

void SafeArea::OnDisable() {
    if (!_listening) return;
    EventDispatcher::RemoveListener(EventID::ChangeCamera, Listener(this, &SafeArea::OnChangeCamera));
    _listening = false;
}

void SafeArea::Update() {
    if (!_panel) return;
    const ScreenSize size{Screen::width(), Screen::height()};
    if (!SameArea(GetSafeArea(), _lastSafeArea) || size != _lastScreenSize ||
        _lastOrientation != Screen::orientation())
        Refresh();
}

void SafeArea::OnChangeCamera(Component*, const EventArgs&) {
    // A refresh already waiting stays: restarting its wait on every post would starve it while the camera
    // keeps changing. A change after its wait began gets one more refresh two frames later, so the last
    // change is read after the canvas settled.
    _lastCameraChangeFrame = Time::frameCount();
    if (_routineOnChangeCamera.IsRunning() || !isActiveAndEnabled()) return;
    _routineOnChangeCamera = StartRoutine(RefreshAfterCameraChange());
}

// A change in frame 10 starts the wait; another in frame 11 is later than the covered 10, so after
// the first refresh the loop waits two more frames. A second change within frame 10 adds no pass,
// as the comparison is strict.
Routine SafeArea::RefreshAfterCameraChange() {
    long long covered = 0;
    do {
        covered = _lastCameraChangeFrame;
        co_await WaitFrames(2);
        Refresh();
    } while (_lastCameraChangeFrame > covered);
}

void SafeArea::Refresh() {
    if (!_panel) return;
    const Rect area = GetSafeArea();
    const ScreenSize size{Screen::width(), Screen::height()};
    const ScreenOrientation orientation = Screen::orientation();
    // The stored orientation is empty before the first refresh and equals no real value, so the
    // first call applies the area even if the numbers match the initial zeros.
    if (!SameArea(area, _lastSafeArea) || size != _lastScreenSize || _lastOrientation != orientation) {
        _lastScreenSize = size;
        _lastOrientation = orientation;
        ApplySafeArea(area);
    }
    Post();
}

void SafeArea::ApplySafeArea(Rect r) {
    // Stored before the checks and before the Conform switches alter r: Update compares against
    // the raw area, so a rejected or overridden one isn't applied again every frame.
    _lastSafeArea = r;
    RectTransform* panel = _panel.get();
    if (!panel) return;
    const float w = float(Screen::width()), h = float(Screen::height());
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    // Rules out a division by zero and keeps NaN and infinity out of the anchors.
    if (!(w > 0 && h > 0) || !Finite(r)) return;
    const float left = r.x / w, bottom = r.y / h;
    const float right = (r.x + r.width) / w, top = (r.y + r.height) / h;
    if (!(left >= 0 && bottom >= 0 && right >= 0 && top >= 0)) return;
    // Half of each inset is kept clear, not the whole inset.
    panel->SetAnchorMin({0.5f * left, 0.5f * bottom});
    // With a 1000-tall screen and an area from y = 40 to y = 900, the vertical anchors become 0.02
    // and 1 - 0.5 * 0.1 = 0.95.
    panel->SetAnchorMax({1 - 0.5f * (1 - right), 1 - 0.5f * (1 - top)});
    if (Logging)
        Debug::Log(FormatText(
            "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
            {gameObject()->name(), Number(r.x), Number(r.y), Number(r.width), Number(r.height),
             std::to_string(Screen::width()), std::to_string(Screen::height())}));
}

void SafeArea::Post() {
    EventDispatcher::PostEvent(EventID::SafeAreaChange, this);
}

}  // namespace Loomkit::UI::Scripts::CanvasPopup
