// UI frames headless on a 540x960 software target.
//
// The paged scroll view: three full-screen pages of 40 sprite images each, caught mid-swipe (half of page 0
// and half of page 1 in view, icons cut by both side borders), drawn through its viewport's rectangular mask,
// against the same images with the mask switched off (the target: the clipped frame at most 1.2 times the
// unclipped one). Before it measures, the clipped frame is checked to show nothing around the viewport and
// the unclipped one to show the neighbouring icons there.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/canvas/ScrollSnapRect2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIObject.h"

namespace {

constexpr int kOutW = 540, kOutH = 960;
constexpr int kPages = 3, kColumns = 5, kRows = 8;
constexpr float kViewW = 900, kViewH = 1400;

struct PagedView {
    RectMask2D* mask = nullptr;
    Image* first = nullptr;
    int images = 0;
};

/// An overlay canvas with a 900 x 1400 masked scroll view in the middle of the screen, its three pages laid
/// out by the home screen's pager and the content halfway between page 0 and page 1.
PagedView BuildPagedView() {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    Renderer::Get().Reset();
    Renderer::Get().SetOutputSize(kOutW, kOutH);
    GameObject* root = UIObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    SpritePainter painter(64, 64);
    painter.FillRoundedRect({2, 2, 60, 60}, 12, {0.3f, 0.6f, 0.9f, 1})
        .FillCircle({32, 32}, 14, Color::white());
    SpritePtr sprite = painter.MakeSprite("bench_icon");

    PagedView out;
    RectTransform* view = UIObject::CreateRect("View", root->transform());
    view->SetSizeDelta({kViewW, kViewH});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    out.mask = view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = UIObject::CreateRect("Content", view);
    scroll->SetContent(content);
    for (int p = 0; p < kPages; ++p) {
        RectTransform* page = UIObject::CreateRect("Page" + std::to_string(p), content);
        for (int i = 0; i < kColumns * kRows; ++i) {
            RectTransform* cell = UIObject::CreateRect("Icon", page);
            cell->SetSizeDelta({150, 150});
            cell->SetAnchoredPosition(
                {-360.0f + 180.0f * float(i % kColumns), 612.0f - 175.0f * float(i / kColumns)});
            auto* image = cell->gameObject()->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetColor({1, 1, 1, (i + p) % 3 == 0 ? 0.8f : 1.0f});
            if (!out.first) out.first = image;
            ++out.images;
        }
    }
    view->gameObject()->AddComponent<ScrollSnapRect2>();
    Engine::Frame();  // the pager lays the pages out on its first frame
    content->SetAnchoredPosition({450, 0});
    Canvas::ForceUpdateCanvases();
    return out;
}

/// Whether anything but the background shows on the screen around the viewport (its margins, less a pixel
/// or two of rim).
bool DrawsOutsideTheViewport() {
    SDL_Surface* s = Renderer::Get().surface();
    if (!s) return true;
    const float toOut = float(kOutW) / 1080.0f;
    const int marginCols = int((1080 - kViewW) / 2 * toOut) - 2;
    const int marginRows = int((1920 - kViewH) / 2 * toOut) - 2;
    const Uint32* pixels = static_cast<const Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const Uint32 background = pixels[0];
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            bool margin =
                y < marginRows || y >= s->h - marginRows || x < marginCols || x >= s->w - marginCols;
            if (margin && pixels[y * pitch + x] != background) return true;
        }
    return false;
}

void PagedViewFrame(benchmark::State& state, bool clipped) {
    PagedView view = BuildPagedView();
    view.mask->SetEnabled(clipped);
    Renderer& renderer = Renderer::Get();
    renderer.RenderFrame();
    // The picture is checked both ways: the masked frame keeps the margins clear, the unmasked one does not
    // (the pages beside the viewport show there).
    if (DrawsOutsideTheViewport() == clipped)
        state.SkipWithError(clipped ? "the mask let pixels outside the viewport"
                                    : "nothing beside the viewport: the unmasked picture is wrong");
    state.counters["items"] = double(renderer.lastFrameItemCount());
    // One image changes its tint every frame, so each frame is drawn rather than copied back.
    const Color tints[2] = {Color::white(), Color(0.99f, 0.99f, 0.99f, 1)};
    int frame = 0;
    for (auto _ : state) {
        if (view.first) view.first->SetColor(tints[++frame % 2]);
        renderer.RenderFrame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * view.images);
    renderer.Reset();
    Engine::Shutdown();
}

void BM_PagedViewClipped(benchmark::State& state) {
    PagedViewFrame(state, true);
}
void BM_PagedViewUnclipped(benchmark::State& state) {
    PagedViewFrame(state, false);
}
BENCHMARK(BM_PagedViewClipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagedViewUnclipped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
