// Frames of the UI pieces, headless, through the engine's whole frame (tweens, routines, layout and the
// software renderer onto a 540x960 target).
//
// Reward flight: a screen of 40 images under the reward effect's canvas, still, against the same screen
// with a 10-icon coin flight in the air (every icon moving, spinning and fading in along its path). Both
// redraw the whole screen every frame. The target: the flight's frame at most 1.5 times the still one.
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
#include "framework/effects/AddItemEffectManager.h"
#include "framework/effects/ItemShowUIController.h"
#include "framework/pool/PoolingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIObject.h"

namespace {

using namespace Loomkit::UI::Scripts::ItemUI;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;

constexpr int kOutW = 540, kOutH = 960;
constexpr int kScreenImages = 40;
constexpr int kIcons = 10;

Image* Picture(Transform* parent, const SpritePtr& sprite, Vector2 at, Vector2 size) {
    RectTransform* rect = UIObject::CreateRect("Image", parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

struct RewardScene {
    Image* background = nullptr;
    AddItemEffectManager* effects = nullptr;
    RectTransform* from = nullptr;
    RectTransform* counter = nullptr;
};

/// A home-like screen (a background and a grid of cells) with the reward effect over it.
RewardScene BuildRewardScene() {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    Random::SetFixedSeed(7u);
    Renderer::Get().Reset();
    Renderer::Get().SetOutputSize(kOutW, kOutH);
    Renderer::Get().AttachToEngine();

    SpritePainter coin(96, 96);
    coin.FillCircle({48, 48}, 46, Color(0.9f, 0.7f, 0.1f, 1))
        .FillCircle({48, 48}, 34, Color(1, 0.85f, 0.3f, 1));
    coin.Register("bench/coin");
    SpritePainter cell(128, 128);
    cell.FillRoundedRect({4, 4, 120, 120}, 20, Color(0.3f, 0.5f, 0.8f, 1));
    SpritePtr cellSprite = cell.MakeSprite("bench/cell");
    SpritePainter back(64, 64);
    back.Fill(Color(0.95f, 0.9f, 0.8f, 1));
    SpritePtr backSprite = back.MakeSprite("bench/back");

    Prefabs::RegisterWith<RectTransform>("Pool/ItemShowUIIcon", [](GameObject& root) {
        auto* icon = root.AddComponent<ItemShowUIController>();
        RectTransform::Of(&root)->SetSizeDelta({96, 96});
        auto* image = root.AddComponent<Image>();
        image->SetRaycastTarget(false);
        icon->displayImage = image;
        icon->rectTrans = RectTransform::Of(&root);
    });
    GameObject::Create("Pool")->AddComponent<PoolingManager>();

    GameObject* screen = UIObject::Create("Screen");
    screen->AddComponent<Canvas>();
    auto* scaler = screen->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    RewardScene scene;
    scene.background = Picture(screen->transform(), backSprite, {0, 0}, {1080, 1920});
    for (int i = 1; i < kScreenImages; ++i)
        Picture(screen->transform(), cellSprite,
                {-405.0f + 270.0f * float(i % 4), -760.0f + 160.0f * float(i / 4)}, {220, 140});

    GameObject* fx = UIObject::Create("Effects");
    auto* canvas = fx->AddComponent<Canvas>();
    canvas->SetSortingOrder(1);
    fx->AddComponent<CanvasScaler>();
    scene.effects = fx->AddComponent<AddItemEffectManager>();
    scene.effects->itemResourceData.listItemResource = {{ItemResourceType::Coin, "bench/coin"}};
    scene.effects->canvas = canvas;
    RectTransform* fly = UIObject::CreateRect("CanvasUI", fx->transform());
    UIObject::Stretch(fly);
    scene.effects->canvasUI = fly;
    scene.from = UIObject::CreateRect("From", fx->transform());
    scene.counter = UIObject::CreateRect("Counter", fx->transform());
    scene.counter->SetAnchoredPosition({-400, 860});
    Engine::Frame();
    return scene;
}

void TearDown() {
    Renderer::Get().Reset();
    Engine::Shutdown();
    SceneManager::ClearRegistry();
}

/// One frame. The background changes its tint every frame, so both benchmarks draw the whole screen each
/// time instead of copying back a frame that came out the same.
void Frame(const RewardScene& scene, int& frame) {
    scene.background->SetColor(++frame % 2 ? Color::white() : Color(0.99f, 0.99f, 0.99f, 1));
    Engine::Frame();
}

int IconsInAir() {
    int count = 0;
    if (PoolingManager* pool = PoolingManager::Existing())
        for (auto* item : pool->Objects(ePoolKey::ItemShowUIIcon))
            if (!item->IsInPool()) ++count;
    return count;
}

// The screen with nothing flying.
void BM_RewardStillFrame(benchmark::State& state) {
    RewardScene scene = BuildRewardScene();
    int frame = 0;
    for (auto _ : state) {
        Frame(scene, frame);
        benchmark::ClobberMemory();
    }
    TearDown();
}
BENCHMARK(BM_RewardStillFrame)->Unit(benchmark::kMicrosecond);

// The same screen with ten coins in the air: launched together, on a path long enough to outlast the run.
void BM_RewardFlightFrame(benchmark::State& state) {
    RewardScene scene = BuildRewardScene();
    scene.effects->ShowItemsUIWithPos(ItemResourceType::Coin, scene.from, scene.counter, kIcons, kIcons, 1, 1,
                                      0, 720, 0, 1.0e5f);
    for (int i = 0; i < 30 && IconsInAir() < kIcons; ++i)
        Engine::Frame();
    if (IconsInAir() != kIcons)
        state.SkipWithError(("only " + std::to_string(IconsInAir()) + " icons took off").c_str());
    int frame = 0;
    for (auto _ : state) {
        Frame(scene, frame);
        benchmark::ClobberMemory();
    }
    state.counters["icons_in_air"] = double(IconsInAir());
    TearDown();
}
BENCHMARK(BM_RewardFlightFrame)->Unit(benchmark::kMicrosecond);

// ---- the paged scroll view, masked and unmasked ----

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
    Renderer::Get().AttachToEngine();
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
    Engine::Frame();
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
        Engine::Frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * view.images);
    TearDown();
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
