#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

TextStyle StyleOf(TextAnchor a) {
    TextStyle s;
    int i = int(a);
    if (i < 0 || i > 8) i = 0;
    static constexpr TextAlignX xs[3] = {TextAlignX::Left, TextAlignX::Center, TextAlignX::Right};
    static constexpr TextAlignY ys[3] = {TextAlignY::Top, TextAlignY::Middle, TextAlignY::Bottom};
    s.alignX = xs[i % 3];
    s.alignY = ys[i / 3];
    return s;
}

int ClampPixels(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, 0.0f, float(Texture::MaxSize))));
}

/// Steps per doubling of the size of an animated text's picture.
constexpr float kStepsPerDoubling = 4.0f;

/// The step at or above a scale: a power of 2^(1/kStepsPerDoubling).
float SteppedScale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return scale;
    return std::exp2(std::ceil(std::log2(scale) * kStepsPerDoubling - 1e-3f) / kStepsPerDoubling);
}

/// Whether a picture rasterized at `raster` may be drawn at `scale` (at most twice larger or smaller).
bool Within(float scale, float raster) {
    return raster > 0 && scale <= 2 * raster && scale * 2 >= raster;
}

/// Texts that already show a picture of their text are sharpened (rasterized at their exact size after
/// an animation) at most this many per frame, so a popup's texts do not all rasterize in one frame.
constexpr int kSharpeningsPerFrame = 1;
long long g_sharpeningFrame = -1;
int g_sharpenings = 0;

/// Whether another sharpening fits in this frame (and counts it).
bool TakeSharpening() {
    if (Time::frameCount() != g_sharpeningFrame) {
        g_sharpeningFrame = Time::frameCount();
        g_sharpenings = 0;
    }
    if (g_sharpenings >= kSharpeningsPerFrame) return false;
    ++g_sharpenings;
    return true;
}

bool SameScale(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

TextGraphic::TextGraphic(float fontSize, Color color) : _fontSize(fontSize) {
    Graphic::SetColor(color);
}

void TextGraphic::SetFontSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        Debug::LogError("Text: ignored the font size " + std::to_string(size) + " on '" + name() + "'");
        return;
    }
    _fontSize = size;
}

void TextGraphic::SetLineSpacing(float spacing) {
    if (!std::isfinite(spacing) || spacing <= 0) {
        Debug::LogError("Text: ignored the line spacing " + std::to_string(spacing) + " on '" + name() + "'");
        return;
    }
    _lineSpacing = spacing;
}

Vector2 TextGraphic::preferredSize() const {
    TextStyle style = StyleOf(_alignment);
    style.fontSize = std::max(1, int(std::lround(_fontSize)));
    style.bold = _bold;
    style.wrap = _wrap;
    style.richText = _richText;
    style.lineSpacing = _lineSpacing;
    RectTransform* rt = rectTransform();
    float maxWidth = _wrap && rt ? rt->rect().width : 0;
    return TextRasterizer::Get().Measure(_text, style, maxWidth);
}

void TextGraphic::PopulateMesh(UIMesh& mesh) const {
    Graphic::PopulateMesh(mesh);
}

void TextGraphic::RasterizeAhead() {
    Canvas* on = canvas();
    UpdatePicture(on ? on->eventCamera() : nullptr);
}

void TextGraphic::Submit(const UIDrawContext& context) {
    if (!UpdatePicture(context.camera)) return;
    // The picture carries the colours; the quad adds the tint and the transparency.
    Color c = color(), t = tint();
    Color quad{t.r, t.g, t.b, c.a * t.a * context.groupAlpha};
    UIMesh mesh;
    PopulateMesh(mesh);
    SubmitMesh(mesh, _picture.get(), quad, context);
}

bool TextGraphic::UpdatePicture(const Camera* camera) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return false;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Rasterize at the rectangle's size on screen, so the letters are as sharp as the output allows.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 s0 = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    Vector2 s1 = RectTransformUtility::WorldToScreenPoint(camera, corners[1]);
    Vector2 s3 = RectTransformUtility::WorldToScreenPoint(camera, corners[3]);
    const float heightPx = Vector2::Distance(s0, s1), widthPx = Vector2::Distance(s0, s3);
    const Vector2 scale{widthPx / r.width, heightPx / r.height};
    const bool animating = _lastScale.x > 0 && _lastScale.y > 0 &&
                           !(SameScale(scale.x, _lastScale.x) && SameScale(scale.y, _lastScale.y));
    _lastScale = scale;

    PictureKey key;
    key.text = _text;
    key.rectWidth = r.width;
    key.rectHeight = r.height;
    key.alignment = _alignment;
    key.richText = _richText;
    key.wrap = _wrap;
    key.bold = _bold;
    key.fontSize = _fontSize;
    key.lineSpacing = _lineSpacing;
    Color c = color();
    key.r = c.r;
    key.g = c.g;
    key.b = c.b;
    const bool sameContent = _picture && key == _pictureKey;
    // A picture of the same text that needs scaling by at most twice to fill the rectangle.
    const bool usable = sameContent && Within(scale.x, _rasterScale.x) && Within(scale.y, _rasterScale.y);
    // While the size animates, a usable picture is drawn scaled; past that a picture is rasterized at a
    // step of the size.
    if (!(animating && usable)) {
        const Vector2 raster = animating ? Vector2{SteppedScale(scale.x), SteppedScale(scale.y)} : scale;
        const int boxWidth = ClampPixels(animating ? r.width * raster.x : widthPx);
        const int boxHeight = ClampPixels(animating ? r.height * raster.y : heightPx);
        if (boxWidth <= 0 || boxHeight <= 0) return false;
        const float fontPx = animating ? _fontSize * raster.y : _fontSize * heightPx / r.height;
        const int fontPixels = std::clamp(ClampPixels(fontPx), 1, 512);
        const bool resized = boxWidth != _boxWidth || boxHeight != _boxHeight || fontPixels != _fontPixels;
        TextStyle style = StyleOf(_alignment);
        style.fontSize = fontPixels;
        style.color = {c.r, c.g, c.b, 1};
        style.bold = _bold;
        style.wrap = _wrap;
        style.richText = _richText;
        style.lineSpacing = _lineSpacing;
        TextRasterizer& rasterizer = TextRasterizer::Get();
        // Sharpening a usable picture waits for its turn (a picture kept by the rasterizer costs nothing).
        const bool now = !sameContent ||
                         (resized && (!usable || rasterizer.HasPicture(_text, style, boxWidth, boxHeight) ||
                                      TakeSharpening()));
        if (now) {
            _picture = rasterizer.Render(_text, style, boxWidth, boxHeight);
            _pictureKey = std::move(key);
            _boxWidth = boxWidth;
            _boxHeight = boxHeight;
            _fontPixels = fontPixels;
            _rasterScale = raster;
        }
    }
    return _picture != nullptr;
}
