#include "platform/render/Rasterizer.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace raster {

namespace {

inline uint32_t Byte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint32_t(v * 255.0f + 0.5f);
}

/// x / 255 for x in 0..65025, exact.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__SSE2__)
/// Four pixels a step, each channel in a 16-bit lane (B, G, R, A from the lowest lane, two pixels a
/// register): the same sums as the word-wide ones below, which no lane can overflow (a product and its
/// share of the other side reach 255 x 255 at most).
namespace lanes {

inline __m128i Low(__m128i v) {
    return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline __m128i High(__m128i v) {
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
/// x / 255 for every lane of x in 0..65025, exact: (x + 1 + (x >> 8)) >> 8.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
/// Every pixel's alpha lane copied into its four lanes.
inline __m128i Alphas(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
/// RGBA32 texels (R, G, B, A lanes) as ARGB8888's lane order (B, G, R, A).
inline __m128i SwapRedBlue(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}

/// Blends texels four at a time over `out`, each pair of texels first turned by `source` (16-bit lanes,
/// RGBA32 order in, ARGB8888 order out) into the colour that goes over with its own alpha; the alpha lane
/// counts as 255 (alpha becomes a + destination alpha x (255 - a) / 255). Returns how many were blended.
template <class Source>
inline int BlendTexelsByFour(uint32_t* out, const uint8_t* texels, int n, Source source) {
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i opaqueLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), full = _mm_set1_epi16(255);
    auto over = [&](__m128i t, __m128i d) {
        const __m128i texel = source(t);
        const __m128i a = Alphas(texel);
        const __m128i colour = _mm_or_si128(_mm_and_si128(texel, colourLanes), opaqueLane);
        return Div255(_mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i lo = over(Low(t), Low(d)), hi = over(High(t), High(d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

}  // namespace lanes
#endif

/// Source over destination with the source's own alpha, as SDL's blend mode does it: each colour channel
/// becomes (source x a + destination x (255 - a)) / 255 and alpha a + destination alpha x (255 - a) / 255.
/// The red and blue channels are worked together in one word.
[[gnu::always_inline]] inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
    if (a == 255) return src | 0xFF000000u;
    const uint32_t keep = 255 - a;
    // Red with blue, and alpha with green, two channels a word (16 bits each, no carries).
    uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * keep;
    uint32_t ag = (0x00FF0000u | ((src >> 8) & 0xFFu)) * a + ((dst >> 8) & 0x00FF00FFu) * keep;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return (ag << 8) | rb;
}

[[gnu::always_inline]] inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Blend(dst, (r << 16) | (g << 8) | b, a);
}

/// A premultiplied colour (channels already multiplied by `a`) over destination: each colour channel
/// becomes source + destination x (255 - a) / 255 (at most 255), alpha a + destination alpha x (255 - a)
/// / 255. Two channels a word, as in `Blend`: a 16-bit lane holds each product and its quotient, and a
/// lane past 255 saturates.
[[gnu::always_inline]] inline uint32_t BlendPremultiplied(uint32_t dst, uint32_t r, uint32_t g, uint32_t b,
                                                          uint32_t a) {
    const uint32_t keep = 255 - a;
    uint32_t rb = (dst & 0x00FF00FFu) * keep, ag = ((dst >> 8) & 0x00FF00FFu) * keep;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    rb += (r << 16) | b;
    ag += (a << 16) | g;
    rb |= ((rb >> 8) & 0x00010001u) * 0xFFu;
    ag |= ((ag >> 8) & 0x00010001u) * 0xFFu;
    return ((ag & 0x00FF00FFu) << 8) | (rb & 0x00FF00FFu);
}

/// `BlendPremultiplied` of one colour (premultiplied ARGB, alpha below 255) over a run of pixels.
inline void BlendPremultipliedRun(uint32_t* out, int n, uint32_t colour) {
    const uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF, a = colour >> 24;
    int i = 0;
#if defined(__SSE2__)
    {
        const __m128i source =
            _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
        const __m128i k = _mm_set1_epi16(short(255 - a));
        for (; i + 4 <= n; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            // The sums reach 510 at most; packing saturates them at 255.
            const __m128i lo = _mm_add_epi16(lanes::Div255(_mm_mullo_epi16(lanes::Low(d), k)), source);
            const __m128i hi = _mm_add_epi16(lanes::Div255(_mm_mullo_epi16(lanes::High(d), k)), source);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i)
        out[i] = BlendPremultiplied(out[i], r, g, b, a);
}

/// An RGBA32 texel (bytes R, G, B, A in memory) as ARGB8888.
[[gnu::always_inline]] inline uint32_t ToArgb(const uint8_t* t) {
    uint32_t p;
    std::memcpy(&p, t, 4);  // little endian: A B G R from the top byte down
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

/// Blends a run of texels drawn at their own size (one texel a pixel) over `out`: the common case of a
/// sprite at its native size, written without branches so the compiler can work several pixels at once.
#if defined(__GNUC__) && !defined(__clang__)
#define RASTER_VECTORIZE [[gnu::optimize("tree-vectorize")]]  // clang vectorizes at -O2 already
#else
#define RASTER_VECTORIZE
#endif
RASTER_VECTORIZE void BlendRun(uint32_t* out, const uint8_t* texels, int n) {
    int i = 0;
#if defined(__SSE2__)
    i = lanes::BlendTexelsByFour(out, texels, n, [](__m128i t) { return lanes::SwapRedBlue(t); });
#endif
    for (; i < n; ++i) {
        const uint32_t d = out[i];
        const uint32_t r = texels[4 * i], g = texels[4 * i + 1], b = texels[4 * i + 2], a = texels[4 * i + 3];
        const uint32_t keep = 255 - a;
        const uint32_t oR = r * a + ((d >> 16) & 0xFF) * keep, oG = g * a + ((d >> 8) & 0xFF) * keep,
                       oB = b * a + (d & 0xFF) * keep, oA = 255 * a + (d >> 24) * keep;
        out[i] = (Div255(oA) << 24) | (Div255(oR) << 16) | (Div255(oG) << 8) | Div255(oB);
    }
}

/// One colour (channels 0..255) at alpha `a` blended over the pixels of `from` and written to `out` (the
/// same pixels or another picture's): the same sums as `Blend`, with the source's share worked out once.
RASTER_VECTORIZE void FillRunFrom(uint32_t* out, const uint32_t* from, int n, uint32_t r, uint32_t g,
                                  uint32_t b, uint32_t a) {
    if (a == 255) {
        std::fill_n(out, n, 0xFF000000u | (r << 16) | (g << 8) | b);
        return;
    }
    const uint32_t keep = 255 - a;
    int i = 0;
#if defined(__SSE2__)
    {
        const short sa = short(255 * a), sr = short(r * a), sg = short(g * a), sb = short(b * a);
        const __m128i source = _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb), k = _mm_set1_epi16(short(keep));
        for (; i + 4 <= n; i += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i lo = lanes::Div255(_mm_add_epi16(_mm_mullo_epi16(lanes::Low(d), k), source));
            const __m128i hi = lanes::Div255(_mm_add_epi16(_mm_mullo_epi16(lanes::High(d), k), source));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    const uint32_t srb = ((r << 16) | b) * a, sag = (0x00FF0000u | g) * a;
    for (; i < n; ++i) {
        const uint32_t d = from[i];
        uint32_t rb = srb + (d & 0x00FF00FFu) * keep;
        uint32_t ag = sag + ((d >> 8) & 0x00FF00FFu) * keep;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        out[i] = (ag << 8) | rb;
    }
}

/// Blends one colour (channels 0..255) at alpha `a` over a run of pixels: the same sums as `Blend`, with
/// the source's share worked out once for the run.
RASTER_VECTORIZE void FillRun(uint32_t* out, int n, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    FillRunFrom(out, out, n, r, g, b, a);
}

/// Blends a run of texels, each tinted by one colour (channels and alpha 0..255, multiplied in), over
/// `out`: the same sums as `Blend` of the tinted texel, which leaves a pixel as it was where the tinted
/// alpha is 0 and copies the texel where it is 255, so no texel needs a branch.
RASTER_VECTORIZE void BlendRunTinted(uint32_t* out, const uint8_t* texels, int n, uint32_t cr, uint32_t cg,
                                     uint32_t cb, uint32_t ca) {
    int i = 0;
#if defined(__SSE2__)
    {
        const __m128i tint = _mm_set_epi16(short(ca), short(cr), short(cg), short(cb), short(ca), short(cr),
                                           short(cg), short(cb));
        i = lanes::BlendTexelsByFour(out, texels, n, [tint](__m128i t) {
            return lanes::Div255(_mm_mullo_epi16(lanes::SwapRedBlue(t), tint));
        });
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = out[i];
        const uint32_t r = Div255(texels[4 * i] * cr), g = Div255(texels[4 * i + 1] * cg),
                       b = Div255(texels[4 * i + 2] * cb), a = Div255(texels[4 * i + 3] * ca);
        const uint32_t keep = 255 - a;
        uint32_t rb = ((r << 16) | b) * a + (d & 0x00FF00FFu) * keep;
        uint32_t ag = (0x00FF0000u | g) * a + ((d >> 8) & 0x00FF00FFu) * keep;
        rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        out[i] = (ag << 8) | rb;
    }
}

/// A premultiplied colour: channels already multiplied by `a`.
struct Premultiplied {
    uint32_t r, g, b, a;
};

/// The four texels around a sample (top left, top right, bottom left, bottom right), weighted by the
/// sample's 8-bit fractions `fx`, `fy` between them, with colours premultiplied so that transparent texels
/// do not darken their neighbours.
inline Premultiplied Bilinear(const uint8_t* const (&t)[4], uint32_t fx, uint32_t fy) {
    const uint32_t w[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
    uint32_t sr = 0, sg = 0, sb = 0, sa = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t al = t[k][3];
        sa += al * w[k];
        sr += Div255(t[k][0] * al) * w[k];
        sg += Div255(t[k][1] * al) * w[k];
        sb += Div255(t[k][2] * al) * w[k];
    }
    const uint32_t pa = (sa + 0x8000) >> 16;
    return {std::min(pa, (sr + 0x8000) >> 16), std::min(pa, (sg + 0x8000) >> 16),
            std::min(pa, (sb + 0x8000) >> 16), pa};
}

/// floor(a / b) and ceil(a / b) for b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

/// For an upright filtered run whose sample at pixel `i` sees the one colour `texel` in texel columns x0
/// and x0 + 1 of both its rows: the last pixel up to `last` whose sample sees only that colour too. The
/// samples step by du > 0 (16.16) from `su0` at pixel 0, relative to texel centres; every sample up to
/// `last` has both its columns inside the rows.
inline int SameColourUpTo(const uint8_t* row0, const uint8_t* row1, int64_t x0, uint32_t texel, int64_t su0,
                          int64_t du, int i, int last) {
    const int64_t needed = ((su0 + du * last) >> 16) + 1;  // the last column the run reads
    int64_t c = x0 + 1;                                    // columns x0..c hold the colour in both rows
    while (c < needed) {
        uint32_t a, b;
        std::memcpy(&a, row0 + size_t(c + 1) * 4, 4);
        std::memcpy(&b, row1 + size_t(c + 1) * 4, 4);
        if (a != texel || b != texel) break;
        ++c;
    }
    if (c >= needed) return last;
    // The pixels j whose first column is below c: su0 + du x j < c x 65536.
    const int64_t j = CeilDiv(c * 65536 - su0, du) - 1;
    return int(std::clamp(j, int64_t(i), int64_t(last)));
}

/// Narrows [lo, hi] to the steps i at which start + i x step lies in [0, max].
inline void InsideRun(int64_t start, int64_t step, int64_t max, int& lo, int& hi) {
    int64_t first = lo, last = hi;
    if (step == 0) {
        if (start < 0 || start > max) first = last + 1;
    } else if (step > 0) {
        first = std::max(first, CeilDiv(-start, step));
        last = std::min(last, FloorDiv(max - start, step));
    } else {
        first = std::max(first, CeilDiv(start - max, -step));
        last = std::min(last, FloorDiv(start, -step));
    }
    if (first > last) {
        lo = hi + 1;
        return;
    }
    lo = int(first);
    hi = int(last);
}

}  // namespace

Canvas::Canvas(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    _pixels = static_cast<uint32_t*>(surface->pixels);
    _width = surface->w;
    _height = surface->h;
    _stride = surface->pitch / 4;
}

void Canvas::Clear(Color color) {
    if (!_pixels) return;
    const uint32_t value =
        (Byte(color.a) << 24) | (Byte(color.r) << 16) | (Byte(color.g) << 8) | Byte(color.b);
    for (int y = std::max(0, _rowLo); y < _height && y <= _rowHi; ++y) {
        if (!_clip) {
            std::fill_n(_pixels + size_t(y) * size_t(_stride), _width, value);
        } else if (_clip->first(y) <= _clip->last(y)) {
            const int x0 = std::max(0, _clip->first(y)), x1 = std::min(_width - 1, _clip->last(y));
            if (x0 <= x1) std::fill_n(_pixels + size_t(y) * size_t(_stride) + x0, x1 - x0 + 1, value);
        }
    }
}

/// Texels per output pixel below which a picture counts as enlarged: more than twice its own size, where
/// blocks show (a picture drawn a little larger looks much the same nearest-sampled, and costs less), along
/// both axes (a picture stretched one way, as the middle of a sliced panel, is a run of equal texels).
constexpr float kMagnifiedBelow = 0.5f;

bool Magnified(const Corner& a, const Corner& b, const Corner& c, int width, int height) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!std::isfinite(area) || std::fabs(area) < 1e-8f || width <= 0 || height <= 0) return false;
    const float inv = 1.0f / area;
    const float wbx = (c.y - a.y) * inv, wby = -(c.x - a.x) * inv;
    const float wcx = -(b.y - a.y) * inv, wcy = (b.x - a.x) * inv;
    const float ub = (b.u - a.u) * float(width), uc = (c.u - a.u) * float(width);
    const float vb = (b.v - a.v) * float(height), vc = (c.v - a.v) * float(height);
    // Texels crossed per output pixel along x and along y.
    const float alongX = std::hypot(ub * wbx + uc * wcx, vb * wbx + vc * wcx);
    const float alongY = std::hypot(ub * wby + uc * wcy, vb * wby + vc * wcy);
    const float longest = std::max(alongX, alongY);
    return std::isfinite(longest) && longest < kMagnifiedBelow;
}

void ShadeRun(uint32_t* out, const uint32_t* from, int n, Color color) {
    if (n <= 0) return;
    const uint32_t a = Byte(color.a);
    if (a == 0) {
        if (out != from) std::memcpy(out, from, size_t(n) * 4);
        return;
    }
    FillRunFrom(out, from, n, Byte(color.r), Byte(color.g), Byte(color.b), a);
}

Picture PictureOf(const SDL_Surface* rgba) {
    Picture p;
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32) return p;
    p.pixels = static_cast<const uint8_t*>(rgba->pixels);
    p.width = rgba->w;
    p.height = rgba->h;
    p.pitch = rgba->pitch;
    return p;
}

void Canvas::Triangle(const Picture& picture, const Corner& a, const Corner& b, const Corner& c) {
    const Corner corners[3] = {a, b, c};
    Polygon(picture, corners, 3);
}

void Canvas::Quad(const Picture& picture, const Corner (&corners)[4]) {
    // A convex quad is one polygon; anything else (a bow tie) is drawn as its two triangles.
    float sign = 0;
    bool convex = true;
    for (int i = 0; i < 4 && convex; ++i) {
        const Corner &p = corners[i], &q = corners[(i + 1) % 4], &r = corners[(i + 2) % 4];
        const float turn = (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x);
        if (turn == 0) continue;
        if (sign == 0) sign = turn;
        convex = (turn > 0) == (sign > 0);
    }
    if (convex) {
        Polygon(picture, corners, 4);
        return;
    }
    Triangle(picture, corners[0], corners[1], corners[2]);
    Triangle(picture, corners[0], corners[2], corners[3]);
}

void Canvas::Polygon(const Picture& picture, const Corner* corners, int count) {
    if (!_pixels || count < 3) return;
    // The first three corners fix the plane of texture coordinates and tints (a quad's fourth corner
    // lies on it).
    const Corner* a = &corners[0];
    const Corner* b = &corners[1];
    const Corner* c = &corners[2];
    const float area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
    if (!std::isfinite(area) || std::fabs(area) < 1e-8f) return;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;

    float minY = corners[0].y, maxY = corners[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    // Rows whose pixel centre lies in [minY, maxY).
    const int y0 = std::max({0, _rowLo, int(std::ceil(std::max(minY, -1e6f) - 0.5f))});
    const int y1 = std::min({_height - 1, _rowHi, int(std::ceil(std::min(maxY, 1e6f) - 0.5f)) - 1});
    if (y0 > y1) return;

    struct Side {
        float top, bottom, x, dxdy;
    };
    Side sides[4];
    int sideCount = 0;
    for (int i = 0; i < count; ++i) {
        const Corner* p = &corners[i];
        const Corner* q = &corners[(i + 1) % count];
        if (p->y == q->y) continue;  // a level edge bounds no row
        if (p->y > q->y) std::swap(p, q);
        sides[sideCount++] = {p->y, q->y, p->x, (q->x - p->x) / (q->y - p->y)};
    }

    const bool flatTint = std::all_of(corners, corners + count, [&](const Corner& k) { return k.color == a->color; });
    const uint32_t fr = Byte(a->color.r), fg = Byte(a->color.g), fb = Byte(a->color.b), fa = Byte(a->color.a);
    if (flatTint && fa == 0) return;
    const bool plainTint = flatTint && fr == 255 && fg == 255 && fb == 255;
    const bool textured = picture.pixels && picture.width > 0 && picture.height > 0;
    const bool copy = textured && plainTint && fa == 255 && picture.opaque;
    // An enlarged picture is sampled between its four nearest texels (weighted by nearness, colours
    // premultiplied so that transparent texels do not darken a rim); others at the nearest texel.
    const bool filtered = textured && Magnified(*a, *b, *c, picture.width, picture.height);

    // Barycentric weights of b and c as linear functions of the point.
    const float inv = 1.0f / area;
    const float wbx = (c->y - a->y) * inv, wby = -(c->x - a->x) * inv;
    const float wcx = -(b->y - a->y) * inv, wcy = (b->x - a->x) * inv;
    auto wbAt = [&](float px, float py) { return (px - a->x) * wbx + (py - a->y) * wby; };
    auto wcAt = [&](float px, float py) { return (px - a->x) * wcx + (py - a->y) * wcy; };
    // Texel coordinates (in texels, rows from the top), linear in the point too.
    const float tw = float(picture.width), th = float(picture.height);
    const float su_b = (b->u - a->u) * tw, su_c = (c->u - a->u) * tw;
    const float sv_b = -(b->v - a->v) * th, sv_c = -(c->v - a->v) * th;
    const float su_a = a->u * tw, sv_a = (1.0f - a->v) * th;
    const int32_t maxTx = picture.width - 1, maxTy = picture.height - 1;
    const uint8_t* texels = picture.pixels;
    const size_t pitch = size_t(picture.pitch);

    // The last upright copied run, for rows that repeat it.
    const uint32_t* lastCopy = nullptr;
    const uint8_t* lastLine = nullptr;
    int lastXs = -1, lastXe = -1;
    int32_t lastU = 0, lastDu = 0;
    const bool clipping = _clip && _clip->height() == _height;
    for (int y = y0; y <= y1; ++y) {
        if (clipping && _clip->first(y) > _clip->last(y)) continue;
        const float py = float(y) + 0.5f;
        // The row crosses a convex outline twice: cover the pixel centres in [left, right).
        float left = 1e30f, right = -1e30f;
        for (int i = 0; i < sideCount; ++i) {
            const Side& e = sides[i];
            if (py < e.top || py >= e.bottom) continue;
            const float x = e.x + (py - e.top) * e.dxdy;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (!(left < right)) continue;
        const int xs = std::max(0, int(std::ceil(left - 0.5f)));
        const int xe = std::min(_width - 1, int(std::ceil(right - 0.5f)) - 1);
        if (xs > xe) continue;
        const int n = xe - xs + 1;
        // The pixels i0..i1 of the run lie inside the clip; every value is worked out as for the whole run.
        const int i0 = clipping ? std::max(0, _clip->first(y) - xs) : 0;
        const int i1 = clipping ? std::min(n - 1, _clip->last(y) - xs) : n - 1;
        if (i0 > i1) continue;
        uint32_t* out = _pixels + size_t(y) * size_t(_stride) + xs;
        const float px0 = float(xs) + 0.5f;
        float wb = wbAt(px0, py), wc = wcAt(px0, py);
        if (!flatTint)
            for (int i = 0; i < i0; ++i) wb += wbx, wc += wcx;

        if (!textured && flatTint) {
            FillRun(out + i0, i1 - i0 + 1, fr, fg, fb, fa);
            continue;
        }
        if (!textured) {
            for (int i = i0; i <= i1; ++i, wb += wbx, wc += wcx) {
                uint32_t r = fr, g = fg, bl = fb, al = fa;
                if (!flatTint) {
                    const float wa = 1.0f - wb - wc;
                    r = Byte(a->color.r * wa + b->color.r * wb + c->color.r * wc);
                    g = Byte(a->color.g * wa + b->color.g * wb + c->color.g * wc);
                    bl = Byte(a->color.b * wa + b->color.b * wb + c->color.b * wc);
                    al = Byte(a->color.a * wa + b->color.a * wb + c->color.a * wc);
                }
                if (al) out[i] = Blend(out[i], r, g, bl, al);
            }
            continue;
        }
        const float fu = su_a + su_b * wb + su_c * wc, fv = sv_a + sv_b * wb + sv_c * wc;
        const float fdu = su_b * wbx + su_c * wcx, fdv = sv_b * wbx + sv_c * wcx;
        // Texel coordinates in 16.16 fixed point, stepped along the run. The pixels [lo, hi] of the run
        // sample inside the picture and are walked without a clamp; only the few outside (rounding at the
        // picture's rim, texture coordinates beyond 0..1) take the clamped texel at the edge.
        auto fixed = [](float f) { return int64_t(std::clamp(f, -30000.0f, 30000.0f) * 65536.0f); };
        const int64_t u0 = fixed(fu), v0 = fixed(fv), du = fixed(fdu), dv = fixed(fdv);
        const int64_t uMax = (int64_t(maxTx) << 16) | 0xFFFF, vMax = (int64_t(maxTy) << 16) | 0xFFFF;
        int lo = 0, hi = n - 1;
        InsideRun(u0, du, uMax, lo, hi);
        InsideRun(v0, dv, vMax, lo, hi);
        if (lo > hi) lo = n, hi = n - 1;  // no pixel of the run samples inside
        const bool safe = lo == 0 && hi == n - 1;
        auto clamped = [&](int i) {
            const int64_t tx = std::clamp((u0 + du * i) >> 16, int64_t(0), int64_t(maxTx));
            const int64_t ty = std::clamp((v0 + dv * i) >> 16, int64_t(0), int64_t(maxTy));
            return texels + size_t(ty) * pitch + size_t(tx) * 4;
        };
        // Visits every pixel of the run with its texel: the clamped ends, and between them a plain affine
        // walk (unsigned, so the step past the last pixel cannot overflow).
        const int mlo = std::max(lo, i0), mhi = std::min(hi, i1);
        auto walk = [&](auto&& put) {
            for (int i = i0; i < std::min(lo, i1 + 1); ++i) put(i, clamped(i));
            uint32_t uu = uint32_t(u0 + du * mlo), vv = uint32_t(v0 + dv * mlo);
            const uint32_t su = uint32_t(du), sv = uint32_t(dv);
            for (int i = mlo; i <= mhi; ++i, uu += su, vv += sv)
                put(i, texels + size_t(vv >> 16) * pitch + size_t(uu >> 16) * 4);
            for (int i = std::max(hi + 1, i0); i <= i1; ++i) put(i, clamped(i));
        };
        if (filtered && dv == 0 && flatTint && fa == 255 && plainTint) {
            // An upright enlarged run at the picture's own colours: two texel rows, one weight between
            // them; where the four texels around a sample are one colour it is drawn as that texel.
            const int64_t sv = v0 - 0x8000, y0 = sv >> 16;
            const uint32_t fy = uint32_t((sv >> 8) & 0xFF);
            const uint8_t* row0 = texels + size_t(std::clamp(y0, int64_t(0), int64_t(maxTy))) * pitch;
            const uint8_t* row1 = texels + size_t(std::clamp(y0 + 1, int64_t(0), int64_t(maxTy))) * pitch;
            // Samples [flo, fhi] have both their texel columns inside the picture and need no clamp.
            int flo = i0, fhi = i1;
            InsideRun(u0 - 0x8000, du, int64_t(maxTx) * 65536 - 1, flo, fhi);
            for (int i = i0; i <= i1; ++i) {
                const int64_t su = u0 + du * i - 0x8000, x0 = su >> 16;
                const bool in = i >= flo && i <= fhi;
                const size_t c0 = size_t(in ? x0 : std::clamp(x0, int64_t(0), int64_t(maxTx))) * 4;
                const size_t c1 = size_t(in ? x0 + 1 : std::clamp(x0 + 1, int64_t(0), int64_t(maxTx))) * 4;
                uint32_t q[4];
                std::memcpy(&q[0], row0 + c0, 4);
                std::memcpy(&q[1], row0 + c1, 4);
                std::memcpy(&q[2], row1 + c0, 4);
                std::memcpy(&q[3], row1 + c1, 4);
                if (q[0] == q[1] && q[0] == q[2] && q[0] == q[3]) {
                    // The pixels on whose samples the colour holds take it together.
                    const int last =
                        in && du > 0 ? SameColourUpTo(row0, row1, x0, q[0], u0 - 0x8000, du, i, fhi) : i;
                    const uint32_t p = ToArgb(row0 + c0), al = p >> 24;
                    if (al == 255)
                        std::fill(out + i, out + last + 1, p);
                    else if (al)
                        FillRun(out + i, last - i + 1, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, al);
                    i = last;
                    continue;
                }
                const uint32_t fx = uint32_t((su >> 8) & 0xFF);
                const uint8_t* const t[4] = {row0 + c0, row0 + c1, row1 + c0, row1 + c1};
                const Premultiplied p = Bilinear(t, fx, fy);
                if (p.a == 0) continue;
                out[i] = p.a == 255 ? (0xFF000000u | (p.r << 16) | (p.g << 8) | p.b)
                                    : BlendPremultiplied(out[i], p.r, p.g, p.b, p.a);
            }
            continue;
        }
        if (filtered && flatTint) {
            // One tint for the run (a panel fading in, a tinted dial): every sample is worked out as the
            // per-pixel walk below works it out, and where the four texels around a sample are one colour
            // (the inside of most pictures) the tinted colour is the one of the sample before while the
            // texel stays the same.
            int flo = i0, fhi = i1;
            InsideRun(u0 - 0x8000, du, int64_t(maxTx) * 65536 - 1, flo, fhi);
            InsideRun(v0 - 0x8000, dv, int64_t(maxTy) * 65536 - 1, flo, fhi);
            const bool coloured = !(fr == 255 && fg == 255 && fb == 255);
            // The premultiplied, tinted colour as ARGB (alpha 0: nothing to draw).
            auto tinted = [&](uint32_t pr, uint32_t pg, uint32_t pb, uint32_t pa) -> uint32_t {
                if (fa != 255) {
                    pr = Div255(pr * fa);
                    pg = Div255(pg * fa);
                    pb = Div255(pb * fa);
                    pa = Div255(pa * fa);
                }
                if (pa == 0) return 0;
                if (coloured) {
                    pr = Div255(pr * fr);
                    pg = Div255(pg * fg);
                    pb = Div255(pb * fb);
                }
                return (pa << 24) | (pr << 16) | (pg << 8) | pb;
            };
            uint32_t lastTexel = 0, lastColour = 0;
            bool haveLast = false;
            for (int i = i0; i <= i1; ++i) {
                const int64_t su = u0 + du * i - 0x8000, sv = v0 + dv * i - 0x8000;
                const int64_t x0 = su >> 16, y0 = sv >> 16;
                const uint8_t* t[4];
                if (i >= flo && i <= fhi) {
                    t[0] = texels + size_t(y0) * pitch + size_t(x0) * 4;
                    t[1] = t[0] + 4;
                    t[2] = t[0] + pitch;
                    t[3] = t[2] + 4;
                } else {
                    const size_t r0 = size_t(std::clamp(y0, int64_t(0), int64_t(maxTy))) * pitch;
                    const size_t r1 = size_t(std::clamp(y0 + 1, int64_t(0), int64_t(maxTy))) * pitch;
                    const size_t c0 = size_t(std::clamp(x0, int64_t(0), int64_t(maxTx))) * 4;
                    const size_t c1 = size_t(std::clamp(x0 + 1, int64_t(0), int64_t(maxTx))) * 4;
                    t[0] = texels + r0 + c0;
                    t[1] = texels + r0 + c1;
                    t[2] = texels + r1 + c0;
                    t[3] = texels + r1 + c1;
                }
                uint32_t q[4];
                for (int k = 0; k < 4; ++k)
                    std::memcpy(&q[k], t[k], 4);
                uint32_t colour;
                int last = i;  // the last pixel that takes this colour
                if (q[0] == q[1] && q[0] == q[2] && q[0] == q[3]) {
                    if (dv == 0 && du > 0 && i >= flo && i <= fhi)
                        last = SameColourUpTo(t[0] - size_t(x0) * 4, t[2] - size_t(x0) * 4, x0, q[0],
                                              u0 - 0x8000, du, i, fhi);
                    if (!haveLast || q[0] != lastTexel) {
                        const uint32_t pa = t[0][3];
                        lastColour = pa == 0 ? 0
                                             : tinted(Div255(t[0][0] * pa), Div255(t[0][1] * pa),
                                                      Div255(t[0][2] * pa), pa);
                        lastTexel = q[0];
                        haveLast = true;
                    }
                    colour = lastColour;
                } else {
                    const uint32_t fx = uint32_t((su >> 8) & 0xFF), fy = uint32_t((sv >> 8) & 0xFF);
                    const uint8_t* const corners4[4] = {t[0], t[1], t[2], t[3]};
                    const Premultiplied p = Bilinear(corners4, fx, fy);
                    colour = p.a == 0 ? 0 : tinted(p.r, p.g, p.b, p.a);
                }
                const uint32_t pa = colour >> 24;
                if (pa == 255) {
                    std::fill(out + i, out + last + 1, colour);
                } else if (pa != 0) {
                    if (last > i)
                        BlendPremultipliedRun(out + i, last - i + 1, colour);
                    else
                        out[i] = BlendPremultiplied(out[i], (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                                                    colour & 0xFF, pa);
                }
                i = last;
            }
            continue;
        }
        if (filtered) {
            // Samples [flo, fhi] have all four texels inside the picture and need no clamp.
            int flo = i0, fhi = i1;
            InsideRun(u0 - 0x8000, du, int64_t(maxTx) * 65536 - 1, flo, fhi);
            InsideRun(v0 - 0x8000, dv, int64_t(maxTy) * 65536 - 1, flo, fhi);
            for (int i = i0; i <= i1; ++i, wb += wbx, wc += wcx) {
                // The sample point relative to texel centres, with an 8-bit fraction.
                const int64_t su = u0 + du * i - 0x8000, sv = v0 + dv * i - 0x8000;
                const int64_t x0 = su >> 16, y0 = sv >> 16;
                const uint32_t fx = uint32_t((su >> 8) & 0xFF), fy = uint32_t((sv >> 8) & 0xFF);
                const bool in = i >= flo && i <= fhi;
                auto at = [&](int64_t x, int64_t y) {
                    if (in) return texels + size_t(y) * pitch + size_t(x) * 4;
                    return texels + size_t(std::clamp(y, int64_t(0), int64_t(maxTy))) * pitch +
                           size_t(std::clamp(x, int64_t(0), int64_t(maxTx))) * 4;
                };
                const uint8_t* const t[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
                uint32_t q[4];
                for (int k = 0; k < 4; ++k) std::memcpy(&q[k], t[k], 4);
                uint32_t pr, pg, pb, pa;  // premultiplied
                if (q[0] == q[1] && q[0] == q[2] && q[0] == q[3]) {
                    pa = t[0][3];
                    if (pa == 0) continue;
                    pr = Div255(t[0][0] * pa);
                    pg = Div255(t[0][1] * pa);
                    pb = Div255(t[0][2] * pa);
                } else {
                    const Premultiplied p = Bilinear(t, fx, fy);
                    if (p.a == 0) continue;
                    pr = p.r, pg = p.g, pb = p.b, pa = p.a;
                }
                uint32_t cr = fr, cg = fg, cb = fb, ca = fa;
                if (!flatTint) {
                    const float wa = 1.0f - wb - wc;
                    cr = Byte(a->color.r * wa + b->color.r * wb + c->color.r * wc);
                    cg = Byte(a->color.g * wa + b->color.g * wb + c->color.g * wc);
                    cb = Byte(a->color.b * wa + b->color.b * wb + c->color.b * wc);
                    ca = Byte(a->color.a * wa + b->color.a * wb + c->color.a * wc);
                }
                if (ca != 255) {
                    pr = Div255(pr * ca);
                    pg = Div255(pg * ca);
                    pb = Div255(pb * ca);
                    pa = Div255(pa * ca);
                }
                if (pa == 0) continue;
                if (!(cr == 255 && cg == 255 && cb == 255)) {
                    pr = Div255(pr * cr);
                    pg = Div255(pg * cg);
                    pb = Div255(pb * cb);
                }
                out[i] = pa == 255 ? (0xFF000000u | (pr << 16) | (pg << 8) | pb) : BlendPremultiplied(out[i], pr, pg, pb, pa);
            }
            continue;
        }
        if (safe && dv == 0 && (copy || (plainTint && fa == 255))) {
            // An upright run: one texel row, stepped along u only.
            const uint8_t* line = texels + size_t(v0 >> 16) * pitch;
            const int32_t du32 = int32_t(du);
            int32_t u = int32_t(uint32_t(u0) + uint32_t(du32) * uint32_t(i0));
            const int m = i1 - i0 + 1;
            if (copy) {
                // A picture drawn larger than it is repeats texel rows: such a row is the row above again.
                const int ks = xs + i0, ke = xs + i1;
                if (lastCopy && lastLine == line && lastXs == ks && lastXe == ke && lastU == u && lastDu == du32) {
                    std::memcpy(out + i0, lastCopy, size_t(m) * 4);
                    lastCopy = out + i0;
                    continue;
                }
                lastCopy = out + i0;
                lastLine = line;
                lastXs = ks;
                lastXe = ke;
                lastU = u;
                lastDu = du32;
                for (int i = i0; i <= i1; ++i, u += du32) out[i] = ToArgb(line + size_t(u >> 16) * 4) | 0xFF000000u;
            } else if (du32 == 0x10000) {
                BlendRun(out + i0, line + size_t(u >> 16) * 4, m);
            } else {
                for (int i = i0; i <= i1; ++i, u += du32) {
                    const uint32_t p = ToArgb(line + size_t(u >> 16) * 4);
                    if (p >> 24) out[i] = Blend(out[i], p & 0x00FFFFFFu, p >> 24);
                }
            }
            continue;
        }
        if (copy) {
            walk([out](int i, const uint8_t* t) { out[i] = ToArgb(t) | 0xFF000000u; });
            continue;
        }
        if (plainTint && fa == 255) {
            // A sprite turned or mirrored at its own colours: the common case of a fruit in the box.
            walk([out](int i, const uint8_t* t) {
                const uint32_t p = ToArgb(t), al = p >> 24;
                if (al == 255)
                    out[i] = p;
                else if (al)
                    out[i] = Blend(out[i], p & 0x00FFFFFFu, al);
            });
            continue;
        }

        if (flatTint) {
            // One tint for the run: an upright run at the picture's own size is blended in place, others
            // gather their texels a stretch at a time and blend those.
            if (safe && dv == 0 && du == 0x10000) {
                const uint8_t* line = texels + size_t(v0 >> 16) * pitch;
                BlendRunTinted(out + i0, line + size_t(uint32_t(u0 + du * i0) >> 16) * 4, i1 - i0 + 1, fr, fg, fb, fa);
                continue;
            }
            constexpr int kStretch = 256;
            uint8_t gathered[4 * kStretch];
            auto blendRange = [&](int from, int to, auto&& texelAt) {  // pixels [from, to), in order
                while (from < to) {
                    const int m = std::min(kStretch, to - from);
                    for (int k = 0; k < m; ++k) std::memcpy(gathered + 4 * k, texelAt(from + k), 4);
                    BlendRunTinted(out + from, gathered, m, fr, fg, fb, fa);
                    from += m;
                }
            };
            blendRange(i0, std::min(lo, i1 + 1), clamped);
            uint32_t uu = uint32_t(u0 + du * mlo), vv = uint32_t(v0 + dv * mlo);
            const uint32_t su = uint32_t(du), sv = uint32_t(dv);
            blendRange(mlo, mhi + 1, [&](int) {
                const uint8_t* t = texels + size_t(vv >> 16) * pitch + size_t(uu >> 16) * 4;
                uu += su;
                vv += sv;
                return t;
            });
            blendRange(std::max(hi + 1, i0), i1 + 1, clamped);
            continue;
        }
        for (int i = i0; i <= i1; ++i, wb += wbx, wc += wcx) {
            const uint8_t* t = i >= lo && i <= hi ? texels + size_t((v0 + dv * i) >> 16) * pitch +
                                                        size_t((u0 + du * i) >> 16) * 4
                                                  : clamped(i);
            if (t[3] == 0) continue;
            uint32_t cr = fr, cg = fg, cb = fb, ca = fa;
            if (!flatTint) {
                const float wa = 1.0f - wb - wc;
                cr = Byte(a->color.r * wa + b->color.r * wb + c->color.r * wc);
                cg = Byte(a->color.g * wa + b->color.g * wb + c->color.g * wc);
                cb = Byte(a->color.b * wa + b->color.b * wb + c->color.b * wc);
                ca = Byte(a->color.a * wa + b->color.a * wb + c->color.a * wc);
            }
            const uint32_t al = Div255(uint32_t(t[3]) * ca);
            if (al)
                out[i] = Blend(out[i], Div255(uint32_t(t[0]) * cr), Div255(uint32_t(t[1]) * cg),
                               Div255(uint32_t(t[2]) * cb), al);
        }
    }
}

}  // namespace raster
