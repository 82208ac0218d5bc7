// The whole game, headless. GameFrame/W/H: one frame of a game in play with 80 fruits settled in the box and
// turning (the pointer moving, updates, the fixed physics steps, the drawing at WxH), reported as a share of
// a 16.7 ms frame (targets: at most 10% at 540x960, at most 25% at 1080x1920). The share is taken from the
// thread's CPU time, which other programs on the machine disturb less than the wall clock.
// TenMinuteGame: a scripted game of 10 minutes of game time (a drop every half second, revives taken,
// lost games replayed), reporting the peak memory and the pool's fruit objects after each minute.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/BenchGame.h"
#include "core/time/DateTimeManager.h"
#include "framework/audio/GameSounds.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/pool/PoolingManager.h"
#include "game/art/GameArt.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/GameplayManager.h"
#include "game/manager/GameManager.h"
#include "game/scene/GameHooks.h"
#include "game/scene/GameScene.h"
#include "game/config/GameConfig.h"
#include "framework/popups/CurrencyManager.h"
#include "game/ui/HomeGroupButton.h"
#include "game/ui/HomeMenuBase.h"
#include "game/ui/LosePopup.h"
#include "game/ui/RevivePopup.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "services/hub/ServiceHooks.h"

namespace {

namespace fs = std::filesystem;
using namespace LoomkitSample::GamePlay;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GamePlay::Manager::GameManager;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using State = Loomkit::APIs::Scripts::AnalyticID::GamePlayState;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::ObjectPool::Scripts::ePoolKey;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

/// The benchmarks' game, with the screen point of a world point.
struct HeadlessGame : BenchGame::HeadlessGame {
    using BenchGame::HeadlessGame::HeadlessGame;
    static Vector2 Screen(float x, float y) {
        Vector3 s = Camera::main()->WorldToScreenPoint({x, y, 0});
        return {s.x, s.y};
    }
    int FruitCount() const {
        int n = 0;
        for (auto& f : board->fruitControllers) n += bool(f);
        return n;
    }
};

using BenchGame::PeakKb;
using BenchGame::ThreadCpuMs;

void GameFrame(benchmark::State& state) {
    HeadlessGame game(int(state.range(0)), int(state.range(1)));
    // 80 fruits of ids 1..6, dropped in rows above the pile, neighbours of different kinds; the pile
    // settles and the fruits that merged meanwhile are topped up. The box never counts as crowded here,
    // so the measured frames stay in play.
    game.board->CountCheckLose = 1 << 20;
    for (int round = 0; round < 40 && game.FruitCount() < 80; ++round) {
        float top = 0;
        for (auto& f : game.board->fruitControllers)
            if (f) top = std::max(top, f->transform()->position().y + 0.5f);
        for (int i = game.FruitCount(), k = 0; i < 80 && k < 8; ++i, ++k) {
            FruitController* f = game.board->GetFruitSavePooling(1 + (k + round) % 6);
            if (!f) continue;
            f->transform()->SetLocalPosition({-3.0f + 0.85f * float(k), top + 0.6f, 0});
            f->transform()->SetLocalScale({1, 1, 1});
            f->FruitFalling();
        }
        for (int i = 0; i < 90; ++i) Engine::Frame();
    }
    float x = -3;
    double spentMs = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        x = x > 3 ? -3 : x + 0.05f;
        Input::FeedPointer(Input::PointerEvent::Move, HeadlessGame::Screen(x, 11));
        Engine::Frame();
        spentMs += ThreadCpuMs() - start;
    }
    state.counters["fruits"] = game.FruitCount();
    state.counters["share_of_frame_pct"] = 100.0 * spentMs / double(state.iterations()) / kFrameBudgetMs;
}
BENCHMARK(GameFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(3.0);

void TenMinuteGame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        std::mt19937 random(99u);
        std::uniform_real_distribution<float> place(-3.2f, 3.2f);
        auto* canvas = CanvasManager::Instance();
        auto* pool = PoolingManager::Instance();
        int revives = 0, replays = 0;
        bool answered = false;
        Vector2 at{};
        const int minutes = 10, framesPerMinute = 3600;
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int frame = 0; frame < framesPerMinute; ++frame) {
                // Each revive offer is taken once; the popup then closes by itself.
                auto* revive = canvas->FindEnabling(eUIName::RevivePopup);
                if (revive && !answered && GameManager::Instance()->IsGamePlayStatus(State::revive)) {
                    ++revives;
                    answered = true;
                    static_cast<UI::RevivePopup*>(revive)->continueBtn->onClick().Invoke();
                }
                if (!revive) answered = false;
                if (auto* lose = canvas->FindEnabling(eUIName::LosePopup)) {
                    ++replays;
                    static_cast<UI::LosePopup*>(lose)->replayButton->onClick().Invoke();
                }
                if (frame % 30 == 0) {
                    at = HeadlessGame::Screen(place(random), 11);
                    Input::FeedPointer(Input::PointerEvent::Move, at);
                    Input::FeedPointer(Input::PointerEvent::Down, at);
                } else if (frame % 30 == 1) {
                    Input::FeedPointer(Input::PointerEvent::Up, at);
                }
                Engine::Frame();
            }
            int objects = 0;
            for (int id = 1; id <= 12; ++id) objects += int(pool->Objects(ePoolKey(int(ePoolKey::Fruit1) + id - 1)).size());
            state.counters["fruit_objects_min" + std::to_string(minute)] = objects;
        }
        state.counters["revives"] = revives;
        state.counters["replays"] = replays;
        state.counters["drops_last_game"] = GameData::Instance()->CountFruitDroped();
    }
    state.counters["peak_rss_MB"] = double(PeakKb()) / 1024.0;
}
BENCHMARK(TenMinuteGame)->Unit(benchmark::kSecond)->Iterations(1);

/// Home at rest: the game that the first launch started is left for the home screen, which then shows
/// still (state.range(0) == 0); or with its pages snapping from one to the next and 15 coins always in the
/// air from the play button to the coin bar (state.range(0) == 1), claimed as a reward is (0.08 s apart,
/// 1.1 s each, a new claim once the last one has called back). The background changes its tint every frame, so both draw the whole 540x960 screen each
/// time instead of copying back a frame that came out the same. The target: the busy home's frame at most
/// 1.5 times the still one's.
void HomeFrame(benchmark::State& state) {
    using LoomkitSample::UIFeature::BasicPopup::Scripts::CurrencyManager;
    HeadlessGame game;
    auto* canvas = CanvasManager::Instance();
    canvas->Pop(eUIName::GameplayMenuBase);
    canvas->Push(eUIName::HomeMenuBase);
    for (int i = 0; i < 60; ++i) Engine::Frame();
    const bool busy = state.range(0) == 1;
    auto* tabs = UI::HomeGroupButton::Existing();
    auto* home = UI::HomeMenuBase::IsInstanceValid() ? UI::HomeMenuBase::Instance() : nullptr;
    CurrencyManager* bar = CurrencyManager::Instance();
    if (!tabs || !home || !home->_bg || !bar || !bar->posCoin || !LoomkitSample::GameConfig::GameConfig::Existing()) {
        state.SkipWithError("home, its tab bar, its coin bar or the game's constants are missing");
        return;
    }
    constexpr int kCoins = 15;
    constexpr int kFramesPerPage = 20;  // a snap takes 0.18 s: each page is reached, then left
    int frame = 0, page = 1, step = 1, flights = 0, framesInFlight = 0;
    bool flying = false;
    double spentMs = 0;
    for (auto _ : state) {
        if (busy) {
            if (frame % kFramesPerPage == 0) {
                if (page + step < 0 || page + step > 2) step = -step;
                page += step;
                if (auto* pager = tabs->_scroll.get()) pager->LerpToPage(page);
            }
            if (!flying) {
                flying = true;
                ++flights;
                LoomkitSample::GameConfig::GameConfig::Instance()->AnimClaimCoin(
                    kCoins, RectTransform::Of(home->_playBtn.get()), [&flying] { flying = false; }, true);
            }
        }
        framesInFlight += canvas->IsShowing(eUIName::AddItemEffectPopup);
        home->_bg->SetColor(++frame % 2 ? Color::white() : Color(0.99f, 0.99f, 0.99f, 1));
        const double start = ThreadCpuMs();
        Engine::Frame();
        spentMs += ThreadCpuMs() - start;
    }
    state.counters["flights"] = flights;
    state.counters["in_flight_pct"] = 100.0 * framesInFlight / double(state.iterations());
    state.counters["share_of_frame_pct"] = 100.0 * spentMs / double(state.iterations()) / kFrameBudgetMs;
}
BENCHMARK(HomeFrame)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
