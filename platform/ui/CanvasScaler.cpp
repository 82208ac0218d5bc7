/*
 * Turns the screen size into the scale factor that the root canvas asks for during layout. Setters
 * check and store their value, and a change to anything that enters the factor runs a relayout of
 * all canvases. The factor is computed afresh at each request, so a resized screen needs no notice
 * here.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace {
void Relayout() {
    Canvas::ForceUpdateCanvases();
}
}  // namespace

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Relayout();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _matchMode = mode;
    Relayout();
}

void CanvasScaler::OnEnable() {
    Relayout();
}

void CanvasScaler::OnDisable() {
    Relayout();
}

void CanvasScaler::SetReferenceResolution(Vector2 size) {
    if (!size.IsFinite() || size.x <= 0 || size.y <= 0) {
        Debug::LogError("CanvasScaler: ignored the reference resolution " + std::to_string(size.x) + "x" +
                        std::to_string(size.y) + " on '" + name() + "'");
        return;
    }
    _referenceResolution = size;
    Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (!std::isfinite(match)) {
        Debug::LogError("CanvasScaler: ignored a non-finite match on '" + name() + "'");
        return;
    }
    _match = Mathf::Clamp01(match);
    Relayout();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0) {
        Debug::LogError("CanvasScaler: ignored the scale factor " + std::to_string(factor) + " on '" +
                        name() + "'");
        return;
    }
    _constantFactor = factor;
    Relayout();
}

void CanvasScaler::SetReferencePixelsPerUnit(float ppu) {
    if (!std::isfinite(ppu) || ppu <= 0) {
        Debug::LogError("CanvasScaler: ignored the reference pixels per unit " + std::to_string(ppu) +
                        " on '" + name() + "'");
        return;
    }
    _referencePixelsPerUnit = ppu;
}

// For a 2160x1920 screen and a 1080x1920 reference the ratios are 2 and 1. Expand gives 1, so the
// canvas is at least the reference size on both axes; Shrink gives 2, so it is at most that size.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantFactor;
    // Keeps zero or negative ratios away from the logarithms below.
    if (!screen.IsFinite() || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float rx = screen.x / _referenceResolution.x, ry = screen.y / _referenceResolution.y;
    switch (_matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // A blend on a log scale, so that a screen twice as wide and half as high gives 1 at a match of 0.5.
    float logWeighted = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * _match;
    // Undoes the logarithm. With ratios 2 and 1, a match of 0 gives 2, a match of 1 gives 1, and
    // 0.5 gives about 1.41.
    return std::pow(2.0f, logWeighted);
}

float CanvasScaler::ComputeScaleFactor() const {
    return ComputeScaleFactor({float(Screen::width()), float(Screen::height())});
}
