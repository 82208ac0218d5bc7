// Frames of the UI pieces, headless, through the engine's whole frame (tweens, routines, layout and the
// software renderer onto a 540x960 target).
//
// Reward flight: a screen of 40 images under the reward effect's canvas, still, against the same screen
// with a 10-icon coin flight in the air (every icon moving, spinning and fading in along its path). Both
// redraw the whole screen every frame. The target: the flight's frame at most 1.5 times the still one.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace

BENCHMARK_MAIN();
