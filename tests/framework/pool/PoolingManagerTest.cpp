// Taking and returning pooled objects: prewarm, first-returned-first-taken reuse, placement, generations,
// objects switched off through an ancestor (still in use), idle objects out of sight, objects switched on
// by other code, timed returns, and the manager's life across a scene load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/RoutineUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/framework/pool/PoolFixture.h"

namespace pooltest {
namespace {

using PoolingManagerTest = PoolTest;

TEST_F(PoolingManagerTest, PrewarmMakesTheAmountOfEachVariantIdleUnderTheKeysHolder) {
    PoolAsset asset;
    asset.poolAsset = {
        {ePoolKey::Fruit1, {"Pool/FruitA", "Pool/FruitB"}, 10},
        {ePoolKey::Fruit1, {"Pool/Coin"}, 3},  // a later row of the same key is ignored, amount too
        {ePoolKey::Coin, {"Pool/Coin"}, 2},
    };
    PoolingManager* pool = MakeManager(asset, Vector3{5, 5, 0});

    Transform* holder = pool->Holder(ePoolKey::Fruit1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Fruit1Parent");
    EXPECT_EQ(holder->parent(), pool->transform());
    EXPECT_EQ(holder->position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(pool->VariantCount(ePoolKey::Fruit1), 2);
    EXPECT_EQ(pool->Objects(ePoolKey::Fruit1).size(), 20u);
    EXPECT_EQ(holder->childCount(), 20);
    for (int variant = 0; variant < 2; ++variant) {
        std::vector<BasePooling*> idle = pool->IdleQueue(ePoolKey::Fruit1, variant);
        ASSERT_EQ(idle.size(), 10u);
        for (BasePooling* item : idle) {
            EXPECT_EQ(AsTest(item)->label, variant == 0 ? "A" : "B");
            EXPECT_TRUE(item->IsInPool());
            EXPECT_FALSE(item->gameObject()->activeSelf());
            EXPECT_EQ(item->transform()->parent(), holder);
            EXPECT_EQ(item->index, variant);
            EXPECT_EQ(item->poolName, ePoolKey::Fruit1);
            EXPECT_EQ(item->poolNameString, "Fruit1");
        }
    }
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0).size(), 2u);
    EXPECT_EQ(pool->Holder(ePoolKey::Coin)->name(), "CoinParent");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingManagerTest, ObjectsComeBackOutFirstReturnedFirstTaken) {
    PoolingManager* pool = MakeManager();
    // Alone in its queue, a returned object is the next one taken.
    BasePooling* a = pool->GetObject(ePoolKey::Coin);
    ASSERT_NE(a, nullptr);
    a->Disable();
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), a);

    BasePooling* b = pool->GetObject(ePoolKey::Coin);
    BasePooling* c = pool->GetObject(ePoolKey::Coin);
    ASSERT_TRUE(b && c && b != a && c != a && c != b);
    b->Disable();
    a->Disable();
    c->Disable();
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0), (std::vector<BasePooling*>{b, a, c}));
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), b);
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), a);
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), c);
    BasePooling* fresh = pool->GetObject(ePoolKey::Coin);  // the queue is empty: the pool grows
    EXPECT_TRUE(fresh && fresh != a && fresh != b && fresh != c);
    EXPECT_EQ(pool->Objects(ePoolKey::Coin).size(), 4u);
    EXPECT_EQ(AsTest(a)->inits, 3);  // Init runs at every retrieval, with no arguments
    EXPECT_EQ(AsTest(a)->lastArgCount, 0u);
}

TEST_F(PoolingManagerTest, TakenObjectsAreSwitchedOnAndPlacedAsAsked) {
    struct Case {
        const char* what;
        Vector3 scale;
        Quaternion rotation;
        Vector3 expectedScale;
        float expectedZ;
    };
    const Quaternion zero(0, 0, 0, 0);
    const std::vector<Case> cases{
        {"zero scale and identity: scale 1 and the template's rotation",
         {},
         Quaternion::identity(),
         {1, 1, 1},
         30},
        {"the all-zero rotation also means the template's", {2, 2, 2}, zero, {2, 2, 2}, 30},
        {"a real rotation is used as it is", {0.5f, 1, 1}, Quaternion::Euler(0, 0, 45), {0.5f, 1, 1}, 45},
    };
    PoolingManager* pool = MakeManager();
    Transform* board = MakeParent("Board", Vector3{10, 0, 0})->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasePooling* item =
            pool->GetObject(ePoolKey::Fruit1, board, Vector3{1, 2, 3}, c.scale, c.rotation, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->gameObject()->activeInHierarchy());
        EXPECT_FALSE(item->IsInPool());
        EXPECT_EQ(item->transform()->parent(), board);
        EXPECT_EQ(item->transform()->position(), (Vector3{1, 2, 3}));
        EXPECT_EQ(item->transform()->localScale(), c.expectedScale);
        EXPECT_NEAR(item->transform()->eulerAngles().z, c.expectedZ, 1e-3);
    }
}

TEST_F(PoolingManagerTest, EveryTakeRaisesTheGenerationSoAStaleDelayedActionDoesNothing) {
    PoolingManager* pool = MakeManager();
    GameObject* host = MakeParent("Host");
    MonoBehaviour* runner = host->AddComponent<MonoBehaviour>();

    BasePooling* coin = pool->GetObject(ePoolKey::Coin);
    ASSERT_NE(coin, nullptr);
    const uint64_t first = coin->Generation();
    PooledRef<BasePooling> firstUse(coin);
    // The first user plans to give the coin back after 1 s...
    RoutineUtils::DelayedCall(runner, 1.0f, [firstUse] {
        if (BasePooling* c = firstUse.get()) c->Disable();
    });
    Engine::Frames(30);
    coin->Disable();  // ...but gives it back at 0.5 s already
    EXPECT_FALSE(firstUse);
    BasePooling* again = pool->GetObject(ePoolKey::Coin);  // a second user takes the same object
    ASSERT_EQ(again, coin);
    EXPECT_EQ(coin->Generation(), first + 1);
    PooledRef<BasePooling> secondUse(coin);
    EXPECT_FALSE(firstUse);
    EXPECT_EQ(secondUse.get(), coin);

    Engine::Frames(60);  // the first user's action comes due and must leave the second user's coin alone
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    EXPECT_EQ(secondUse.get(), coin);
}

TEST_F(PoolingManagerTest, AnObjectSwitchedOffThroughItsParentStaysWithItsUser) {
    PoolingManager* pool = MakeManager();
    GameObject* fruit = MakeParent("Fruit");
    GameObject* elsewhere = MakeParent("Elsewhere");
    BasePooling* marker = pool->GetObject(ePoolKey::Coin, fruit->transform(), Vector3{4, 0, 0}, Vector3{},
                                          Quaternion::identity(), 0);
    ASSERT_NE(marker, nullptr);
    const uint64_t generation = marker->Generation();
    PooledRef<BasePooling> use(marker);

    fruit->SetActive(false);
    EXPECT_FALSE(marker->IsInPool());
    EXPECT_TRUE(pool->IdleQueue(ePoolKey::Coin, 0).empty());
    BasePooling* other = pool->GetObject(ePoolKey::Coin);
    BasePooling* third = pool->GetObject(ePoolKey::Coin, elsewhere->transform());
    EXPECT_TRUE(other && other != marker);
    EXPECT_TRUE(third && third != marker && third != other);

    fruit->SetActive(true);  // the marker shows again where it was, in the same use
    EXPECT_TRUE(marker->gameObject()->activeInHierarchy());
    EXPECT_EQ(marker->transform()->parent(), fruit->transform());
    EXPECT_EQ(marker->transform()->position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(marker->Generation(), generation);
    EXPECT_EQ(use.get(), marker);
}

TEST_F(PoolingManagerTest, AnObjectGivenBackWhileOutOfSightReturnsToItsQueue) {
    struct Case {
        const char* what;
        void (*giveBack)(BasePooling*);
    };
    const std::vector<Case> cases{
        {"Disable()", [](BasePooling* item) { item->Disable(); }},
        {"Disable(time), which cannot wait out of sight", [](BasePooling* item) { item->Disable(1.0f); }},
        {"switching its object off", [](BasePooling* item) { item->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Shutdown();
        Engine::Init({});
        RegisterTemplates();
        PoolingManager* pool = MakeManager();
        GameObject* fruit = MakeParent("Fruit");
        GameObject* elsewhere = MakeParent("Elsewhere");
        BasePooling* marker = pool->GetObject(ePoolKey::Coin, fruit->transform());
        ASSERT_NE(marker, nullptr);
        fruit->SetActive(false);
        c.giveBack(marker);
        EXPECT_FALSE(marker->gameObject()->activeSelf());
        // The next retrieval hands it out again instead of growing the pool.
        EXPECT_EQ(pool->GetObject(ePoolKey::Coin, elsewhere->transform()), marker);
        EXPECT_EQ(pool->Objects(ePoolKey::Coin).size(), 1u);
        EXPECT_TRUE(marker->gameObject()->activeInHierarchy());
        fruit->SetActive(true);
        EXPECT_EQ(marker->transform()->parent(), elsewhere->transform());
    }
}

TEST_F(PoolingManagerTest, AnIdleObjectUnderASwitchedOffParentIsSkippedUnlessAParentIsGiven) {
    PoolingManager* pool = MakeManager();
    GameObject* fruit = MakeParent("Fruit");
    GameObject* elsewhere = MakeParent("Elsewhere");
    BasePooling* marker = pool->GetObject(ePoolKey::Coin, fruit->transform());
    ASSERT_NE(marker, nullptr);
    marker->Disable();  // idle, lying under the fruit
    fruit->SetActive(false);

    // Without a parent it would stay out of sight where it lies: a new object is taken instead.
    BasePooling* fresh = pool->GetObject(ePoolKey::Coin);
    ASSERT_TRUE(fresh && fresh != marker);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());
    EXPECT_EQ(fresh->transform()->parent(), pool->Holder(ePoolKey::Coin));
    EXPECT_TRUE(marker->IsInPool());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0), (std::vector<BasePooling*>{marker}));
    fruit->SetActive(true);
    EXPECT_FALSE(marker->gameObject()->activeInHierarchy());  // nothing stale shows up with the fruit
    fruit->SetActive(false);

    // With a parent it is moved out of there, so it can be used.
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin, elsewhere->transform()), marker);
    EXPECT_TRUE(marker->gameObject()->activeInHierarchy());
}

TEST_F(PoolingManagerTest, OtherCodeSwitchingAnIdleObjectOnTakesItOutOfItsQueue) {
    PoolingManager* pool = MakeManager();
    std::vector<BasePooling*> coins;
    for (int i = 0; i < 3; ++i)
        coins.push_back(pool->GetObject(ePoolKey::Coin));
    for (BasePooling* c : coins)
        c->Disable();
    BasePooling *a = coins[0], *b = coins[1], *c = coins[2];
    const uint64_t generation = b->Generation();

    b->gameObject()->SetActive(true);  // the entries ahead of it end up behind the others
    EXPECT_FALSE(b->IsInPool());
    EXPECT_EQ(b->Generation(), generation + 1);
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0), (std::vector<BasePooling*>{c, a}));

    pool->OutThePooler(b);  // not in its queue: the queue keeps its order
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0), (std::vector<BasePooling*>{c, a}));
    EXPECT_FALSE(b->IsInPool());

    // Switched on while its parent is off (no hook runs), an idle object is in use all the same.
    GameObject* fruit = MakeParent("Fruit");
    c->transform()->SetParent(fruit->transform());
    fruit->SetActive(false);
    c->gameObject()->SetActive(true);
    GameObject* elsewhere = MakeParent("Elsewhere");
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin, elsewhere->transform()), a);
    EXPECT_EQ(c->transform()->parent(), fruit->transform());
    EXPECT_FALSE(c->IsInPool());
}

TEST_F(PoolingManagerTest, AnObjectIsQueuedOnceAndOnlyWhenSwitchedOffItself) {
    PoolingManager* pool = MakeManager();
    BasePooling* a = pool->GetObject(ePoolKey::Coin);
    pool->PushToPooler(a);  // still switched on: in use, not queued
    EXPECT_TRUE(pool->IdleQueue(ePoolKey::Coin, 0).empty());
    EXPECT_FALSE(a->IsInPool());

    a->Disable();
    pool->PushToPooler(a);
    a->Disable();
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Coin, 0).size(), 1u);
    BasePooling* first = pool->GetObject(ePoolKey::Coin);
    BasePooling* second = pool->GetObject(ePoolKey::Coin);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(PoolingManagerTest, AnObjectThePoolDidNotMakeJoinsItsKeyWhenSwitchedOff) {
    PoolingManager* pool = MakeManager();
    GameObject* placed = MakeParent("PlacedFruit");
    auto* fruit = placed->AddComponent<TestPooled>();
    fruit->poolNameString = "Fruit1";  // set by hand, as a designer would
    fruit->index = 1;
    placed->SetActive(false);
    EXPECT_TRUE(fruit->IsInPool());
    EXPECT_EQ(fruit->poolName, ePoolKey::Fruit1);
    EXPECT_EQ(pool->IdleQueue(ePoolKey::Fruit1, 1), (std::vector<BasePooling*>{fruit}));
    EXPECT_TRUE(pool->Objects(ePoolKey::Fruit1).empty());

    // Handed out, it joins the key's object list, and takes variant 1's template rotation (60 degrees).
    EXPECT_EQ(pool->GetObject(ePoolKey::Fruit1, nullptr, 1), fruit);
    EXPECT_EQ(pool->Objects(ePoolKey::Fruit1), (std::vector<BasePooling*>{fruit}));
    EXPECT_NEAR(fruit->transform()->eulerAngles().z, 60, 1e-3);
    EXPECT_EQ(fruit->inits, 1);
    Engine::FlushDestroys();                        // the template was read without leaving anything behind
    EXPECT_EQ(pool->transform()->childCount(), 1);  // the holder only
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingManagerTest, AnIdleObjectDestroyedElsewhereIsDroppedSilently) {
    PoolingManager* pool = MakeManager();
    BasePooling* a = pool->GetObject(ePoolKey::Coin);
    BasePooling* b = pool->GetObject(ePoolKey::Coin);
    a->Disable();
    b->Disable();
    Object::Destroy(a->gameObject());
    Engine::FlushDestroys();
    log.Clear();
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), b);
    BasePooling* fresh = pool->GetObject(ePoolKey::Coin);
    EXPECT_TRUE(fresh && fresh != b);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(PoolingManagerTest, DisableAfterAWaitCountsScaledGameTime) {
    PoolingManager* pool = MakeManager();
    BasePooling* coin = pool->GetObject(ePoolKey::Coin);
    ASSERT_NE(coin, nullptr);
    coin->Disable(0.5f);
    Engine::Frames(24);  // 0.4 s
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    Time::SetTimeScale(0);
    Engine::Frames(60);  // game time stands still
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    Time::SetTimeScale(1);
    Engine::Frames(12);  // 0.6 s of game time in all
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(coin->IsInPool());

    // A wait that is not a number counts as 0: back on a later frame, with a warning.
    BasePooling* again = pool->GetObject(ePoolKey::Coin);
    again->Disable(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    Engine::Frames(2);
    EXPECT_TRUE(again->IsInPool());
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a number"), 1);

    // Switched off by other code before the wait ends: the wait is dropped with it.
    BasePooling* third = pool->GetObject(ePoolKey::Coin);
    third->Disable(0.5f);
    third->gameObject()->SetActive(false);
    BasePooling* reused = pool->GetObject(ePoolKey::Coin);
    ASSERT_EQ(reused, third);
    Engine::Frames(60);
    EXPECT_TRUE(reused->gameObject()->activeSelf());
}

TEST_F(PoolingManagerTest, ATimedReturnCompletesWhileAnAncestorHidesTheObject) {
    PoolingManager* pool = MakeManager();
    GameObject* hud = MakeParent("Hud");
    BasePooling* toast = pool->GetObject(ePoolKey::Coin, hud->transform());
    ASSERT_NE(toast, nullptr);
    toast->Disable(1.0f);
    Engine::Frames(30);
    hud->SetActive(false);  // the screen closes before the toast has risen
    Engine::Frames(40);     // its time is up while it is out of sight
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_TRUE(toast->IsInPool());
    hud->SetActive(true);
    EXPECT_FALSE(toast->gameObject()->activeInHierarchy()) << "it must not show again with the screen";
    EXPECT_EQ(pool->GetObject(ePoolKey::Coin), toast) << "and it is handed out again";
    EXPECT_EQ(pool->Objects(ePoolKey::Coin).size(), 1u);

    // Shown again before its time is up, it still goes at its time.
    BasePooling* banner = pool->GetObject(ePoolKey::Coin, hud->transform());
    banner->Disable(1.0f);
    hud->SetActive(false);
    Engine::Frames(12);
    hud->SetActive(true);
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    Engine::Frames(54);
    EXPECT_TRUE(banner->IsInPool());
    EXPECT_FALSE(banner->gameObject()->activeInHierarchy());
}

TEST_F(PoolingManagerTest, WithoutAManagerThePooledHooksDoNothing) {
    PoolingManager* pool = MakeManager();
    GameObject* board = MakeParent("Board");
    BasePooling* coin = pool->GetObject(ePoolKey::Coin, board->transform());
    Object::Destroy(pool->gameObject());
    Engine::FlushDestroys();
    ASSERT_EQ(PoolingManager::Existing(), nullptr);
    log.Clear();
    coin->Disable();
    coin->gameObject()->SetActive(true);
    coin->Disable(0.1f);
    Engine::Frames(10);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_FALSE(coin->IsInPool());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PoolingManagerTest, TheManagerBelongsToItsSceneUnlessMadePersistent) {
    static bool persistent = false;
    SceneManager::RegisterScene("Game", [] {
        PoolingManager* pool = MakeManager();
        if (persistent) Object::DontDestroyOnLoad(pool);
        MakeParent("Board");
    });
    SceneManager::RegisterScene("Home", [] {});

    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "persistent" : "scene object");
        persistent = keep;
        SceneManager::LoadSceneNow("Game");
        PoolingManager* pool = PoolingManager::Existing();
        ASSERT_NE(pool, nullptr);
        Ref<BasePooling> onBoard = pool->GetObject(ePoolKey::Coin, GameObject::Find("Board")->transform());
        Ref<BasePooling> idle = pool->GetObject(ePoolKey::Coin);
        idle->Disable();
        log.Clear();

        SceneManager::LoadSceneNow("Home");
        EXPECT_FALSE(onBoard);  // went with the scene's board either way
        if (!keep) {
            EXPECT_EQ(PoolingManager::Existing(), nullptr);
            EXPECT_FALSE(idle);
            continue;
        }
        ASSERT_EQ(PoolingManager::Existing(), pool);
        ASSERT_TRUE(idle);
        EXPECT_EQ(pool->GetObject(ePoolKey::Coin), idle.get());
        EXPECT_EQ(pool->Objects(ePoolKey::Coin).size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Object::Destroy(pool->gameObject());
        Engine::FlushDestroys();
    }
}

}  // namespace
}  // namespace pooltest
