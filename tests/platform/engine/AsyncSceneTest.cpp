// Asynchronous scene loads and unloads: progress over the load frames, the hold at 0.9, scene membership of
// objects, additive scenes unloading alone, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "tests/support/EngineTest.h"

/// Scenes print as their name and handle.
void PrintTo(const Scene& scene, std::ostream* os) {
    *os << "'" << scene.name << "' #" << scene.handle;
}

namespace {

class AsyncSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Main", "Extra", "Other"}) {
            std::string n = name;
            SceneManager::RegisterScene(n, [this, n] {
                ++builds[n];
                GameObject::Create(n + "Root");
                GameObject* parent = GameObject::Create(n + "Parent");
                GameObject::Create(n + "Child", parent->transform());
            });
        }
        SceneManager::LoadSceneNow("Main");
    }
    /// Whether a live object of that name exists (active or not, not waiting for its destroy).
    static bool Alive(const std::string& name) {
        for (auto& o : World::Get().objects)
            if (o && !o->IsPendingDestroy() && o->name() == name) return true;
        return false;
    }
    std::map<std::string, int> builds;
};

struct ProgressCase {
    const char* name;
    int loadFrames;
};
std::ostream& operator<<(std::ostream& os, const ProgressCase& c) {
    return os << c.name;
}

class AsyncSceneProgress : public AsyncSceneTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(AsyncSceneProgress, RisesEachFrameToNineTenthsThenBuildsTheSceneWhenAllowed) {
    const int frames = GetParam().loadFrames;
    SceneManager::SetAsyncLoadFrames(frames);
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(op->allowSceneActivation());
    for (int k = 1; k < frames; ++k) {
        Engine::Frame();
        EXPECT_NEAR(op->progress(), 0.9f * float(k) / float(frames), 1e-5) << "after frame " << k;
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(builds["Extra"], 0) << "built early, after frame " << k;
    }
    op->SetAllowSceneActivation(false);
    Engine::Frame();
    EXPECT_GE(op->progress(), 0.9f) << "the hold is exactly 0.9, so a test against 0.9 passes";
    op->SetAllowSceneActivation(true);
    Engine::Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(builds["Extra"], 1);
    EXPECT_TRUE(SceneManager::GetSceneByName("Extra").isLoaded());
}

INSTANTIATE_TEST_SUITE_P(LoadFrames, AsyncSceneProgress,
                         ::testing::Values(ProgressCase{"OneFrame", 1}, ProgressCase{"ThreeFrames", 3},
                                           ProgressCase{"TenFrames", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncSceneTest, HoldsAtNineTenthsWhileActivationIsForbiddenAndBuildsOnceAllowed) {
    SceneManager::SetAsyncLoadFrames(2);
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    Engine::Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(builds["Extra"], 0);
    EXPECT_FALSE(SceneManager::GetSceneByName("Extra").IsValid());
    op->SetAllowSceneActivation(true);
    Engine::Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(builds["Extra"], 1);
}

TEST_F(AsyncSceneTest, AnUnregisteredNameGivesNoOperation) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Single), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"), 2);
    Engine::Frames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    EXPECT_TRUE(Alive("MainRoot"));
}

TEST_F(AsyncSceneTest, AnAdditiveSceneOpensBesideTheActiveOneAndUnloadsAlone) {
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 20));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
    Scene extra = SceneManager::GetSceneByName("Extra");
    EXPECT_EQ(GameObject::Find("ExtraChild")->scene(), extra);
    EXPECT_EQ(GameObject::Find("MainChild")->scene(), SceneManager::GetSceneByName("Main"));
    EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
    // Made after the build, outside it: the active scene's.
    EXPECT_EQ(GameObject::Create("Late")->scene().name, "Main");

    auto unload = SceneManager::UnloadSceneAsync("Extra");
    ASSERT_TRUE(unload);
    EXPECT_TRUE(Alive("ExtraRoot"));  // at the end of the frame, not inside the call
    Engine::Frame();
    EXPECT_TRUE(unload->isDone());
    for (const char* gone : {"ExtraRoot", "ExtraParent", "ExtraChild"})
        EXPECT_FALSE(Alive(gone)) << gone;
    for (const char* kept : {"MainRoot", "MainParent", "MainChild", "Keeper", "Late"})
        EXPECT_TRUE(Alive(kept)) << kept;
    EXPECT_FALSE(extra.isLoaded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Extra").IsValid());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(AsyncSceneTest, ASingleLoadReplacesEveryOpenSceneButKeepsPersistentObjects) {
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    auto extra = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return extra->isDone(); }, 20));
    Scene oldMain = SceneManager::GetSceneByName("Main");
    auto other = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return other->isDone(); }, 20));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Other");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(oldMain.isLoaded());
    EXPECT_FALSE(Alive("MainRoot"));
    EXPECT_FALSE(Alive("ExtraRoot"));
    EXPECT_TRUE(Alive("OtherChild"));
    EXPECT_TRUE(Alive("Keeper"));
    EXPECT_EQ(GameObject::Find("OtherRoot")->scene(), SceneManager::GetActiveScene());
}

TEST_F(AsyncSceneTest, ReloadingTheActiveSceneGivesItANewHandle) {
    Scene before = SceneManager::GetActiveScene();
    auto op = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Single);
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 20));
    Scene after = SceneManager::GetActiveScene();
    EXPECT_EQ(after.name, "Main");
    EXPECT_NE(after, before);
    EXPECT_FALSE(before.isLoaded());
    EXPECT_EQ(builds["Main"], 2);
}

TEST_F(AsyncSceneTest, WaitingLoadsBuildInTheOrderTheyWereAskedFor) {
    SceneManager::SetAsyncLoadFrames(1);
    auto held = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    auto next = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    Engine::Frames(5);
    EXPECT_FALSE(next->isDone()) << "a later load waits for the held one";
    EXPECT_FLOAT_EQ(next->progress(), 0.9f);
    held->SetAllowSceneActivation(true);
    Engine::Frame();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(SceneManager::GetSceneAt(1).name, "Extra");
    EXPECT_EQ(SceneManager::GetSceneAt(2).name, "Other");
}

struct RefusedUnload {
    const char* name;
    const char* scene;
    const char* line;
};
std::ostream& operator<<(std::ostream& os, const RefusedUnload& c) {
    return os << c.name;
}

class AsyncSceneRefusedUnload : public AsyncSceneTest, public ::testing::WithParamInterface<RefusedUnload> {};

TEST_P(AsyncSceneRefusedUnload, LogsAndGivesNoOperation) {
    const RefusedUnload& c = GetParam();
    EXPECT_EQ(SceneManager::UnloadSceneAsync(c.scene), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, c.line), 1);
    Engine::Frames(3);
    EXPECT_TRUE(Alive("MainRoot"));
    EXPECT_TRUE(SceneManager::GetSceneByName("Main").isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsyncSceneRefusedUnload,
    ::testing::Values(RefusedUnload{"NotLoaded", "Extra",
                                    "Scene 'Extra' cannot be unloaded because it is not loaded."},
                      RefusedUnload{"Unregistered", "Nowhere", "because it is not loaded"},
                      RefusedUnload{"TheOnlyScene", "Main",
                                    "Scene 'Main' cannot be unloaded because it is the only loaded scene."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncSceneTest, ScenesAreNeverDirtyAndTheInvalidSceneIsNotLoaded) {
    EXPECT_FALSE(SceneManager::GetActiveScene().isDirty());
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
    Scene none = SceneManager::GetSceneByName("Extra");
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.isLoaded());
    EXPECT_FALSE(SceneManager::GetSceneAt(7).IsValid());
    EXPECT_TRUE(SceneManager::PersistentScene().isLoaded());
}

TEST_F(AsyncSceneTest, AnObjectMovedUnderAnotherSceneFollowsItsNewRoot) {
    auto op = SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 20));
    GameObject* moved = GameObject::Find("MainRoot");
    moved->transform()->SetParent(GameObject::Find("ExtraParent")->transform(), false);
    EXPECT_EQ(moved->scene().name, "Extra");
    SceneManager::UnloadSceneAsync("Extra");
    Engine::Frame();
    EXPECT_FALSE(Alive("MainRoot"));
    EXPECT_TRUE(Alive("MainParent"));
}

}  // namespace
