// The merge rules on the real board: equal fruits that touch glide together and become the next id; the
// lower fruit stays and the higher one glides; two fruits of id 12 vanish; the score and the coins of big
// merges; a chain of three equal fruits gives one merge; every glide arrives.
#include <algorithm>

#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

class MergeTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
    }
};

TEST_F(MergeTest, TwoEqualFruitsBecomeTheNextIdWhereTheLowerOneLay) {
    struct Case {
        int id;
        int coins;  // granted by a big merge
    };
    for (Case c : {Case{1, 0}, Case{5, 0}, Case{8, 0}, Case{9, 10}, Case{10, 11}, Case{11, 12}}) {
        SCOPED_TRACE("id " + std::to_string(c.id));
        board->ClearFruit();
        GameplayMenu::Existing()->SetScoreGame(100);
        const int coinsBefore = data->Coin();
        const float r = LoomkitSample::Art::FruitRadius(c.id);
        FruitController* lower = Place(c.id, {0, r});
        FruitController* upper = Place(c.id, {0.05f, 3 * r + 0.3f});
        ASSERT_TRUE(lower && upper);
        const Vector3 lowerAt = lower->transform()->localPosition();
        ASSERT_TRUE(RunUntil([&] { return CountOf(c.id + 1) == 1; }, 600)) << "no merge";
        EXPECT_EQ(CountOf(c.id), 0);
        EXPECT_EQ(Score(), 100 + c.id);
        EXPECT_EQ(data->Coin() - coinsBefore, c.coins);
        FruitController* born = Fruits().front();
        // Born where the lower fruit lay at the contact (it has settled a little since).
        EXPECT_NEAR(born->transform()->localPosition().x, lowerAt.x, 0.3f);
        EXPECT_LT(born->transform()->localPosition().y, lowerAt.y + r);
        EXPECT_TRUE(born->CanCheck());
    }
}

TEST_F(MergeTest, TwoFruitsOfTheLastIdVanish) {
    GameplayMenu::Existing()->SetScoreGame(0);
    const float r = LoomkitSample::Art::FruitRadius(12);
    Place(12, {-1.0f, r});
    Place(12, {-0.9f, 3 * r + 0.2f});
    ASSERT_TRUE(RunUntil([&] { return Fruits().empty(); }, 600));
    EXPECT_EQ(Score(), 12);
    RunSeconds(0.5f);
    EXPECT_TRUE(Fruits().empty()) << "no fruit of a 13th id appears";
}

TEST_F(MergeTest, ThreeEqualFruitsMergeOnce) {
    const float r = LoomkitSample::Art::FruitRadius(2);
    Place(2, {-0.3f, r});
    Place(2, {0.3f, r});
    Place(2, {0.0f, 3 * r + 0.1f});
    ASSERT_TRUE(RunUntil([&] { return CountOf(3) == 1; }, 600));
    RunSeconds(2.0f);
    EXPECT_EQ(CountOf(3), 1);
    EXPECT_EQ(CountOf(2), 1);
    EXPECT_EQ(Fruits().size(), 2u);
}

TEST_F(MergeTest, EveryGlideArrivesWithoutOvershooting) {
    // Distances that are not a whole number of glide steps: the last step stops on the target.
    for (float distance : {0.03f, 0.2f, 0.2401f, 1.0f, 3.37f}) {
        SCOPED_TRACE(distance);
        board->ClearFruit();
        FruitController* fruit = Place(4, {-2.0f, 5.0f});
        int arrived = 0;
        fruit->MoveToMerge({-2.0f + distance, 5.0f, 0}, Quaternion::identity(), [&] { ++arrived; });
        ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 120));
        EXPECT_EQ(arrived, 1);
        EXPECT_FALSE(fruit->CanMove());
        EXPECT_NEAR(fruit->transform()->localPosition().x, -2.0f + distance, 0.05f);
    }
}

TEST_F(MergeTest, AFruitRemovedWhileItsPartnerGlidesFreesThePartner) {
    const float r = LoomkitSample::Art::FruitRadius(3);
    FruitController* lower = Place(3, {0, r});
    FruitController* upper = Place(3, {0, 3 * r + 2.0f});  // falls for a while, then glides a long way
    ASSERT_TRUE(RunUntil([&] { return upper->CanMove() || lower->CanMove(); }, 600));
    FruitController* glider = upper->CanMove() ? upper : lower;
    FruitController* stayer = glider == upper ? lower : upper;
    stayer->gameObject()->SetActive(false);  // a bomb or a sweep takes it mid-glide
    EXPECT_FALSE(glider->CanMove());
    EXPECT_TRUE(glider->CanCheck()) << "the glider is an ordinary fruit again";
    RunSeconds(1.0f);
    EXPECT_EQ(CountOf(4), 0) << "no merge acts on the removed fruit";
    EXPECT_EQ(CountOf(3), 1);

    // The freed fruit still merges with the next equal fruit it meets.
    Place(3, {glider->transform()->localPosition().x, 8.0f});
    EXPECT_TRUE(RunUntil([&] { return CountOf(4) == 1; }, 600));
}

TEST_F(MergeTest, AChainOfThreeMergesShowsAComboBanner) {
    auto* pool = Loomkit::ObjectPool::Scripts::PoolingManager::Instance();
    auto activeBanners = [&] {
        int n = 0;
        for (auto* b : pool->Objects(Loomkit::ObjectPool::Scripts::ePoolKey::Combo))
            n += b->gameObject()->activeInHierarchy();
        return n;
    };
    const float r = LoomkitSample::Art::FruitRadius(5);
    FruitController* a = Place(5, {0, r});
    FruitController* b = Place(5, {0, 3 * r + 0.1f});
    a->ComboIndex = 2;  // the last two merges of a chain already happened
    b->ComboIndex = 1;
    ASSERT_TRUE(RunUntil([&] { return CountOf(6) == 1; }, 600));
    EXPECT_EQ(Fruits().front()->ComboIndex, 3);
    RunSeconds(0.6f);
    EXPECT_EQ(activeBanners(), 1);
    EXPECT_EQ(Fruits().front()->ComboIndex, 0);
}

TEST_F(MergeTest, ANewHighestFruitIsAnnouncedOnce) {
    const float r = LoomkitSample::Art::FruitRadius(6);
    Place(6, {-1, r});
    Place(6, {-1, 3 * r + 0.1f});
    ASSERT_TRUE(RunUntil([&] { return CountOf(7) == 1; }, 600));
    EXPECT_EQ(board->HighestFruitId, 7);
    RunSeconds(0.2f);
    EXPECT_TRUE(CanvasManager::Instance()->IsShowing(eUIName::UnlockCharacter)) << "7 is announced";
    EXPECT_TRUE(board->listIndexShow.empty());

    const size_t before = board->listIndexShow.size();
    Place(6, {1, r});
    Place(6, {1, 3 * r + 0.1f});
    ASSERT_TRUE(RunUntil([&] { return CountOf(7) == 2; }, 600));
    EXPECT_EQ(board->listIndexShow.size(), before) << "7 is no longer new";
}

}  // namespace
}  // namespace GameplayTesting
