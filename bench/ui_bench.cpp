// UI frames headless on a 540x960 software target.
//
// The paged scroll view: three full-screen pages of 40 sprite images each, caught mid-swipe (half of page 0
// and half of page 1 in view), drawn through its viewport's rectangular mask, against the same images with
// the mask switched off (the target: the clipped frame at most 1.2 times the unclipped one). Before it
// measures, the clipped frame is checked to show nothing outside the viewport.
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
constexpr float kViewW = 1080, kViewH = 1400;

struct PagedView {
    RectMask2D* mask = nullptr;
    Image* first = nullptr;
    int images = 0;
};

/// An overlay canvas with a 1080 x 1400 masked scroll view in the middle of the screen, its three pages laid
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
            cell->SetSizeDelta({180, 150});
            cell->SetAnchoredPosition(
                {-432.0f + 216.0f * float(i % kColumns), 612.0f - 175.0f * float(i / kColumns)});
            auto* image = cell->gameObject()->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetColor({1, 1, 1, (i + p) % 3 == 0 ? 0.8f : 1.0f});
            if (!out.first) out.first = image;
            ++out.images;
        }
    }
    view->gameObject()->AddComponent<ScrollSnapRect2>();
    Engine::Frame();  // the pager lays the pages out on its first frame
    content->SetAnchoredPosition({540, 0});
    Canvas::ForceUpdateCanvases();
    return out;
}

/// Whether anything but the background shows in the screen rows above or below the viewport.
bool DrawsOutsideTheViewport() {
    SDL_Surface* s = Renderer::Get().surface();
    if (!s) return true;
    const int marginRows = int((1920 - kViewH) / 2 * kOutH / 1920) - 2;
    const Uint32* pixels = static_cast<const Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const Uint32 reference = pixels[0];
    for (int y = 0; y < marginRows; ++y)
        for (int x = 0; x < s->w; ++x)
            if (pixels[y * pitch + x] != reference || pixels[(s->h - 1 - y) * pitch + x] != reference)
                return true;
    return false;
}

void PagedViewFrame(benchmark::State& state, bool clipped) {
    PagedView view = BuildPagedView();
    view.mask->SetEnabled(clipped);
    Renderer& renderer = Renderer::Get();
    renderer.RenderFrame();
    if (clipped && DrawsOutsideTheViewport()) state.SkipWithError("the mask let pixels outside the viewport");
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
