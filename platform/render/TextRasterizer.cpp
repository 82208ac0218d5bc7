/*
 * Turns text with optional colour and bold tags into textures, with SDL_ttf making the glyphs and
 * the CPU blending them. Render first looks for a finished picture and otherwise calls Draw, which
 * has Layout split the text into lines of styled spans (through Parse when rich text is on) and
 * blends each span into a clear texture. Font opens sizes on demand from one in-memory copy of the
 * font file. Fonts and pictures each have a cache that gives up its least recently used entry, and
 * Reset empties both. None of this state is locked, so calls belong on one thread.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/engine/Log.h"

namespace {

constexpr int kMinFontSize = 1, kMaxFontSize = 512;

struct NamedColor {
    const char* name;
    // Packed as 0xRRGGBB without alpha: brown, 0xa52a2a, unpacks in ParseColor to 165, 42, 42 at
    // full opacity.
    unsigned rgb;
};

// The colour names rich text knows (HTML's names for them).
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Returns -1 for anything but a hex digit, which ParseColor takes as a reason to refuse the whole
// colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Uint8 Byte(float v) {
    // Written as a negated comparison so that NaN also gives 0 and never reaches lround. In range
    // the value is rounded: 0.5 becomes 127.5 and then 128.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

/// One UTF-8 character of a text with the span it belongs to.
struct Glyph {
    // A view into the text of a span, so the span list must stay unchanged while glyphs are in
    // use.
    std::string_view bytes;
    size_t span;
};

/// The length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    // Bytes that cannot start a sequence (0x80 to 0xC1, and 0xF5 upwards) count as one, so the
    // caller always moves forward. The following bytes are not checked, and the caller has to cut
    // the length at the end of the text.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

bool IsSpace(std::string_view g) {
    // Lines break only at these two. A no-break space is a two-byte sequence in UTF-8, so it stays
    // part of its word.
    return g == " " || g == "\t";
}

/// Straight-alpha "over" of `src` (ARGB8888, opacity multiplied by `alpha`) onto `dst` (RGBA32) at (x, y).
void BlendOnto(SDL_Surface* dst, SDL_Surface* src, int x, int y, float alpha) {
    SDL_LockSurface(src);
    // Clips the columns to the target: on a 100-pixel target, a 30-pixel source at x = -10 uses
    // columns 10..29, and at x = 90 columns 0..9. Rows are clipped inside the loop, so text larger
    // than its box is cut off rather than written out of bounds.
    const int sx0 = std::max(0, -x), sx1 = std::min(src->w, dst->w - x);
    const bool opaque = alpha >= 1.0f;  // the glyphs' own opacity, byte for byte
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* srow = static_cast<const Uint8*>(src->pixels) + size_t(sy) * size_t(src->pitch);
        auto* drow = static_cast<Uint8*>(dst->pixels) + size_t(dy) * size_t(dst->pitch);
        for (int sx = sx0; sx < sx1; ++sx) {
            Uint32 value = 0;
            // Read as one 32-bit value and taken apart by shifts, because ARGB8888 is defined by
            // value. The target's RGBA32 is defined by byte order instead, so it is written byte
            // by byte.
            SDL_memcpy(&value, srow + size_t(sx) * 4, 4);
            const Uint8 a = Uint8(value >> 24);
            if (a == 0) continue;
            const Uint8 r = Uint8(value >> 16), g = Uint8(value >> 8), b = Uint8(value);
            const float sa = a / 255.0f * alpha;
            if (sa <= 0) continue;
            Uint8* d = drow + size_t(x + sx) * 4;
            if (d[3] == 0) {
                // Onto a clear pixel (most of them): the glyph's own colour at its opacity.
                d[0] = r;
                d[1] = g;
                d[2] = b;
                d[3] = opaque ? a : Uint8(std::lround(sa * 255.0f));
                continue;
            }
            const float da = d[3] / 255.0f;
            // Cannot be zero here, since sa is above 0, so the division in mix is valid.
            const float outA = sa + da * (1 - sa);
            auto mix = [&](Uint8 s, Uint8 dv) {
                // Each colour is weighted by the opacity it contributes, then divided by the total
                // because alpha is straight. Half-opaque red over half-opaque blue gives a total
                // of 0.75, with red 255 * 0.5 / 0.75 = 170 and blue 255 * 0.25 / 0.75 = 85.
                return Uint8(std::lround((s * sa + dv * da * (1 - sa)) / outA));
            };
            d[0] = mix(r, d[0]);
            d[1] = mix(g, d[1]);
            d[2] = mix(b, d[2]);
            d[3] = Uint8(std::lround(outA * 255.0f));
        }
    }
    SDL_UnlockSurface(src);
}

/// A transparent texture (SDL clears a new surface, so no pass over the pixels is needed).
TexturePtr ClearTexture(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::LogError(std::string("TextRasterizer: could not make a picture: ") + SDL_GetError());
        return nullptr;
    }
    return Texture::Adopt(s);
}

/// The bytes of a file; false (with the reason) when it cannot be read.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int. A failed tellg
    // gives -1 and is refused here too.
    if (size <= 0 || size > std::streamoff(std::numeric_limits<int>::max())) {
        why = size == 0 ? "the file is empty" : "the file cannot be read whole";
        return false;
    }
    out.resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        why = "the file could not be read";
        // Font reads an empty buffer as not loaded yet, so a failed read must not leave partial
        // bytes behind.
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

// Accepts #RRGGBB, #RRGGBBAA or a known name in any letter case, optionally inside matching
// quotes. On failure `out` is left untouched.
bool TextRasterizer::ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so six digits mean opaque. "#ff800080" gives 255, 128, 0, 128.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
        return true;
    }
    std::string name = Lower(value);
    for (const NamedColor& c : kNamedColors)
        if (name == c.name) {
            out = {((c.rgb >> 16) & 0xff) / 255.0f, ((c.rgb >> 8) & 0xff) / 255.0f, (c.rgb & 0xff) / 255.0f,
                   1};
            return true;
        }
    return false;
}

std::vector<TextSpan> TextRasterizer::Parse(std::string_view text, Color baseColor, bool baseBold) {
    std::vector<TextSpan> spans;
    // A stack whose bottom entry, the base colour, is never popped, so back() is always valid.
    // Closing a nested colour returns to the one around it: in
    // "<color=red>a<color=blue>b</color>c</color>", c is red again.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    auto append = [&](std::string_view part) {
        if (part.empty()) return;
        TextSpan style{{}, colors.back(), baseBold || boldDepth > 0};
        // Neighbouring parts of equal style are joined, so text around a tag that changes nothing
        // stays one run and is measured and drawn as a whole.
        if (!spans.empty() && spans.back().color == style.color && spans.back().bold == style.bold)
            spans.back().text.append(part);
        else
            spans.push_back({std::string(part), style.color, style.bold});
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                std::string lower = Lower(tag);
                Color c;
                bool used = true;
                // The tag name is matched in lower case, but the value comes from the original
                // tag; ParseColor handles its case. A colour that does not parse leaves the tag in
                // the text as written.
                if (lower.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c))
                    colors.push_back(c);
                else if (lower == "/color" && colors.size() > 1)
                    colors.pop_back();
                else if (lower == "b")
                    ++boldDepth;
                else if (lower == "/b" && boldDepth > 0)
                    --boldDepth;
                else
                    used = false;
                if (used) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Searching from i + 1 keeps an unrecognised '<' as ordinary text and guarantees progress.
        // In "a<x>b" the parts "a" and "<x>b" are appended in turn and end up in a single span.
        size_t next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        append(text.substr(i, next - i));
        i = next;
    }
    return spans;
}

std::string TextRasterizer::StripTags(std::string_view text) {
    std::string out;
    // The colour is arbitrary, as only the text is read. Unrecognised tags stay, just as they
    // would be drawn.
    for (const TextSpan& s : Parse(text, Color::white()))
        out += s.text;
    return out;
}

TextRasterizer& TextRasterizer::Get() {
    static TextRasterizer rasterizer;
    return rasterizer;
}

TextRasterizer::TextRasterizer() = default;

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    Reset();
    if (_ttfStarted) TTF_Quit();
}

void TextRasterizer::Reset() {
    // Fonts close before the bytes are cleared, because an open font keeps reading from that
    // memory.
    for (auto& entry : _fonts)
        if (entry.second.font) TTF_CloseFont(entry.second.font);
    _fonts.clear();
    _fontBytes.clear();
    _fontsOpened = 0;
    // Picture keys do not mention the font file, so pictures made with the old one must go as
    // well.
    DropPictures();
    // Lets a failure with the next font be logged once more.
    _failedLogged = false;
}

void TextRasterizer::DropPictures() {
    // The map holds iterators into the list, so the two and the byte count are always emptied
    // together.
    _pictures.clear();
    _pictureOrder.clear();
    _pictureBytes = 0;
}

void TextRasterizer::SetCacheEnabled(bool on) {
    _cacheEnabled = on;
    if (!on) DropPictures();
}

void TextRasterizer::SetFontPath(std::string path) {
    Reset();
    _fontPath = std::move(path);
}

// Returns the open font for a size and weight, or nullptr with a single logged message until
// Reset. The cache owns the font: a later call that opens another one may close it, so the pointer
// is not for keeping. Text of one style needs at most two fonts, regular and bold at the same
// size.
TTF_Font* TextRasterizer::Font(int size, bool bold) {
    // Clamped before the key is made, so sizes 600 and 512 share one font.
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    auto key = std::make_pair(size, bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        it->second.lastUse = ++_useClock;
        return it->second.font;
    }
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            if (!_failedLogged)
                Debug::LogError(std::string("TextRasterizer: could not start SDL_ttf: ") + TTF_GetError());
            _failedLogged = true;
            return nullptr;
        }
        _ttfStarted = true;
    }
    // The file is read once and every size opens from memory (much cheaper than from the file).
    std::string why;
    if (_fontBytes.empty() && !ReadFile(_fontPath, _fontBytes, why)) {
        if (!_failedLogged)
            Debug::LogError("TextRasterizer: could not open the font '" + _fontPath + "': " + why);
        _failedLogged = true;
        return nullptr;
    }
    TTF_Font* font = nullptr;
    if (_fontBytes.size() <= size_t(std::numeric_limits<int>::max()))
        font = TTF_OpenFontRW(SDL_RWFromConstMem(_fontBytes.data(), int(_fontBytes.size())), 1, size);
    if (!font) {
        if (!_failedLogged)
            Debug::LogError("TextRasterizer: could not open the font '" + _fontPath + "': " + TTF_GetError());
        _failedLogged = true;
        return nullptr;  // not cached: a later font path may work
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    ++_fontsOpened;
    // Room for it: the font used longest ago closes (the fonts of the text being drawn were used last).
    while (int(_fonts.size()) >= MaxOpenFonts) {
        auto oldest = _fonts.begin();
        for (auto f = _fonts.begin(); f != _fonts.end(); ++f)
            if (f->second.lastUse < oldest->second.lastUse) oldest = f;
        TTF_CloseFont(oldest->second.font);
        _fonts.erase(oldest);
    }
    _fonts.emplace(key, OpenFont{font, ++_useClock});
    return font;
}

bool TextRasterizer::Ready() {
    // Tries the default size, so a positive answer also leaves that font open in the cache.
    return Font(TextStyle{}.fontSize, false) != nullptr;
}

int TextRasterizer::LineHeight(int fontSize) {
    TTF_Font* font = Font(fontSize, false);
    // The font's own line distance in the regular weight; a style's lineSpacing is not applied.
    return font ? TTF_FontLineSkip(font) : 0;
}

int TextRasterizer::SpanWidth(const TextSpan& span, int size) {
    if (span.text.empty()) return 0;
    TTF_Font* font = Font(size, span.bold);
    int w = 0, h = 0;
    // A font that cannot be opened or text that cannot be measured counts as zero width, so layout
    // carries on.
    if (!font || TTF_SizeUTF8(font, span.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits text into lines of styled spans with measured widths. At least one line always comes
// back, even for text made only of tags, and Measure and Draw rely on that when they compute
// lines.size() - 1.
std::vector<TextRasterizer::Line> TextRasterizer::Layout(std::string_view text, const TextStyle& style,
                                                         float maxWidth) {
    std::vector<TextSpan> spans = style.richText
                                      ? Parse(text, style.color, style.bold)
                                      : std::vector<TextSpan>{{std::string(text), style.color, style.bold}};
    const int size = style.fontSize;
    // Every character with its span; lines split at newlines.
    std::vector<std::vector<Glyph>> paragraphs(1);
    for (size_t s = 0; s < spans.size(); ++s) {
        std::string_view t = spans[s].text;
        for (size_t i = 0; i < t.size();) {
            // Cuts a sequence that is incomplete at the end of the span, so substr and the step
            // stay inside it.
            size_t n = std::min(Utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
            std::string_view g = t.substr(i, n);
            i += n;
            if (g == "\r") continue;
            if (g == "\n")
                paragraphs.emplace_back();
            else
                paragraphs.back().push_back({g, s});
        }
    }
    // Builds a line from the glyphs in [from, to), joining neighbours of equal style and summing
    // the span widths. The wrapping below calls it just to measure, so a candidate's width is
    // computed exactly as the finished line's will be.
    auto toLine = [&](const std::vector<Glyph>& glyphs, size_t from, size_t to) {
        Line line;
        for (size_t i = from; i < to; ++i) {
            const TextSpan& src = spans[glyphs[i].span];
            if (line.spans.empty() || !(line.spans.back().color == src.color) ||
                line.spans.back().bold != src.bold)
                line.spans.push_back({{}, src.color, src.bold});
            line.spans.back().text.append(glyphs[i].bytes);
        }
        for (const TextSpan& s : line.spans) {
            line.spanWidths.push_back(SpanWidth(s, size));
            line.width += line.spanWidths.back();
        }
        return line;
    };

    std::vector<Line> lines;
    const bool wrap = style.wrap && maxWidth > 0;
    for (const auto& glyphs : paragraphs) {
        if (!wrap) {
            lines.push_back(toLine(glyphs, 0, glyphs.size()));
            continue;
        }
        size_t start = 0;
        // The second condition lets an empty paragraph in once, so a blank line in the text keeps
        // its height.
        while (start < glyphs.size() || (start == 0 && glyphs.empty())) {
            if (glyphs.empty()) {
                lines.push_back(Line{});
                break;
            }
            // Whole words (with the spaces before them) while they fit.
            size_t end = start;
            while (end < glyphs.size()) {
                size_t next = end;
                while (next < glyphs.size() && IsSpace(glyphs[next].bytes))
                    ++next;
                while (next < glyphs.size() && !IsSpace(glyphs[next].bytes))
                    ++next;
                // With 10-pixel characters and a width of 50, "aaa bbb" accepts "aaa" at 30 and
                // stops at 70; "bbb" then starts the next line.
                if (float(toLine(glyphs, start, next).width) > maxWidth) break;
                end = next;
            }
            if (end == glyphs.size()) {
                lines.push_back(toLine(glyphs, start, end));
                break;
            }
            if (end == start) {
                // A word wider than the box: as many of its characters as fit (at least one).
                while (end < glyphs.size() && float(toLine(glyphs, start, end + 1).width) <= maxWidth)
                    ++end;
                // Takes one character even when it is wider than the box; otherwise start would
                // never advance and the loop would not end.
                if (end == start) end = start + 1;
            }
            // Spaces at a wrap point are dropped on both sides, so they neither shift
            // right-aligned or centred text nor indent the next line. Spaces at the start of a
            // paragraph are kept when the text after them fits.
            size_t trimmed = end;
            while (trimmed > start && IsSpace(glyphs[trimmed - 1].bytes))
                --trimmed;
            lines.push_back(toLine(glyphs, start, trimmed));
            start = end;
            while (start < glyphs.size() && IsSpace(glyphs[start].bytes))
                ++start;
        }
    }
    return lines;
}

Vector2 TextRasterizer::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    if (text.empty()) return {0, 0};
    TTF_Font* font = Font(style.fontSize, style.bold);
    if (!font) return {0, 0};
    std::vector<Line> lines = Layout(text, style, maxWidth);
    int width = 0;
    for (const Line& l : lines)
        width = std::max(width, l.width);
    const float skip = float(TTF_FontLineSkip(font)) * std::max(style.lineSpacing, 0.0f);
    // Full line distances between lines plus one font height for the last: three lines at a
    // distance of 30 and a height of 28 need 2 * 30 + 28 = 88. Draw uses the same formula, so the
    // two have to change together.
    const float height = skip * float(lines.size() - 1) + float(TTF_FontHeight(font));
    return {float(width), std::ceil(height)};
}

namespace {

/// Everything a rendered picture depends on, as one string.
std::string PictureKey(std::string_view text, const TextStyle& s, int boxWidth, int boxHeight) {
    std::string key;
    key.reserve(text.size() + 64);
    // Appends the raw bytes of a value. Each has a fixed size and the text goes last, so no field
    // can run into another. A new style field that affects the drawing must be added here, or
    // texts differing only in it would share a picture.
    auto put = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(s.fontSize);
    put(s.color.r);
    put(s.color.g);
    put(s.color.b);
    put(s.color.a);
    put(s.lineSpacing);
    put(boxWidth);
    put(boxHeight);
    key.push_back(char(int(s.alignX) * 3 + int(s.alignY)));
    key.push_back(char((s.bold ? 1 : 0) | (s.wrap ? 2 : 0) | (s.richText ? 4 : 0)));
    key.append(text);
    return key;
}

}  // namespace

TexturePtr TextRasterizer::Render(std::string_view text, const TextStyle& style, int boxWidth,
                                  int boxHeight) {
    if (!_cacheEnabled || text.empty()) return Draw(text, style, boxWidth, boxHeight);
    std::string key = PictureKey(text, style, boxWidth, boxHeight);
    auto found = _pictures.find(key);
    if (found != _pictures.end()) {
        // Moves the entry to the front as most recently used. Splicing keeps list iterators valid,
        // so the map needs no update.
        _pictureOrder.splice(_pictureOrder.begin(), _pictureOrder, found->second);
        // Equal requests get the same texture, so a caller that drew into it would change it for
        // the others.
        return found->second->picture;
    }
    TexturePtr picture = Draw(text, style, boxWidth, boxHeight);
    // A missing font gives a blank picture: not kept, so the text appears once a font opens.
    if (picture && !_fonts.empty()) Keep(std::move(key), picture);
    return picture;
}

bool TextRasterizer::HasPicture(std::string_view text, const TextStyle& style, int boxWidth,
                                int boxHeight) const {
    // Only a lookup: it draws nothing and does not count as a use of the picture.
    return _cacheEnabled && !text.empty() &&
           _pictures.count(PictureKey(text, style, boxWidth, boxHeight)) > 0;
}

// Adds a picture as the most recently used. The key must not be in the map yet, which Render
// ensures by looking first; otherwise emplace would ignore it and the list and map would disagree.
void TextRasterizer::Keep(std::string key, const TexturePtr& picture) {
    const size_t bytes = size_t(picture->width()) * size_t(picture->height()) * 4;
    // One picture may take at most a quarter of the budget, so a single large text cannot push out
    // nearly everything else.
    if (bytes > MaxCachedBytes / 4) return;
    while (!_pictureOrder.empty() &&
           (int(_pictureOrder.size()) >= MaxCachedPictures || _pictureBytes + bytes > MaxCachedBytes)) {
        _pictureBytes -= _pictureOrder.back().bytes;
        // Erased from the map first, because the key is read from the list entry that pop_back
        // destroys.
        _pictures.erase(_pictureOrder.back().key);
        _pictureOrder.pop_back();
    }
    _pictureOrder.push_front({std::move(key), picture, bytes});
    _pictures.emplace(_pictureOrder.front().key, _pictureOrder.begin());
    _pictureBytes += bytes;
}

// Draws without the picture cache. A box side of 0 takes its size from the text, and a width of 0
// also turns wrapping off. Empty text or a missing font gives a clear picture of the box, or
// nullptr when a side is 0.
TexturePtr TextRasterizer::Draw(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
    if (boxWidth < 0 || boxHeight < 0 || boxWidth > Texture::MaxSize || boxHeight > Texture::MaxSize) {
        Debug::LogError("TextRasterizer: a text box of " + std::to_string(boxWidth) + "x" +
                        std::to_string(boxHeight) + " pixels cannot be drawn");
        return nullptr;
    }
    TTF_Font* font = text.empty() ? nullptr : Font(style.fontSize, style.bold);
    if (!font) {
        if (boxWidth == 0 || boxHeight == 0) return nullptr;
        return ClearTexture(boxWidth, boxHeight);
    }
    const float wrapWidth = float(boxWidth);  // 0: no wrapping
    std::vector<Line> lines = Layout(text, style, wrapWidth);
    const float skip = float(TTF_FontLineSkip(font)) * std::max(style.lineSpacing, 0.0f);
    Vector2 content{0, std::ceil(skip * float(lines.size() - 1) + float(TTF_FontHeight(font)))};
    for (const Line& l : lines)
        content.x = std::max(content.x, float(l.width));
    const int width = boxWidth > 0 ? boxWidth : std::max(1, int(std::ceil(content.x)));
    const int height = boxHeight > 0 ? boxHeight : std::max(1, int(std::ceil(content.y)));
    // The box itself was checked at the top, so this catches sides that were sized from the text.
    if (width > Texture::MaxSize || height > Texture::MaxSize) {
        Debug::LogError("TextRasterizer: the text is too large to draw (" + std::to_string(int(content.x)) +
                        "x" + std::to_string(int(content.y)) + " pixels)");
        return nullptr;
    }
    TexturePtr texture = ClearTexture(width, height);
    if (!texture) return nullptr;
    SDL_Surface* dst = texture->surface();
    float top = 0;
    // Negative when the text is taller than the box, in which case the overflow is cut equally at
    // top and bottom.
    if (style.alignY == TextAlignY::Middle) top = (float(height) - content.y) / 2;
    if (style.alignY == TextAlignY::Bottom) top = float(height) - content.y;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        if (style.alignX == TextAlignX::Center) x = float(width - line.width) / 2;
        if (style.alignX == TextAlignX::Right) x = float(width - line.width);
        // Rounded from the exact position of each line, so fractions do not add up: a distance of
        // 22.5 puts lines at 0, 23 and 45.
        const int y = int(std::lround(top + skip * float(li)));
        for (size_t si = 0; si < line.spans.size(); ++si) {
            const TextSpan& span = line.spans[si];
            const int advance =
                si < line.spanWidths.size() ? line.spanWidths[si] : SpanWidth(span, style.fontSize);
            TTF_Font* spanFont = Font(style.fontSize, span.bold);
            if (spanFont && !span.text.empty()) {
                // Rendered opaque; the span's alpha is applied once, in BlendOnto.
                SDL_Color fg{Byte(span.color.r), Byte(span.color.g), Byte(span.color.b), 255};
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(spanFont, span.text.c_str(), fg);
                if (glyphs) {
                    SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                            ? glyphs
                                            : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                    if (argb)
                        BlendOnto(dst, argb, int(std::lround(x)), y, std::clamp(span.color.a, 0.0f, 1.0f));
                    // A converted copy is a second surface to free; without conversion both names
                    // mean the same one, which must be freed only once.
                    if (argb && argb != glyphs) SDL_FreeSurface(argb);
                    SDL_FreeSurface(glyphs);
                }
            }
            // Advances even when the span could not be drawn, so the spans after it keep their
            // places.
            x += float(advance);
        }
    }
    texture->MarkChanged();
    return texture;
}
