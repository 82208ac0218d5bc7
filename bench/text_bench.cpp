// Text drawing in the whole game, headless at 540x960. RevivePopupOpening: the first revive popup of a
// game opens (its texts scale in with the popup); every frame from the popup's first until its opening
// clip has played is timed (wall clock and the thread's CPU time, which other programs on the machine do
// not inflate) and the worst is reported, with the fonts left open and the memory the opening took. The
// frames from the box's crowding (which pays for the crowding's call) to the popup's first are timed too
// and reported apart (their wall time holds the saves the crowding makes).
// TEXT_BENCH_TRACE=1 prints every frame.
// TextRender: one label rasterized at a size, cold (every size new) and warm (the same size again).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchGame.h"
#include "core/time/DateTimeManager.h"
#include "framework/audio/GameSounds.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "game/art/GameArt.h"
#include "game/manager/GameManager.h"
#include "game/scene/GameHooks.h"
#include "game/scene/GameScene.h"
#include "game/ui/PopupAnimation.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "services/hub/ServiceHooks.h"

namespace {

namespace fs = std::filesystem;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GamePlay::Manager::GameManager;

using BenchGame::PeakKb;
using BenchGame::ThreadCpuMs;

/// A game two seconds in (the art is drawn meanwhile).
struct HeadlessGame : BenchGame::HeadlessGame {
    HeadlessGame() : BenchGame::HeadlessGame(540, 960, 120) {}
};

void RevivePopupOpening(benchmark::State& state) {
    double worstMs = 0, worstCpuMs = 0, totalMs = 0, worstBeforeCpuMs = 0;
    int frames = 0, openFonts = 0;
    long extraKb = 0;
    for (auto _ : state) {
        TextRasterizer::Get().Reset();
        HeadlessGame game;
        const long before = PeakKb();
        // Until the popup is open and its scale-in has played (with a few frames to spare).
        int afterOpen = -1;
        const int openFrames = int(LoomkitSample::GamePlay::UI::kPopupOpenSeconds * 60.0f) + 10;
        for (int frame = 0; frame < 600 && afterOpen < openFrames; ++frame) {
            auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            // The lose zone calls it from a frame's update; that frame pays for it.
            if (frame == 0) GameManager::Instance()->CheckRevive();
            Engine::Frame();
            const double cpuMs = ThreadCpuMs() - cpuStart;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (std::getenv("TEXT_BENCH_TRACE"))
                std::fprintf(stderr, "frame %d: %.2f ms, %.2f ms CPU, %d fonts opened, %d pictures kept\n",
                             frame, ms, cpuMs, TextRasterizer::Get().fontsOpened(),
                             TextRasterizer::Get().cachedPictures());
            const bool open = CanvasManager::Instance()->FindEnabling(eUIName::RevivePopup) != nullptr;
            if (open || afterOpen >= 0) {
                ++afterOpen;
                worstMs = std::max(worstMs, ms);
                worstCpuMs = std::max(worstCpuMs, cpuMs);
                totalMs += ms;
                ++frames;
            } else {
                worstBeforeCpuMs = std::max(worstBeforeCpuMs, cpuMs);
            }
        }
        extraKb = std::max(extraKb, PeakKb() - before);
        openFonts = std::max(openFonts, TextRasterizer::Get().openFonts());
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_frame_cpu_ms"] = worstCpuMs;
    state.counters["mean_frame_ms"] = frames ? totalMs / frames : 0;
    state.counters["worst_frame_before_open_cpu_ms"] = worstBeforeCpuMs;
    state.counters["fonts_open"] = openFonts;
    state.counters["peak_rss_growth_MB"] = double(extraKb) / 1024.0;
}
BENCHMARK(RevivePopupOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The revive popup's five texts at one scale; `range(0)` 0 draws each anew (sizes not seen lately, so
/// the fonts reopen too), 1 asks again for pictures drawn before (the kept ones).
void TextRender(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    TextRasterizer& text = TextRasterizer::Get();
    text.Reset();
    const bool warm = state.range(0) == 1;
    text.SetCacheEnabled(warm);
    struct Label {
        const char* text;
        int size, width, height;
        bool bold, wrap;
    };
    const Label labels[] = {
        {"CONTINUE?", 42, 401, 83, true, false},
        {"5", 99, 226, 226, true, false},
        {"Watch a video to clear the top of the box and keep playing!", 30, 481, 106, false, true},
        {"REVIVE", 48, 233, 78, true, false},
        {"No, thanks", 28, 271, 58, false, false}};
    int step = 0;
    for (auto _ : state) {
        // Cold: 40 scales from 0.6 to 1.0, nothing kept (more sizes than fonts stay open). Warm: 10
        // scales, all kept.
        const float scale = warm ? 0.6f + 0.01f * float(step % 10) : 0.5f + 0.025f * float(step % 40);
        for (const Label& l : labels) {
            TextStyle style;
            style.fontSize = int(float(l.size) * scale);
            style.bold = l.bold;
            style.wrap = l.wrap;
            style.alignX = TextAlignX::Center;
            style.alignY = TextAlignY::Middle;
            benchmark::DoNotOptimize(
                text.Render(l.text, style, int(float(l.width) * scale), int(float(l.height) * scale)));
        }
        ++step;
    }
    state.counters["fonts_open"] = text.openFonts();
    state.counters["pictures_kept"] = text.cachedPictures();
    state.counters["kept_MB"] = double(text.cachedBytes()) / (1 << 20);
    text.SetCacheEnabled(true);
    text.Reset();
}
BENCHMARK(TextRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
