// The scene loader over the engine's asynchronous loads: holding a scene back, the end delay in real time,
// the curtain's loads, exact request names, failed loads, additive scenes, unloading and the start-up load.
#include <gtest/gtest.h>

#include "tests/framework/scenes/SceneTestSupport.h"

namespace scenetest {
namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::Scripts::Enum::EventID;

// Counts the ResetTime events posted during one test. It sits at namespace scope because the
// listener is a plain function, which can't carry state of its own.
int resetTimePosts = 0;
void CountResetTime(Component*, const EventArgs&) {
    ++resetTimePosts;
}

// Adds the launched game data and a loader to the scene fixture, whose own SetUp has by then
// registered the scenes and opened "SPL". Both pointers are plain references to engine objects:
// the fixture never deletes them.
class SceneLoadManagerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        data = Launch();
        loader = MakeLoader();
        // The counter outlives a single test, so it is zeroed before the listener goes in. The
        // listener itself is removed by ClearAllListener in the base TearDown.
        resetTimePosts = 0;
        EventDispatcher::RegisterListener(EventID::ResetTime, Listener(&CountResetTime));
    }
    GameData* data = nullptr;
    SceneLoadManager* loader = nullptr;
};

TEST_F(SceneLoadManagerTest, AHeldLoadStopsAtNineTenthsUntilItsSceneIsAllowed) {
    data->SetCoin(120);
    // The fake counter is set apart from the balance of 120 so that the copy can be seen: it must
    // still read 7 while the load is held and 120 once the scene is allowed.
    data->CoinFake = 7;
    loader->LoadSceneGamePlay(false);
    // Two seconds are 120 frames, against the 3 the fixture sets for an asynchronous load. A
    // progress of 0.9 after that is a standstill, not a value caught in passing.
    Pass(2);
    auto info = loader->GetSceneInfo("GamePlay");
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->loadingOperation);
    EXPECT_FLOAT_EQ(info->loadingOperation->progress(), 0.9f);
    EXPECT_EQ(builds["GamePlay"], 0);
    EXPECT_EQ(resetTimePosts, 0);
    EXPECT_EQ(data->CoinFake, 7);

    loader->SetActiveScene("GamePlay");
    EXPECT_EQ(data->CoinFake, 120);  // display counters follow the balances before the scene shows
    // Checked before another frame runs, so the post has to happen inside SetActiveScene, and
    // exactly once.
    EXPECT_EQ(resetTimePosts, 1);
    Pass(0.1);
    EXPECT_EQ(builds["GamePlay"], 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
    // A finished load takes its request off the list; a null result here means done, not failed.
    EXPECT_EQ(loader->GetSceneInfo("GamePlay"), nullptr);
    EXPECT_TRUE(log.Contains("Scene GamePlay is loading..."));
}

TEST_F(SceneLoadManagerTest, TheEndDelayIsRealTimeAndRunsWhileTheGameIsStopped) {
    // With a scale of 0, scaled time stands still, so a delay counted in it would never run out
    // and the wait below would fail.
    Time::SetTimeScale(0);
    bool ended = false;
    loader->LoadSceneWithName("Extra", true, LoadSceneMode::Additive, false, 0.5f);
    auto info = loader->GetSceneInfo("Extra");
    // The request already holds an end callback, so the new one captures it and runs it first.
    // Assigning a bare lambda would drop the earlier one.
    info->callbackEndLoadScene = [&ended, previous = info->callbackEndLoadScene] {
        previous();
        ended = true;
    };
    ASSERT_TRUE(RunUntil([&] { return builds["Extra"] == 1; }, 20));
    const float shown = Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return ended; }, 120));
    // The tolerance is one and a half frames, 0.025 s, because the end can be noticed only on a
    // frame boundary: 0.475 s to 0.525 s passes.
    EXPECT_NEAR(Time::realtimeSinceStartup() - shown, 0.5f, 1.5f / 60);
    EXPECT_EQ(loader->GetSceneInfo("Extra"), nullptr);
}

TEST_F(SceneLoadManagerTest, TwoCurtainLoadsOfOneNameStartOneLoadAndTheCurtainGoesWhenItEnds) {
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true);
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true);
    EXPECT_TRUE(curtain->IsShowing());
    EXPECT_EQ(builds["GamePlay"], 0) << "nothing loads before the curtain is shown";
    // Waits for "more than 0" and leaves the exact count to the check below, so a double build
    // shows up as a wrong count and not as a wait that fails.
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] > 0; }, 60));
    EXPECT_TRUE(curtain->IsShowing()) << "the curtain covers the swap";
    ASSERT_TRUE(RunUntil([&] { return !curtain->IsShowing(); }, 60));
    // Gives a second load 180 more frames to appear before the build and the log line are counted.
    Pass(3);
    EXPECT_EQ(builds["GamePlay"], 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Scene GamePlay is loading..."), 1);
    EXPECT_EQ(loader->GetSceneInfo("GamePlay"), nullptr);
    EXPECT_TRUE(LoadingTransitionFX::Existing()) << "the curtain survives the swap";
}

struct UnknownCase {
    const char* name;
    bool useCurtain;
    LoadSceneMode mode;
};
// Lets the test framework print a case by its name in place of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const UnknownCase& c) {
    return os << c.name;
}

class SceneLoadManagerUnknown : public SceneLoadManagerTest,
                                public ::testing::WithParamInterface<UnknownCase> {};

// Runs a failing load twice and then a real one with the same mode and curtain setting, so that
// anything left over from the failure would get in the way of the next call.
TEST_P(SceneLoadManagerUnknown, FailsWithALineDropsItsRequestAndLeavesLaterLoadsWorking) {
    const UnknownCase& c = GetParam();
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    loader->LoadSceneWithName("Level_404", true, c.mode, c.useCurtain);
    Pass(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene Level_404 is Null"), 1);
    EXPECT_EQ(loader->GetSceneInfo("Level_404"), nullptr);
    EXPECT_FALSE(curtain->IsShowing()) << "a failed load must not leave the curtain up";
    // Holds for the Single mode too: the open scene is not given up for one that can't be loaded.
    EXPECT_EQ(SceneManager::activeSceneName(), "SPL");
    EXPECT_TRUE(Alive("SPLRoot"));
    // HaveScene still answers true for a name whose load has just failed and whose request is
    // gone, so its answer is no proof that the scene can be loaded.
    EXPECT_TRUE(loader->HaveScene("Level_404"));

    // The same name again fails again (no stale request swallows it), and a real scene still loads.
    loader->LoadSceneWithName("Level_404", true, c.mode, c.useCurtain);
    Pass(3);
    // The log is not cleared in between, so the count is the running total: one line from the
    // first try and one from the second.
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene Level_404 is Null"), 2);
    loader->LoadSceneWithName("GamePlay", true, c.mode, c.useCurtain);
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 1; }, 60));
    // In the cases without a curtain this holds at once, since nothing ever showed it.
    ASSERT_TRUE(RunUntil([&] { return !curtain->IsShowing(); }, 200));
}

// The last argument turns the case name into part of the test's name, so names must be unique
// within the suite and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoadManagerUnknown,
                         ::testing::Values(UnknownCase{"Plain", false, LoadSceneMode::Single},
                                           UnknownCase{"PlainAdditive", false, LoadSceneMode::Additive},
                                           UnknownCase{"BehindTheCurtain", true, LoadSceneMode::Single}),
                         [](const auto& info) { return std::string(info.param.name); });

// No curtain is created here, unlike in the other curtain tests. The call must end with a warning
// and leave no request behind.
TEST_F(SceneLoadManagerTest, ACurtainLoadWithoutACurtainWarnsAndLoadsNothing) {
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true);
    Pass(1);
    EXPECT_EQ(builds["GamePlay"], 0);
    EXPECT_TRUE(loader->listSceneInfo.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "no loading curtain exists"), 1);
}

TEST_F(SceneLoadManagerTest, AllowingACurtainLoadKeepsTheCurtainsRemoval) {
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    loader->LoadSceneGamePlay(true, LoadSceneMode::Single, true);
    // A curtain load starts nothing at the moment of the call, so frames are run until its request
    // exists; there is nothing to allow before that.
    ASSERT_TRUE(RunUntil([&] { return loader->GetSceneInfo("GamePlay") != nullptr; }, 30));
    loader->SetActiveScene("GamePlay");
    // Allows the scene a second time through the other method, as neither way may lose the step
    // that takes the curtain down.
    loader->SetConditionActiveScene("GamePlay", true);
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 1; }, 60));
    EXPECT_TRUE(RunUntil([&] { return !curtain->IsShowing(); }, 60)) << "the curtain stayed up";
}

TEST_F(SceneLoadManagerTest, ACurtainLoadOfAHeldRequestThatNeverLoadedStartsItsLoad) {
    LoadingTransitionFX* curtain = LoadingTransitionFX::Create();
    loader->SetConditionActiveScene("Home", false);  // a request, no load
    // The held request must not be mistaken for a load already under way, which would make this
    // call a repeat that starts nothing and leaves the curtain up.
    loader->LoadSceneHome(true, LoadSceneMode::Single, true);
    ASSERT_TRUE(RunUntil([&] { return builds["Home"] == 1; }, 60));
    EXPECT_TRUE(RunUntil([&] { return !curtain->IsShowing(); }, 60));
    EXPECT_EQ(log.Count(LogLevel::Info, "Scene Home is loading..."), 1);
}

TEST_F(SceneLoadManagerTest, RequestsAreFoundByTheirExactName) {
    // Level 12 is requested first on purpose: a search by prefix or substring for "Level_1" would
    // then hit "Level_12" before the right entry.
    loader->LoadSceneLevel(12, false, LoadSceneMode::Additive);
    loader->LoadSceneLevel(1, false, LoadSceneMode::Additive);
    ASSERT_EQ(loader->listSceneInfo.size(), 2u);
    ASSERT_TRUE(loader->GetSceneInfo("Level_1"));
    EXPECT_EQ(loader->GetSceneInfo("Level_1")->sceneName, "Level_1");
    EXPECT_EQ(loader->GetSceneInfo("Level_"), nullptr);
    EXPECT_EQ(loader->GetSceneInfo("Level_12")->sceneName, "Level_12");

    loader->SetActiveScene("Level_1");
    EXPECT_TRUE(loader->GetSceneInfo("Level_1")->conditionActiveScene);
    EXPECT_FALSE(loader->GetSceneInfo("Level_12")->conditionActiveScene) << "level 12 taken for level 1";
    Pass(1);
    // Builds finish in request order: level 1 waits behind the held level 12.
    EXPECT_EQ(builds["Level_1"], 0);
    loader->SetActiveScene("Level_12");
    Pass(1);
    EXPECT_EQ(builds["Level_12"], 1);
    EXPECT_EQ(builds["Level_1"], 1);
    // Index 0 is still "SPL", because additive loads leave the open scene in place. The two levels
    // follow in request order, not in the order they were allowed.
    EXPECT_EQ(SceneManager::GetSceneAt(1).name, "Level_12");
    EXPECT_EQ(SceneManager::GetSceneAt(2).name, "Level_1");
    Pass(0.1);
    EXPECT_TRUE(loader->listSceneInfo.empty());

    loader->SetConditionActiveScene("Level_12", false);
    loader->SetConditionActiveScene("Level_1", false);
    // Removal needs the exact name as well: "Level_12" stands first in the list again and has to
    // stay.
    loader->RemoveSceneInfo("Level_1");
    ASSERT_EQ(loader->listSceneInfo.size(), 1u);
    EXPECT_EQ(loader->listSceneInfo[0]->sceneName, "Level_12");
}

TEST_F(SceneLoadManagerTest, StartingALoadWithoutARequestLogsAndStartsNothing) {
    // Calls the lower step directly. It relies on a request made beforehand and doesn't create one
    // itself.
    loader->LoadAsyncScene("GamePlay", LoadSceneMode::Single, 0);
    Pass(1);
    EXPECT_EQ(builds["GamePlay"], 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "scene GamePlay has no load request"), 1);
}

TEST_F(SceneLoadManagerTest, AnAdditiveSceneLoadsBesideTheGameAndUnloadsAlone) {
    loader->LoadSceneGamePlay();
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 1; }, 30));
    loader->LoadSceneWithName("Extra", true, LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return builds["Extra"] == 1; }, 30));
    EXPECT_TRUE(Alive("GamePlayRoot"));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");

    bool unloaded = false;
    loader->UnloadSceneWithName("Extra", [&unloaded] { unloaded = true; });
    ASSERT_TRUE(RunUntil([&] { return unloaded; }, 10));
    EXPECT_FALSE(Alive("ExtraRoot"));
    EXPECT_TRUE(Alive("GamePlayRoot"));
    EXPECT_TRUE(Alive("GameData"));
    EXPECT_EQ(log.Count(LogLevel::Info, "Scene Extra is unloaded!!!"), 1);
}

// One unload that must be refused: the scene asked for and the error line expected for it.
struct UnloadRefusal {
    const char* name;
    const char* scene;
    const char* line;
};
std::ostream& operator<<(std::ostream& os, const UnloadRefusal& c) {
    return os << c.name;
}

class SceneLoadManagerUnload : public SceneLoadManagerTest,
                               public ::testing::WithParamInterface<UnloadRefusal> {};

TEST_P(SceneLoadManagerUnload, ARefusedUnloadLogsAndKeepsEverything) {
    const UnloadRefusal& c = GetParam();
    bool called = false;
    loader->UnloadSceneWithName(c.scene, [&called] { called = true; });
    Pass(0.2);
    // The callback reports a completed unload, so a refusal must not call it; the log line is the
    // sole sign of the failure.
    EXPECT_FALSE(called);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
    EXPECT_TRUE(Alive("SPLRoot"));
}

// "Home" is registered but not open and "Nowhere" was never registered, yet both give the same
// message. The last open scene is refused with a different one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadManagerUnload,
    ::testing::Values(UnloadRefusal{"NotLoaded", "Home", "Scene Home does not exist or has been activated"},
                      UnloadRefusal{"Unregistered", "Nowhere",
                                    "Scene Nowhere does not exist or has been activated"},
                      UnloadRefusal{"TheOnlyOpenScene", "SPL", "Scene SPL is Null"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    bool firstOpen;
    LoadingPlacement placement;
    int banners;
};
std::ostream& operator<<(std::ostream& os, const StartCase& c) {
    return os << c.name;
}

class SceneLoadManagerStart : public SceneLoadManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SceneLoadManagerStart, TimesTheLoadingAsksForTheBannerAndLoadsTheGame) {
    const StartCase& c = GetParam();
    services->firstOpen = c.firstOpen;
    // Starts from a value that neither case expects, so the check after the call can't pass on a
    // leftover.
    data->DataScene.LoadingPlacement = LoadingPlacement::app_open;
    loader->LoadSceneStart();
    // No frame has run yet: the placement and the banner are settled within LoadSceneStart, ahead
    // of the scene swap.
    EXPECT_EQ(data->DataScene.LoadingPlacement, c.placement);
    EXPECT_EQ(services->banners, c.banners);
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 1; }, 30));
    EXPECT_EQ(SceneManager::activeSceneName(), "GamePlay");
    EXPECT_FALSE(Alive("SPLRoot"));
    // The swap destroys the splash's objects, but the loader's object must outlive it to finish
    // the work.
    EXPECT_TRUE(Alive("SceneLoadManager"));
}

INSTANTIATE_TEST_SUITE_P(Launches, SceneLoadManagerStart,
                         ::testing::Values(StartCase{"FirstLaunch", true, LoadingPlacement::level, 0},
                                           StartCase{"LaterLaunch", false, LoadingPlacement::home, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// One launch state and the single held request that it should let through.
struct ActivationCase {
    const char* name;
    bool firstOpen;
    int currentLevel;
    const char* allowed;
};
std::ostream& operator<<(std::ostream& os, const ActivationCase& c) {
    return os << c.name;
}

class SceneLoadManagerStartActivation : public SceneLoadManagerTest,
                                        public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(SceneLoadManagerStartActivation, AllowsTheLevelOnTheFirstLaunchElseHome) {
    const ActivationCase& c = GetParam();
    services->firstOpen = c.firstOpen;
    data->SetCurrentLevel(c.currentLevel);
    // Holds three requests at once, so that allowing a wrong or an additional one is noticed. With
    // level 12 on a first launch, "Level_12" turns true while "Home" and "Level_1" stay false.
    for (const char* held : {"Home", "Level_1", "Level_12"})
        loader->SetConditionActiveScene(held, false);
    loader->ActiveSceneStart();
    for (const auto& info : loader->listSceneInfo)
        EXPECT_EQ(info->conditionActiveScene, info->sceneName == c.allowed) << info->sceneName;
    EXPECT_EQ(loader->listSceneInfo.size(), 3u) << "only an existing request is allowed";
}

// The later launch also has level 12 and a held "Level_12", which shows that the level is ignored
// there and "Home" is chosen.
INSTANTIATE_TEST_SUITE_P(Launches, SceneLoadManagerStartActivation,
                         ::testing::Values(ActivationCase{"FirstLaunchLevel12", true, 12, "Level_12"},
                                           ActivationCase{"FirstLaunchLevel1", true, 1, "Level_1"},
                                           ActivationCase{"LaterLaunch", false, 12, "Home"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadManagerTest, ALoaderMadeInsideAScenesBuildKeepsItsLoadThroughTheSwap) {
    Object::Destroy(loader->gameObject());
    // Destroy only marks the object, so the flush is needed to be rid of the fixture's loader
    // before the scene builds another. From here on the loader member must not be used.
    Engine::FlushDestroys();
    // Registers "SPL" again with a builder that also makes a loader, which puts that loader among
    // the objects of a scene about to be replaced.
    SceneManager::RegisterScene("SPL", [this] {
        ++builds["SPL"];
        GameObject::Create("SPLRoot");
        GameObject::Create("Loader")->AddComponent<SceneLoadManager>();
    });
    SceneManager::LoadSceneNow("SPL");
    SceneLoadManager* inScene = SceneLoadManager::Instance();
    bool ended = false;
    inScene->LoadSceneGamePlay();
    inScene->GetSceneInfo("GamePlay")->callbackEndLoadScene = [&ended] { ended = true; };
    ASSERT_TRUE(RunUntil([&] { return ended; }, 30)) << "the load routine died with the splash";
    // The same object, not a replacement created on demand, must have carried the load to its end.
    EXPECT_EQ(SceneLoadManager::Existing(), inScene);
    EXPECT_FALSE(Alive("SPLRoot"));
}

TEST_F(SceneLoadManagerTest, ReloadingTheCurrentSceneBuildsItAgain) {
    loader->LoadSceneGamePlay();
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 1; }, 30));
    // Six frames let the first request finish and leave the list before the same name is asked for
    // again.
    Pass(0.1);
    loader->LoadCurrentScene();
    ASSERT_TRUE(RunUntil([&] { return builds["GamePlay"] == 2; }, 30));
    // The rebuilt scene takes the place of the old one and is not added beside it.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace scenetest
