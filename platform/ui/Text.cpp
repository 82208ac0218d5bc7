#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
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

void TextGraphic::Submit(const UIDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // Rasterize at the rectangle's size on screen, so the letters are as sharp as the output allows.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 s0 = RectTransformUtility::WorldToScreenPoint(context.camera, corners[0]);
    Vector2 s1 = RectTransformUtility::WorldToScreenPoint(context.camera, corners[1]);
    Vector2 s3 = RectTransformUtility::WorldToScreenPoint(context.camera, corners[3]);
    float heightPx = Vector2::Distance(s0, s1), widthPx = Vector2::Distance(s0, s3);
    PictureKey key;
    key.boxWidth = ClampPixels(widthPx);
    key.boxHeight = ClampPixels(heightPx);
    if (key.boxWidth <= 0 || key.boxHeight <= 0) return;
    key.fontPixels = std::clamp(ClampPixels(_fontSize * heightPx / r.height), 1, 512);
    key.text = _text;
    key.alignment = _alignment;
    key.richText = _richText;
    key.wrap = _wrap;
    key.bold = _bold;
    key.lineSpacing = _lineSpacing;
    Color c = color();
    key.r = c.r;
    key.g = c.g;
    key.b = c.b;
    if (!_picture || !(key == _pictureKey)) {
        TextStyle style = StyleOf(_alignment);
        style.fontSize = key.fontPixels;
        style.color = {c.r, c.g, c.b, 1};
        style.bold = _bold;
        style.wrap = _wrap;
        style.richText = _richText;
        style.lineSpacing = _lineSpacing;
        _picture = TextRasterizer::Get().Render(_text, style, key.boxWidth, key.boxHeight);
        _pictureKey = key;
    }
    if (!_picture) return;
    // The picture carries the colours; the quad adds the tint and the transparency.
    Color t = tint();
    Color quad{t.r, t.g, t.b, c.a * t.a * context.groupAlpha};
    UIMesh mesh;
    PopulateMesh(mesh);
    SubmitMesh(mesh, _picture.get(), quad, context);
}
