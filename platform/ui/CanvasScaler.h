// The canvas scaler: sets the canvas's scale factor from the screen size, so a layout made for the
// reference resolution fits screens of other shapes. Every change lays the canvases out again at once.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasScaler : public Component {
    ORCHARD_TYPE(CanvasScaler, "UnityEngine.UI.CanvasScaler")
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return _scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    /// The screen size the layout was made for (1080x1920 by default).
    Vector2 referenceResolution() const { return _referenceResolution; }
    /// A size that is not positive and finite on both axes is logged and ignored.
    void SetReferenceResolution(Vector2 size);
    ScreenMatchMode screenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height, between them a blend on a log scale.
    float matchWidthOrHeight() const { return _match; }
    /// Clamped to 0..1; a non-finite value is logged and ignored.
    void SetMatchWidthOrHeight(float match);
    /// The factor in ConstantPixelSize mode (1 by default).
    float scaleFactor() const { return _constantFactor; }
    void SetScaleFactor(float factor);
    /// Pixels per unit of sprites at their native size (100).
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu);

    /// The canvas scale factor this scaler gives for a screen of that size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    /// The same for the current Screen size.
    float ComputeScaleFactor() const;

    /// Lays the canvases out with (and, once disabled, without) this scaler.
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _constantFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
};
