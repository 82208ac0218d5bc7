// The lose zone's crowding timer, the warning line's pulse and the revive sweep.
#include "platform/physics/Physics2D.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

// Places fruits at chosen heights in a launched game, runs the engine's clock and reads back the
// lose zone's timer, the warning line's alpha and the manager's play state. SetUp needs the
// launched scene before it can look up the two zones, and it switches gravity off last. From then
// on a fruit's zone depends only on where a test puts it: y 8.4 lies in the lose zone, y 7.0 in
// the warning zone. The gravity is saved on the way in and put back in TearDown.
class ZonesTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
        lose = scene.box.loseArea->gameObject()->GetComponent<LoseArea>();
        warning = scene.box.warningArea->gameObject()->GetComponent<WarningArea>();
        // The zones are tested with fruits held still where they are put.
        _gravity = Physics2D::gravity();
        Physics2D::SetGravity({0, 0});
    }
    void TearDown() override {
        // Gravity is static state of Physics2D, not part of the scene, so a test run later in the
        // same process would inherit zero gravity without this line.
        Physics2D::SetGravity(_gravity);
        GameplayTest::TearDown();
    }
    Vector2 _gravity;
    // Runs on across calls to Crowd within a test, so a later call takes the next free x instead
    // of overlapping an earlier fruit: four fruits stand at -3.0 to -1.2, the fifth at -0.6, the
    // sixth at 0.
    int _crowded = 0;
    /// `count` fruits of id 1 floating apart in the lose zone (no gravity: they stay where they are put).
    std::vector<FruitController*> Crowd(int count) {
        std::vector<FruitController*> out;
        for (int i = 0; i < count; ++i) out.push_back(Place(1, {-3.0f + 0.6f * float(_crowded++), 8.4f}));
        Engine::Frame();
        return out;
    }
    LoseArea* lose = nullptr;
    WarningArea* warning = nullptr;
};

TEST_F(ZonesTest, FiveFruitsForFiveSecondsAskForTheReviveCheck) {
    auto fruits = Crowd(4);
    RunSeconds(6.0f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing)) << "four are not enough";
    EXPECT_FLOAT_EQ(lose->TimeCheck(), 0);

    fruits.push_back(Crowd(1).front());
    RunSeconds(4.9f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    // 4.9 s are on the timer here. Dropping to four fruits clears it rather than pausing it, so
    // the replacement fruit needs a full five seconds again: 4.9 s is still playing, 5.1 s is not.
    fruits.back()->gameObject()->SetActive(false);  // one leaves: the timer starts again
    Engine::Frame();
    EXPECT_FLOAT_EQ(lose->TimeCheck(), 0);
    fruits.back() = Crowd(1).front();
    RunSeconds(4.9f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    RunSeconds(0.2f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive));
}

TEST_F(ZonesTest, TheCrowdingCountsOnlyWhileAGameIsPlayed) {
    GameManager::Instance()->StopPlaying();  // the player went home with a crowded box
    Crowd(5);
    RunSeconds(6.0f);
    EXPECT_FLOAT_EQ(lose->TimeCheck(), 0);
    EXPECT_FALSE(CanvasManager::Instance()->IsShowing(eUIName::RevivePopup));
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::none));
}

TEST_F(ZonesTest, ARevivedGameCountsTheCrowdingFromZero) {
    Crowd(5);
    RunSeconds(5.1f);
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive));
    const float during = lose->TimeCheck();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(lose->TimeCheck(), during) << "the offer stops the clock";
    // Revived without the sweep, so the five fruits stay.
    CanvasManager::Instance()->Pop(eUIName::RevivePopup);
    // Going through the manager leaves the board's sweep out, so the zone is still full when play
    // resumes. The timer has to restart at zero, or the next offer would come at once.
    GameManager::Instance()->Revive(true, 1);
    EXPECT_FLOAT_EQ(lose->TimeCheck(), 0);
    RunSeconds(4.9f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    RunSeconds(0.2f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive)) << "still crowded: asked again";
}

TEST_F(ZonesTest, FruitsOnTheHolderOrGlidingAreNotCounted) {
    board->CurrentFruit()->transform()->SetPosition({0, 8.4f, 0});  // the holder fruit, moved into the zone
    auto fruits = Crowd(4);
    FruitController* glider = Place(2, {2.0f, 8.4f});
    glider->MoveToMerge({2.0f, 8.5f, 0}, Quaternion::identity(), [] {});
    Engine::Frame();
    // Six fruits are in the zone, but the holder fruit and the glider are left out, which leaves
    // four, one short of a crowd.
    EXPECT_EQ(lose->ListFruitCollider().size(), 4u);
    EXPECT_FALSE(lose->CanCheckLose());
}

TEST_F(ZonesTest, TheWarningLinePulsesWhileAFruitIsInItsZone) {
    SpriteRenderer* line = scene.box.warningLine.get();
    EXPECT_FLOAT_EQ(line->color().a, 0);
    FruitController* fruit = Place(2, {0, 7.0f});
    RunSeconds(0.5f);
    EXPECT_TRUE(warning->IsWarning());
    const float rising = line->color().a;
    EXPECT_GT(rising, 0);
    // The samples fall at about 0.5, 1.1 and 1.6 s. Only their order is compared, so the pulse's
    // exact peak does not matter.
    RunSeconds(0.6f);
    const float top = line->color().a;
    RunSeconds(0.5f);
    EXPECT_LT(line->color().a, top) << "it fades back: the pulse goes back and forth";

    fruit->gameObject()->SetActive(false);
    Engine::Frame();
    EXPECT_FALSE(warning->IsWarning());
    EXPECT_FLOAT_EQ(line->color().a, 0);
}

TEST_F(ZonesTest, TheReviveSweepRemovesWhatLiesInTheUpperBox) {
    Crowd(5);
    // Lies far below the swept area, so it must be the one survivor.
    FruitController* low = Place(4, {0, 1.0f});
    RunSeconds(5.1f);
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::revive));
    board->Revive();
    RunSeconds(0.3f);
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    ASSERT_EQ(Fruits().size(), 1u);
    EXPECT_EQ(Fruits().front(), low);
    EXPECT_FALSE(scene.box.reviveBox->gameObject()->activeSelf());
}

}  // namespace
}  // namespace GameplayTesting

namespace GameplayTesting {
namespace {

TEST_F(ZonesTest, AFruitWithSeveralCollidersCountsUntilTheLastOneLeaves) {
    FruitController* fruit = Place(3, {0, 8.4f});
    auto* second = fruit->gameObject()->AddComponent<CircleCollider2D>();
    second->SetRadius(0.2f);
    second->SetOffset({0.1f, 0});
    // The new collider also joins the fruit's own list, beside the one it was placed with.
    fruit->_fruitColliders.emplace_back(second);
    Engine::Frame();
    ASSERT_EQ(lose->ListFruitCollider().size(), 1u);
    ASSERT_EQ(warning->ListTrigger().size(), 0u);
    fruit->_fruitColliders.front()->SetEnabled(false);  // one collider leaves, the other is still in
    Engine::Frame();
    // The zone lists a fruit once however many of its colliders are inside, and drops it when the
    // last one has left.
    EXPECT_EQ(lose->ListFruitCollider().size(), 1u);
    second->SetEnabled(false);
    Engine::Frame();
    EXPECT_TRUE(lose->ListFruitCollider().empty());
}

}  // namespace
}  // namespace GameplayTesting
