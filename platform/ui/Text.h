// UI texts: a string (with simple rich-text colour and bold tags) drawn with DejaVu Sans inside its
// rectangle, aligned and wrapped. `Text` is the plain kind and `TextMeshProUGUI` the text-mesh kind; both
// draw the same way and differ in their defaults.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

class Camera;
class Texture;

/// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class TextGraphic : public Graphic {
public:
    TextGraphic(float fontSize, Color color);

    /// The text as written (tags included).
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /// The font size in canvas units (a non-finite or non-positive size is logged and ignored).
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    /// Reads <color=...>...</color> and <b>...</b> tags (true by default).
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool on) { _richText = on; }
    /// Breaks lines to fit the rectangle's width (true by default).
    bool wordWrapping() const { return _wrap; }
    void SetWordWrapping(bool on) { _wrap = on; }
    bool bold() const { return _bold; }
    void SetBold(bool on) { _bold = on; }
    /// The distance between lines as a multiple of the font's line height (1 by default).
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    /// The size the text takes laid out in canvas units (wrapped at the rectangle's width when wrapping).
    Vector2 preferredSize() const;
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    /// A quad over the rectangle that the rasterized text fills.
    void PopulateMesh(UIMesh& mesh) const override;
    /// The picture of the text at the last draw (nullptr before).
    const Texture* mainTexture() const override { return _picture.get(); }
    /// Rasterizes the text at the screen's resolution (again only when something it depends on changed).
    /// While its size on screen changes from frame to frame (a text scaling in or out), the last picture
    /// is drawn scaled, and rasterized anew (at the next of a few fixed steps above the size) only when it
    /// would be enlarged or shrunk more than twice; so an animation rasterizes few pictures, not one per
    /// frame. Once the size holds for a frame the text is rasterized at its exact size again.
    void Submit(const UIDrawContext& context) override;
    /// The screen pixels per canvas unit that the current picture was rasterized at (x and y).
    Vector2 rasterScale() const { return _rasterScale; }
    /// Rasterizes now the picture the text shows at its present size on screen (seen through its canvas's
    /// camera), as its next draw would: a popup made ahead of its opening readies its captions so, and
    /// when it opens scaling in, they are drawn scaled from these pictures instead of rasterized in the
    /// opening's first frame. Nothing for a text without a rectangle or letters.
    void RasterizeAhead();

private:
    /// Brings the picture up to date for a draw seen through `camera` (Submit's rules); false when
    /// there is nothing to draw.
    bool UpdatePicture(const Camera* camera);

    // What the picture shows, whatever its size on screen.
    struct PictureKey {
        std::string text;
        float rectWidth = 0, rectHeight = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true, wrap = true, bold = false;
        float fontSize = 0, lineSpacing = 1, r = 1, g = 1, b = 1;
        bool operator==(const PictureKey&) const = default;
    };

    std::string _text;
    float _fontSize;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    bool _wrap = true;
    bool _bold = false;
    float _lineSpacing = 1.0f;
    PictureKey _pictureKey;
    std::shared_ptr<Texture> _picture;
    // The size on screen (pixels per canvas unit) at the last draw, to tell an animated size.
    Vector2 _lastScale{0, 0};
    Vector2 _rasterScale{0, 0};
    int _boxWidth = 0, _boxHeight = 0, _fontPixels = 0;
};

/// The plain UI text (font size 14, dark grey by default).
class Text : public TextGraphic {
    ORCHARD_TYPE(Text, "UnityEngine.UI.Text")
public:
    Text() : TextGraphic(14.0f, Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1)) {}
};

/// The text-mesh UI text (font size 36, white by default).
class TextMeshProUGUI : public TextGraphic {
    ORCHARD_TYPE(TextMeshProUGUI, "TMPro.TextMeshProUGUI")
public:
    TextMeshProUGUI() : TextGraphic(36.0f, Color::white()) {}
};
