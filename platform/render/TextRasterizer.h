// Text to pictures: UTF-8 text with simple rich-text tags rendered with DejaVu Sans (SDL2_ttf) into a
// texture, aligned in a box and optionally wrapped; and text measurement. Sizes are in pixels.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

/// How a text is drawn.
struct TextStyle {
    /// Font size in pixels (clamped to 1..512).
    int fontSize = 36;
    /// The colour outside any colour tag.
    Color color = Color::white();
    bool bold = false;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    /// Breaks lines at spaces (a word longer than the box breaks inside) to fit the box's width.
    bool wrap = false;
    /// Reads <color=...>, </color>, <b> and </b> tags; off, the text is drawn as written.
    bool richText = true;
    /// The distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1.0f;
};

/// A run of text with one colour and weight.
struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

class TextRasterizer {
public:
    /// The font every text uses.
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The one rasterizer of the program.
    static TextRasterizer& Get();

    /// Splits rich text into spans: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (red, green, blue,
    /// white, black, yellow, cyan, magenta, orange, grey, purple... as HTML names them) up to </color>
    /// (tags nest), <b> up to </b>. A tag that does not parse stays as text. Newlines are kept in spans.
    static std::vector<TextSpan> Parse(std::string_view text, Color baseColor, bool baseBold = false);
    /// The colour of a tag value ("#RRGGBB", "#RRGGBBAA" or a name); false when it does not parse.
    static bool ParseColor(std::string_view value, Color& out);
    /// The text without its tags.
    static std::string StripTags(std::string_view text);

    /// Whether the font opens (logs once when it does not).
    bool Ready();
    /// Sets another font file (tests); closes the open fonts.
    void SetFontPath(std::string path);
    const std::string& fontPath() const { return _fontPath; }

    /// The height of one line at a size, in pixels (0 when the font is missing).
    int LineHeight(int fontSize);
    /// The size in pixels of the text laid out with `style`; `maxWidth` > 0 wraps when the style wraps.
    /// An empty text (or a missing font) measures 0 x 0.
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth = 0);
    /// Renders the text into a new boxWidth x boxHeight texture, aligned in it (lines that do not fit are
    /// cut at the box). A box side of 0 takes the text's own size on that side (0 x 0: a texture just
    /// big enough). An empty text or a missing font gives a transparent texture of the box (nullptr when a
    /// side is 0). A negative or too large box is logged and gives nullptr. Never throws.
    TexturePtr Render(std::string_view text, const TextStyle& style, int boxWidth = 0, int boxHeight = 0);

    /// Closes the fonts (the next call opens them again).
    void Reset();

    ~TextRasterizer();

private:
    struct Line {
        std::vector<TextSpan> spans;
        int width = 0;
    };
    TextRasterizer();
    TTF_Font* Font(int size, bool bold);
    std::vector<Line> Layout(std::string_view text, const TextStyle& style, float maxWidth);
    int SpanWidth(const TextSpan& span, int size);

    std::string _fontPath = DefaultFontPath;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _ttfStarted = false;
    bool _failedLogged = false;
};
