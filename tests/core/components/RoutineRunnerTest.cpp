// The routine runner: a persistent singleton host for routines that outlive their starter.
#include "core/components/RoutineRunner.h"
#include "core/utils/RoutineUtils.h"
#include "tests/support/EngineTest.h"

namespace {
class RoutineRunnerTest : public EngineTest {};
}  // namespace

TEST_F(RoutineRunnerTest, FirstAccessBuildsAPersistentRunnerWhoseWorkSurvivesSceneLoadsAndItsStarter) {
    SceneManager::RegisterScene("Home", [] { GameObject::Create("starter"); });
    SceneManager::RegisterScene("Game", [] {});
    SceneManager::LoadSceneNow("Home");
    GameObject* starter = GameObject::Find("starter");
    ASSERT_NE(starter, nullptr);

    // No runner is in the scene yet, so this first access builds one and logs the error checked
    // next. That check compares the whole list of error lines, so any change to the wording, or
    // any second error, fails it.
    RoutineRunner* runner = RoutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"RoutineRunneris nothing"}));
    EXPECT_EQ(runner->gameObject()->name(), "RoutineRunner");
    EXPECT_TRUE(runner->gameObject()->IsPersistent());

    int runs = 0;
    // Half a second is 30 frames at the engine's 60 a second, the number run below. The starter is
    // switched off and its scene replaced before the call is due, so it can only run because the
    // runner hosts it.
    RoutineUtils::DelayedCall(runner, 0.5f, [&] { ++runs; });
    starter->SetActive(false);
    SceneManager::LoadSceneNow("Game");
    EXPECT_EQ(GameObject::Find("starter"), nullptr);
    Engine::Frames(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(RoutineRunner::Instance(), runner);
}

TEST_F(RoutineRunnerTest, APlacedRunnerIsAdoptedAndMadePersistentAndALaterCopyIsRemoved) {
    // The builder runs on each load of "Level", so the second load creates another component
    // beside the persistent one.
    SceneManager::RegisterScene("Level", [] { GameObject::Create("placed")->AddComponent<RoutineRunner>(); });
    SceneManager::LoadSceneNow("Level");
    RoutineRunner* runner = RoutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), "placed");
    EXPECT_TRUE(runner->gameObject()->IsPersistent());

    SceneManager::LoadSceneNow("Level");  // the new scene brings a second copy
    Engine::Frame();
    EXPECT_EQ(RoutineRunner::Instance(), runner);
    EXPECT_EQ(FindObjectsOfType<RoutineRunner>().size(), 1u);
    // Adopting a placed runner logs nothing, unlike the first access in the test above that had to
    // build one.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
