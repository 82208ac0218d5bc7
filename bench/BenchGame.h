// What the whole-game benchmarks share: a headless game on a fresh data folder, the thread's CPU time and
// the process's peak memory.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/time/DateTimeManager.h"
#include "framework/data/GameData.h"
#include "game/gameplay/GameplayManager.h"
#include "game/scene/GameHooks.h"
#include "game/scene/GameScene.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "services/hub/ServiceHooks.h"

namespace BenchGame {

/// The CPU time of this thread, in milliseconds (a frame's own work, whatever else the machine runs).
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// The process's peak resident memory, in kilobytes.
inline long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// A headless game on a fresh data folder, past its first launch, with a game started and `warmFrames`
/// frames of it played; the folder is removed and every engine service reset when it goes.
struct HeadlessGame {
    std::filesystem::path folder;
    LoomkitSample::GamePlay::GameplayManager* board = nullptr;

    explicit HeadlessGame(int width = 540, int height = 960, int warmFrames = 10) {
        namespace fs = std::filesystem;
        Debug::SetConsoleEcho(false);
        std::string pattern = (fs::temp_directory_path() / "orchard-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        DataFolder::SetRoot(folder);
        if (!std::getenv("ORCHARD_ASSETS")) Resources::SetRoot(ORCHARD_ASSET_DIR);
        PlayerPrefs::Reload();
        Random::SetFixedSeed(7u);
        Renderer& renderer = Renderer::Get();
        renderer.Reset();
        renderer.SetOutputSize(width, height);
        EngineConfig config;
        config.frameStep = 1.0 / 60.0;
        Engine::Init(config);
        renderer.AttachToEngine();
        AudioSystem::Get().Start(true);
        RegisterComponentAnimatorBindings();
        Loomkit::APIs::Scripts::InstallServiceHooks();
        LoomkitSample::GamePlay::InstallGameHooks();
        GameObject::Create("DateTimeManager")->AddComponent<QuorrinUlts::DateTimeScripts::DateTimeManager>();
        GameObject::Create("GameData")
            ->AddComponent<LoomkitSample::GameDataScripts::Scripts::GameData>()
            ->SetFirstPlay(false);
        board = LoomkitSample::GamePlay::BuildGameScene().board.get();  // registers the art and sounds too
        for (int i = 0; i < warmFrames; ++i) Engine::Frame();  // the first launch starts a game at once
    }
    ~HeadlessGame() {
        Engine::Shutdown();
        AudioSystem::Get().Shutdown();
        Renderer::Get().Reset();
        TextRasterizer::Get().Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
};

}  // namespace BenchGame
