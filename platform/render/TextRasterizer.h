// Text to pictures: UTF-8 text with simple rich-text tags rendered with DejaVu Sans (SDL2_ttf) into a
// texture, aligned in a box and optionally wrapped; and text measurement. Sizes are in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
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
    /// Renders the text into a boxWidth x boxHeight texture, aligned in it (lines that do not fit are
    /// cut at the box). A box side of 0 takes the text's own size on that side (0 x 0: a texture just
    /// big enough). An empty text or a missing font gives a transparent texture of the box (nullptr when a
    /// side is 0). A negative or too large box is logged and gives nullptr. Never throws.
    /// The same text in the same style and box gives the picture drawn the last time while it is still
    /// kept (see MaxCachedPictures): the picture is shared, so read it and never change its pixels.
    TexturePtr Render(std::string_view text, const TextStyle& style, int boxWidth = 0, int boxHeight = 0);

    /// Whether Render keeps the picture of that text, style and box now (so it would cost nothing).
    bool HasPicture(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) const;

    /// At most this many fonts (a size and a weight each) stay open; opening another one closes the font
    /// used longest ago.
    static constexpr int MaxOpenFonts = 8;
    /// Render keeps at most this many pictures, of at most MaxCachedBytes together, dropping the one used
    /// longest ago first; a picture larger than a quarter of that is drawn and not kept.
    static constexpr int MaxCachedPictures = 128;
    static constexpr size_t MaxCachedBytes = size_t(16) << 20;

    /// How many fonts are open now.
    int openFonts() const { return int(_fonts.size()); }
    /// How many fonts were opened since the start (or the last Reset), reopenings included.
    int fontsOpened() const { return _fontsOpened; }
    /// How many pictures Render keeps now, and their bytes.
    int cachedPictures() const { return int(_pictures.size()); }
    size_t cachedBytes() const { return _pictureBytes; }
    /// Turns the keeping of pictures on (the default) or off (off also drops the kept ones).
    void SetCacheEnabled(bool on);

    /// Closes the fonts and drops the kept pictures (the next call opens them again).
    void Reset();

    ~TextRasterizer();

private:
    struct Line {
        std::vector<TextSpan> spans;
        std::vector<int> spanWidths;  // each span's advance, measured once
        int width = 0;
    };
    TextRasterizer();
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    struct KeptPicture {
        std::string key;
        TexturePtr picture;
        size_t bytes = 0;
    };
    TTF_Font* Font(int size, bool bold);
    TexturePtr Draw(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
    void Keep(std::string key, const TexturePtr& picture);
    void DropPictures();
    std::vector<Line> Layout(std::string_view text, const TextStyle& style, float maxWidth);
    int SpanWidth(const TextSpan& span, int size);

    std::string _fontPath = DefaultFontPath;
    // The font file, read once; the open fonts read from it, so it outlives them.
    std::vector<unsigned char> _fontBytes;
    std::map<std::pair<int, bool>, OpenFont> _fonts;
    uint64_t _useClock = 0;
    int _fontsOpened = 0;
    // Kept pictures, the most recently used first, found by their key.
    std::list<KeptPicture> _pictureOrder;
    std::unordered_map<std::string, std::list<KeptPicture>::iterator> _pictures;
    size_t _pictureBytes = 0;
    bool _cacheEnabled = true;
    bool _ttfStarted = false;
    bool _failedLogged = false;
};
