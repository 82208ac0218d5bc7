#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ostream>

#include "app/InputScript.h"
#include "core/time/DateTimeManager.h"
#include "core/time/DateTimeSettings.h"
#include "framework/data/GameData.h"
#include "framework/popups/MenuHackPanel.h"
#include "framework/scenes/SceneLoadManager.h"
#include "game/art/GameArt.h"
#include "game/scene/GameHooks.h"
#include "game/scene/GameScene.h"
#include "game/scene/SplashScene.h"
#include "services/hub/ServiceHooks.h"
#include "platform/anim/ComponentTweens.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/net/Reachability.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "platform/storage/WriteFailures.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/demo/CRVExampleController.h"

namespace {

RunSettings& Settings() {
    static RunSettings settings;
    return settings;
}

using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
constexpr const char* kSdkDemoScene = "SdkDemo";

/// Waits out the rest of the frame's share of a second at the target frame rate (60 unless set).
void CapFrameRate(std::chrono::steady_clock::time_point frameStart) {
    int fps = Application::targetFrameRate();
    if (fps <= 0 || fps > 1000) fps = 60;
    auto spent = std::chrono::steady_clock::now() - frameStart;
    auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    if (spent < budget) {
        auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count();
        if (rest > 0) SDL_Delay(Uint32(rest));
    }
}

/// Starts SDL's video for a window. Without a display SDL falls back to drivers that show nothing
/// ("offscreen", "dummy"); those count as no display unless SDL_VIDEODRIVER asked for them by name.
bool StartVideo(std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible = name == "offscreen" || name == "dummy";
    if (invisible && !(asked && name == asked)) {
        why = "SDL found only its '" + name + "' video driver; set DISPLAY, or run with --headless";
        return false;
    }
    return true;
}

/// The start-up steps every run takes before its world exists.
void ApplySettings(const Options& options) {
    RunSettings& s = Settings();
    s.dataDir = options.dataDir;
    s.offline = options.offline;
    Reachability::SetOffline(options.offline);
    s.editor = options.editor;
    s.headless = options.headless;
    s.debugPanel = options.debugPanel && DebugPanelBuilt();
    Random::SetFixedSeed(options.seed);
    // Tables come from the source tree's assets/ unless ORCHARD_ASSETS points elsewhere.
    if (!std::getenv("ORCHARD_ASSETS")) Resources::SetRoot(ORCHARD_ASSET_DIR);
}

/// Points the data folder at --data-dir (or the default) and checks that it can hold the player's data; on
/// failure one line names the folder and the reason, and nothing has been written.
bool StartDataFolder(const Options& options) {
    if (options.dataDirGiven && options.dataDir.empty()) {
        Debug::LogError(
            "DataFolder: the data folder '' cannot be used: --data-dir was given an empty path (leave the "
            "option out for the default folder)");
        return false;
    }
    DataFolder::SetRoot(options.dataDir);
    return DataFolder::Start().ok;
}

/// The exit code once the run has ended: `code`, or kExitNotSaved (with one line naming what) when some of
/// the player's data is still unsaved.
int WithUnsavedData(int code) {
    std::vector<std::string> unsaved = WriteFailures::Unsaved();
    if (unsaved.empty()) return code;
    std::string names;
    for (const std::string& what : unsaved)
        names += (names.empty() ? "" : ", ") + what;
    Debug::LogError("orchard: some of the player's data could not be saved in '" +
                    DataFolder::Path().string() + "': " + names);
    return kExitNotSaved;
}

}  // namespace

const RunSettings& CurrentRunSettings() {
    return Settings();
}

std::string RegisterScenes() {
    // Every run starts on the splash: it brings up the persistent services every scene relies on (the data
    // model loads every save key; the network-time service starts its one-second tick; the services hub,
    // the scene loader and its curtain), fills its bar and hands over to the game scene: the box, its
    // managers and the screens, opening on the home screen (or straight into a game on the very first
    // launch). The game scene makes the persistent services itself when it is loaded without the splash.
    if (!SceneManager::HasScene(SceneLoadManager::nameSceneSpl))
        SceneManager::RegisterScene(SceneLoadManager::nameSceneSpl, [] { LoomkitSample::GamePlay::BuildSplashScene(); });
    if (!SceneManager::HasScene(SceneLoadManager::nameSceneGamePlay))
        SceneManager::RegisterScene(SceneLoadManager::nameSceneGamePlay, [] {
            Renderer::Get().SetClearColor(Renderer::DefaultClearColor);
            using LoomkitSample::GameDataScripts::Scripts::GameData;
            // The time service with its settings from assets/ and the network sources installed.
            QuorrinUlts::DateTimeScripts::CreateDateTimeManager();
            if (!GameData::IsInstanceValid()) GameObject::Create("GameData")->AddComponent<GameData>();
            LoomkitSample::GamePlay::BuildGameScene();
            if (Settings().debugPanel) LoomkitSample::_menuhack::BuildMenuHackPanel();
        });
    return SceneLoadManager::nameSceneSpl;
}

std::string RegisterSdkDemoScene() {
    if (!SceneManager::HasScene(kSdkDemoScene))
        SceneManager::RegisterScene(kSdkDemoScene, [] { Corvane::BuildDemoScene(); });
    return kSdkDemoScene;
}

int RunGame(const Options& options, const RunHooks& hooks) {
    if (!StartDataFolder(options)) return kExitBadUsage;
    ScriptPlayer script;
    if (!options.inputFile.empty()) {
        std::string error;
        auto loaded = LoadInputScript(options.inputFile, error);
        if (!loaded) {
            Debug::LogError("orchard: " + error);
            return kExitBadUsage;
        }
        script = ScriptPlayer(std::move(*loaded));
    }

    const bool window = !options.headless;
    if (window) {
        std::string why;
        if (!StartVideo(why)) {
            Debug::LogError("orchard: no display to open a window on (" + why + ")");
            SDL_Quit();
            return kExitFailure;
        }
    }
    GameWindow gameWindow;
    Renderer& renderer = Renderer::Get();
    renderer.Reset();
    RenderResult ready = RenderResult::Success();
    if (window) {
        ready = gameWindow.Open(Application::productName());
        if (ready) ready = gameWindow.Attach(renderer);
    } else {
        ready = renderer.SetOutputSize(options.width, options.height);
    }
    if (!ready) {
        Debug::LogError("orchard: " + ready.error);
        gameWindow.Close();
        renderer.Reset();
        SDL_Quit();
        return kExitFailure;
    }

    ApplySettings(options);
    EngineConfig config;
    config.frameStep = window ? 0.0 : 1.0 / 60.0;
    config.editor = options.editor;
    Engine::Init(config);
    MediationSdk::LoadRunDefaults();  // the simulated advertisement SDK's answers for this run
    renderer.AttachToEngine();
    AudioSystem::Get().Start(options.headless);
    LoomkitSample::Art::RegisterGameArt();
    RegisterComponentAnimatorBindings();
    UrlLauncher::SetSystemBrowser(window);
    Loomkit::APIs::Scripts::InstallServiceHooks();
    LoomkitSample::GamePlay::InstallGameHooks();
    SceneManager::LoadSceneNow(options.sdkDemo ? RegisterSdkDemoScene() : RegisterScenes());
    if (hooks.afterStart) SafeCall(hooks.afterStart);

    const int limit = options.frames > 0 ? options.frames : (window ? -1 : kDefaultHeadlessFrames);
    int frame = 0;
    bool quit = false;
    while (!quit && (limit < 0 || frame < limit)) {
        auto frameStart = std::chrono::steady_clock::now();
        if (window) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (gameWindow.Handle(event) == WindowRequest::Quit) quit = true;
            if (quit) break;
        }
        ++frame;
        script.FeedBefore(frame);
        if (hooks.beforeFrame) SafeCall([&] { hooks.beforeFrame(frame); });
        Engine::Frame();
        if (window) {
            gameWindow.Show(renderer);
            CapFrameRate(frameStart);
        }
        if (Application::isQuitRequested()) quit = true;
    }

    int code = kExitOk;
    if (!options.screenshot.empty()) {
        RenderResult saved = window ? renderer.SavePng(options.screenshot, options.width, options.height)
                                    : renderer.SavePng(options.screenshot);
        if (!saved) code = kExitFailure;
    }
    if (script.Remaining() > 0)
        Debug::LogWarning("orchard: " + std::to_string(script.Remaining()) +
                          " event(s) of the input script come after the last frame (" +
                          std::to_string(frame) + ") and were not played");

    // The end of a run is a phone sent to the background: focus lost, then pause on; then the world goes.
    Application::SendToBackground();
    Engine::Shutdown();
    AudioSystem::Get().Shutdown();
    renderer.Reset();
    TextRasterizer::Get().Reset();  // every font closes with the run
    gameWindow.Close();
    SDL_Quit();
    return WithUnsavedData(code);
}

int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        err << "orchard: " << error << "\n";
        return kExitBadUsage;
    }
    if (options->help) {
        out << UsageText();
        return kExitOk;
    }
    return RunGame(*options);
}
