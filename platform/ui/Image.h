// The UI image: a sprite (or a solid colour) stretched over its rectangle, nine-sliced, or partly filled
// (horizontal, vertical or radial fills for progress bars and countdowns).
#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

class Image : public Graphic {
    ORCHARD_TYPE(Image, "UnityEngine.UI.Image")
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    /// The picture (nullptr: a solid rectangle of the colour).
    const SpritePtr& sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    /// Keeps the sprite's shape inside the rectangle (simple and filled images), placed by the pivot.
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    /// Draws the middle part of a sliced image (true by default).
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool on) { _fillCenter = on; }

    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90 (the corner
    /// it turns around): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 (the edge it
    /// turns around): 0 bottom, 1 left, 2 top, 3 right. Radial360 (where it starts): 0 bottom, 1 right,
    /// 2 top, 3 left. A value out of 0..3 is logged and ignored; horizontal and vertical fills read 2 and 3
    /// as 0 and 1.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    /// The shown part, 0..1 (clamped; a non-finite value is logged and ignored).
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Radial fills turn clockwise (true by default) or counter-clockwise.
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool on) { _fillClockwise = on; }

    /// Sets the rectangle to the sprite's pixel size at the canvas's reference pixels per unit (anchors
    /// collapse to the minimum anchor). Nothing without a sprite.
    void SetNativeSize() override;
    void PopulateMesh(UIMesh& mesh) const override;
    const Texture* mainTexture() const override;

private:
    void SimpleMesh(UIMesh& mesh, Rect r, Rect uv) const;
    void SlicedMesh(UIMesh& mesh, Rect r, Rect uv) const;
    void FilledMesh(UIMesh& mesh, Rect r, Rect uv) const;
    void RadialMesh(UIMesh& mesh, Rect r, Rect uv) const;
    Rect DrawingRect() const;

    SpritePtr _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
};
