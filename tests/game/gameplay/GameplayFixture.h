// Helpers of the board tests: a fresh headless engine on an empty data folder with the whole game scene
// built (board, managers, screens), and scripted pointer input in world units.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/time/DateTimeManager.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/data/GameData.h"
#include "framework/pool/PoolingManager.h"
#include "game/art/GameArt.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/Zones.h"
#include "game/manager/GameManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Input.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/net/Reachability.h"
#include "platform/vendor/MediationSdk.h"
#include "tests/support/EngineTest.h"

namespace GameplayTesting {

namespace fs = std::filesystem;
using namespace LoomkitSample::GamePlay;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GamePlay::Manager::GameManager;
using LoomkitSample::GamePlay::UI::GameplayMenu;
using State = Loomkit::APIs::Scripts::AnalyticID::GamePlayState;
using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

class GameplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SortingLayers::Reset();
        Renderer::Get().Reset();
        _previousRoot = DataFolder::Path();
        std::string pattern = (fs::temp_directory_path() / "orchard-gameplay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        DataFolder::SetRoot(_folder);
        DeviceId::Override(std::string("0123456789abcdef0123456789abcdef"));
        PlayerPrefs::Reload();
        WallClock::Set(DateTime(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc), TimeSpan(0, 0, 0));
        GameData::allDataLoaded = false;
        // A network is there whatever the machine running the tests has (no no-network popup).
        Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Reachability::SetOverride(std::nullopt);
        Renderer::Get().Reset();
        SortingLayers::Reset();
        WallClock::Reset();
        PlayerPrefs::Reload();
        DeviceId::Override(std::nullopt);
        DataFolder::SetRoot(_previousRoot);
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    /// Starts the persistent services, then the game scene. With `firstLaunchDone`, the first-play flag is
    /// already set, so the home screen stays up instead of a game starting at once.
    /// Board tests run without advertisements: the simulated mediation SDK never starts (an app-open
    /// advertisement would otherwise cover the game at start). A test about advertisements sets
    /// `withAdvertisements` before it launches.
    void Launch(bool firstLaunchDone = true) {
        if (!withAdvertisements) MediationSdk::SetInitScript({MediationInitScript::Outcome::Never});
        GameObject::Create("DateTimeManager")->AddComponent<QuorrinUlts::DateTimeScripts::DateTimeManager>();
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        if (firstLaunchDone) data->SetFirstPlay(true);
        scene = BuildGameScene();
        board = scene.board.get();
        Engine::Frame();  // the start list opens the home screen
        Engine::Frame();
    }
    /// Ends this run (focus lost, then the engine goes) and launches again on the same data folder.
    void Relaunch(bool firstLaunchDone = true) {
        Application::SendToBackground();
        Engine::Shutdown();
        Engine::Init({});
        SortingLayers::Reset();
        Renderer::Get().Reset();
        PlayerPrefs::Reload();
        GameData::allDataLoaded = false;
        Launch(firstLaunchDone);
    }

    /// Starts a game from the code (the HUD pushed, a new board).
    void StartGame(bool isNew = true) {
        CanvasManager::Instance()->Pop(eUIName::HomeMenuBase);
        CanvasManager::Instance()->Push(eUIName::GameplayMenuBase);
        GameManager::Instance()->PlayGame(isNew);
        Engine::Frame();
    }

    /// Runs the frames of `seconds` of game time.
    void RunSeconds(float seconds) {
        int frames = int(std::ceil(seconds * 60.0f - 1e-3f));
        for (int i = 0; i < frames; ++i) Engine::Frame();
    }

    /// The screen point of a world point.
    static Vector2 Screen(Vector2 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    /// A press at a world point, held for a frame, then released there.
    void TapWorld(Vector2 world) {
        Vector2 p = Screen(world);
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Input::FeedPointer(Input::PointerEvent::Down, p);
        Engine::Frame();
        Input::FeedPointer(Input::PointerEvent::Up, p);
        Engine::Frame();
    }
    /// Drops the holder fruit above world x: waits until it may drop, then presses and releases there.
    void DropAt(float x) {
        RunUntil([&] { return board->CanDropFruit(); }, 120);
        TapWorld({x, 11.0f});
    }

    /// A fruit of `id` lying in the box at a local point of the board parent.
    FruitController* Place(int id, Vector2 at) {
        FruitController* fruit = board->GetFruitSavePooling(id);
        EXPECT_NE(fruit, nullptr);
        if (!fruit) return nullptr;
        fruit->transform()->SetLocalPosition({at.x, at.y, 0});
        fruit->transform()->SetLocalScale({1, 1, 1});
        fruit->FruitFalling();
        return fruit;
    }
    /// The live fruits in the box.
    std::vector<FruitController*> Fruits() const {
        std::vector<FruitController*> out;
        for (auto& f : board->fruitControllers)
            if (f) out.push_back(f.get());
        return out;
    }
    /// How many fruits of `id` lie in the box.
    int CountOf(int id) const {
        int n = 0;
        for (FruitController* f : Fruits()) n += f->IdFruit() == id;
        return n;
    }
    int Score() const { return GameplayMenu::Existing() ? GameplayMenu::Existing()->Score() : -1; }

    GameData* data = nullptr;
    GameSceneParts scene;
    bool withAdvertisements = false;
    GameplayManager* board = nullptr;
    fs::path _folder, _previousRoot;
};

}  // namespace GameplayTesting
