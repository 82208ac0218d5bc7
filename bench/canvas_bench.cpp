// Drawing a UI canvas headless: one frame of an overlay canvas of 200 images through the renderer (layout,
// meshes, sorting and its rasterizer) onto a 540x960 software target, against the same pictures drawn by
// hand with SDL's software renderer (the target: at most 1.5 times the hand-made calls).
//
// Argument 1: images with sprites (texture copies); argument 0: solid images (rectangle fills). Before it
// measures, each pair checks that both ways draw the same pixels: exactly for solid images; for scaled,
// blended sprites a pixel may show the texel beside SDL's (the two sample a scaled picture a fraction of a
// texel apart) and a blend may round one or two steps apart; the antialiased rims of scaled pictures also land a
// little differently, so up to 64 pixels an image may differ (the count is reported).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"

namespace {

constexpr int kElements = 200;
constexpr int kColumns = 10, kRows = 20;
constexpr int kOutW = 540, kOutH = 960;
constexpr float kCellW = 108, kCellH = 96;   // reference pixels: the grid covers the 1080x1920 screen
constexpr float kImageW = 90, kImageH = 80;  // each image inside its cell
constexpr int kSprites = 4;
static_assert(kColumns * kRows == kElements);

/// One element as the renderer draws it: its centre in screen pixels, its picture and colour.
struct Element {
    Vector2 centre;
    SpritePtr sprite;
    Color color;
};

Uint8 Byte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

std::vector<SpritePtr> MakeSprites() {
    const Color fills[kSprites] = {
        {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}};
    std::vector<SpritePtr> out;
    for (int i = 0; i < kSprites; ++i) {
        SpritePainter painter(64, 64);
        painter.FillRoundedRect({2, 2, 60, 60}, 12, fills[i]).FillCircle({32, 32}, 14, Color::white());
        out.push_back(painter.MakeSprite("bench" + std::to_string(i)));
    }
    return out;
}

/// The grid of elements, in drawing order.
std::vector<Element> Layout(const std::vector<SpritePtr>& sprites, bool textured) {
    std::vector<Element> out;
    for (int i = 0; i < kElements; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        Element e;
        e.centre = {kCellW * (float(col) + 0.5f), kCellH * (float(row) + 0.5f)};
        e.sprite = textured ? sprites[size_t(i % kSprites)] : nullptr;
        e.color = textured ? Color(1, 1, 1, i % 3 == 0 ? 0.75f : 1.0f)
                           : Color(0.1f * float(i % 10), 0.5f, 1.0f - 0.05f * float(i % 20), 1);
        out.push_back(e);
    }
    return out;
}

/// The engine side: an overlay canvas with a scaler at the reference screen, one image per element.
void BuildCanvas(const std::vector<Element>& elements) {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    Renderer::Get().Reset();
    Renderer::Get().SetOutputSize(kOutW, kOutH);
    GameObject* go = UIObject::Create("Canvas");
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();  // 1080x1920 on a 1080x1920 screen: a factor of 1
    for (size_t i = 0; i < elements.size(); ++i) {
        RectTransform* rt = UIObject::CreateRect("Image" + std::to_string(i), go->transform());
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({kImageW, kImageH});
        rt->SetAnchoredPosition(elements[i].centre);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetSprite(elements[i].sprite);
        image->SetColor(elements[i].color);
    }
}

/// The same frame issued by hand: its own surface and software renderer, its own texture copies.
class HandDrawn {
public:
    explicit HandDrawn(const std::vector<Element>& elements) : _elements(elements) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        for (const Element& e : _elements) {
            if (!e.sprite || !_renderer) {
                _textures.push_back(nullptr);
                continue;
            }
            SDL_Texture* t = nullptr;
            for (size_t j = 0; j < _sources.size(); ++j)
                if (_sources[j] == e.sprite.get()) t = _owned[j];
            if (!t) {
                t = SDL_CreateTextureFromSurface(_renderer, e.sprite->texture()->surface());
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                _sources.push_back(e.sprite.get());
                _owned.push_back(t);
            }
            _textures.push_back(t);
        }
    }
    ~HandDrawn() {
        for (SDL_Texture* t : _owned)
            SDL_DestroyTexture(t);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }
    HandDrawn(const HandDrawn&) = delete;
    HandDrawn& operator=(const HandDrawn&) = delete;

    bool valid() const { return _renderer != nullptr; }
    SDL_Surface* surface() const { return _surface; }

    /// Clear, then one fill or copy per element, then flush: what the renderer issues for this frame.
    void Draw(Color clear) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        const float sx = float(kOutW) / float(Screen::ReferenceWidth);
        const float sy = float(kOutH) / float(Screen::ReferenceHeight);
        for (size_t i = 0; i < _elements.size(); ++i) {
            const Element& e = _elements[i];
            const float w = kImageW * sx, h = kImageH * sy;
            const float cx = e.centre.x * sx, cy = (float(Screen::ReferenceHeight) - e.centre.y) * sy;
            const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
            const Color c = e.color;
            if (SDL_Texture* t = _textures[i]) {
                const SDL_Rect src{0, 0, e.sprite->texture()->width(), e.sprite->texture()->height()};
                SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(t, Byte(c.a));
                SDL_RenderCopyExF(_renderer, t, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
                SDL_RenderFillRectF(_renderer, &dst);
            }
        }
        SDL_RenderFlush(_renderer);
    }

private:
    std::vector<Element> _elements;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;  // per element
    std::vector<const Sprite*> _sources;
    std::vector<SDL_Texture*> _owned;
};

/// Whether two ARGB8888 pixels differ by at most 2 in every channel (the rounding of a blend).
bool Close(uint32_t p, uint32_t q) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF);
        if (d < -2 || d > 2) return false;
    }
    return true;
}

/// How many pixels of two ARGB8888 surfaces of the output size differ (-1 when one is missing). With
/// `neighbours`, a pixel of `a` that matches (up to a blend's rounding) the same pixel or one of its eight
/// neighbours in `b` counts as the same.
long DifferentPixels(SDL_Surface* a, SDL_Surface* b, bool neighbours) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    auto at = [](SDL_Surface* s, int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
    };
    long differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint32_t pa = at(a, x, y);
            if (pa == at(b, x, y)) continue;
            bool near = neighbours && Close(pa, at(b, x, y));
            for (int dy = -1; dy <= 1 && neighbours && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < a->w && ny < a->h && Close(at(b, nx, ny), pa);
                }
            if (!near) ++differ;
        }
    return differ;
}

// One renderer frame of the canvas: layout, meshes, sorting and the SDL calls.
void BM_CanvasFrame(benchmark::State& state) {
    const bool textured = state.range(0) != 0;
    const std::vector<SpritePtr> sprites = MakeSprites();
    const std::vector<Element> elements = Layout(sprites, textured);
    BuildCanvas(elements);
    Renderer& renderer = Renderer::Get();
    renderer.RenderFrame();
    {
        HandDrawn hand(elements);
        hand.Draw(renderer.clearColor());
        const long differ = DifferentPixels(renderer.surface(), hand.surface(), textured);
        state.counters["differing_px"] = double(differ);
        if (renderer.lastFrameItemCount() != size_t(kElements) || differ < 0 || (!textured && differ != 0) ||
            differ > kElements * 64)
            state.SkipWithError(("the canvas and the hand-made calls differ: " + std::to_string(differ) +
                                 " pixels, " + std::to_string(renderer.lastFrameItemCount()) + " items")
                                    .c_str());
    }
    // The bottom image changes its tint every frame, so the renderer draws all 200 images each time
    // instead of copying back a frame that came out the same.
    Image* bottom = FindObjectOfType<Image>();
    const Color tints[2] = {elements.front().color, Color(0.99f, 0.99f, 0.99f, elements.front().color.a)};
    int frame = 0;
    for (auto _ : state) {
        if (bottom) bottom->SetColor(tints[++frame % 2]);
        renderer.RenderFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    renderer.Reset();
    Engine::Shutdown();
}
BENCHMARK(BM_CanvasFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The baseline: the same clear, fills or copies and flush, issued by hand.
void BM_HandSdlCalls(benchmark::State& state) {
    const bool textured = state.range(0) != 0;
    const std::vector<SpritePtr> sprites = MakeSprites();
    const std::vector<Element> elements = Layout(sprites, textured);
    HandDrawn hand(elements);
    if (!hand.valid()) state.SkipWithError("no software renderer");
    for (auto _ : state) {
        hand.Draw(Renderer::DefaultClearColor);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_HandSdlCalls)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
