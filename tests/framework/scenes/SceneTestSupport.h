// Shared by the scene loader's and the curtain's tests: a recording services hook, a fixture with the game
// data, the loader, the curtain and a few registered scenes, and frame helpers on the fixed clock.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/scenes/LoadingTransitionFX.h"
#include "framework/scenes/SceneHooks.h"
#include "framework/scenes/SceneLoadManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "tests/framework/data/GameDataFixture.h"

namespace scenetest {

using namespace LoomkitSample::GameDataScripts::Scripts;
using Loomkit::TransitionFX::Scripts::LoadingTransitionFX;
using LoomkitSample::Scripts::LoadScene::SceneHooks;
using LoomkitSample::Scripts::LoadScene::SceneLoadManager;
using LoomkitSample::Scripts::LoadScene::SceneServicesHook;

/// What the loader and the curtain asked of the services hub; the dp conversions of a 360 x 640 dp screen.
struct RecordingServices : SceneServicesHook {
    bool firstOpen = false;
    int banners = 0;
    std::vector<float> mrecShows;
    int mrecHides = 0;
    bool IsFirstOpenTime() const override { return firstOpen; }
    void ShowHomeBanner() override { ++banners; }
    void ShowMrec(float viewportYBottom) override { mrecShows.push_back(viewportYBottom); }
    void HideMrec() override { ++mrecHides; }
    float GetViewport01X(float dp) const override { return dp / 360.0f; }
    float GetViewport01Y(float dp) const override { return dp / 640.0f; }
};

class SceneFixture : public gdtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        services = std::make_shared<RecordingServices>();
        SceneHooks::SetServices(services);
        SceneManager::SetAsyncLoadFrames(3);
        for (const char* name : {"SPL", "GamePlay", "Home", "Level_1", "Level_12", "Extra"}) {
            std::string n = name;
            SceneManager::RegisterScene(n, [this, n] {
                ++builds[n];
                GameObject::Create(n + "Root");
            });
        }
        SceneManager::LoadSceneNow("SPL");
    }
    void TearDown() override {
        Loomkit::Assistants::DesignPattern::EventDispatcher::ClearAllListener();
        SceneHooks::Reset();
        GameDataTest::TearDown();
    }

    /// The loader on its own object (persistent by its own doing).
    SceneLoadManager* MakeLoader() {
        return GameObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();
    }
    /// Runs whole frames for `seconds` of real time (1/60 s each), the wall clock moving along.
    void Pass(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            WallClock::Advance(TimeSpan::FromSeconds(1.0 / 60));
            Engine::Frame();
        }
    }
    /// Whether a live object of that name exists.
    static bool Alive(const std::string& name) {
        for (auto& o : World::Get().objects)
            if (o && !o->IsPendingDestroy() && o->name() == name) return true;
        return false;
    }

    std::shared_ptr<RecordingServices> services;
    std::map<std::string, int> builds;
};

}  // namespace scenetest
