// The boosters' board side: counts and effects of the bomb, the upgrade, remove and shake, the guards
// against a second tap while one is being applied, and a new game after a loss with a booster armed.
#include "platform/physics/Physics2D.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

class BoostersTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
        // The tests start half a second into a running game, not in its first frame.
        RunSeconds(0.5f);
    }
    /// A fruit lying still on the floor.
    FruitController* Rest(int id, float x) {
        // The floor is at y 0, so a centre one radius above it puts the fruit's lowest point
        // exactly on the floor.
        FruitController* f = Place(id, {x, LoomkitSample::Art::FruitRadius(id)});
        return f;
    }
    int Markers() const {
        int n = 0;
        // A fruit is marked while its Target is set; the comparison adds 1 or 0 to the sum.
        for (FruitController* f : Fruits()) n += f->Target.get() != nullptr;
        return n;
    }
    bool HolderShown() const { return board->_playerMovement->activeSelf(); }
};

TEST_F(BoostersTest, TheBombIsSpentOnlyWhenItIsAppliedToAFruit) {
    FruitController* a = Rest(4, -2.0f);
    Rest(6, 1.5f);
    Engine::Frame();
    // The later checks trace this one bomb: it is still there after a cancel and gone after a tap
    // on a fruit.
    ASSERT_EQ(data->BoosterBomb(), 1);

    board->UseBoosterBomb();
    EXPECT_TRUE(board->IsBomb);
    EXPECT_FALSE(HolderShown());
    EXPECT_EQ(Markers(), 2);
    board->SelectFruitDestroy(nullptr);  // the close button cancels
    EXPECT_FALSE(board->IsBomb);
    EXPECT_EQ(data->BoosterBomb(), 1);
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(HolderShown());

    board->UseBoosterBomb();
    board->TapFruit(a);
    // The bomb is spent at the tap, not when it lands.
    EXPECT_EQ(data->BoosterBomb(), 0);
    EXPECT_TRUE(board->IsBomb) << "the holder stays off while the bomb flies";
    board->TapFruit(Fruits().back());  // a second tap while it flies
    EXPECT_EQ(data->BoosterBomb(), 0) << "a second tap spends nothing";
    // Long enough for the bomb to land: the tapped 4 is gone, and the 6 beside it shows that the
    // neighbours are spared.
    RunSeconds(0.7f);
    EXPECT_FALSE(board->IsBomb);
    EXPECT_EQ(CountOf(4), 0);
    EXPECT_EQ(CountOf(6), 1);
    // The booster ends before the bomb's picture does, so the object is checked 1.2 s after the
    // tap and IsBomb already at 0.7 s.
    RunSeconds(0.5f);
    EXPECT_FALSE(board->bomb->gameObject()->activeSelf()) << "hidden when its animation ends";
}

TEST_F(BoostersTest, TheBombedFruitCannotMergeWhileTheBombFlies) {
    FruitController* target = Rest(3, 0.0f);
    Engine::Frame();
    board->UseBoosterBomb();
    board->TapFruit(target);
    Place(3, {0.0f, 4.0f});  // an equal fruit lands on it before the bomb does
    RunSeconds(0.8f);
    // A merge of the two would have left one 4 and no 3, so the two counts together rule it out.
    EXPECT_EQ(CountOf(4), 0);
    EXPECT_EQ(CountOf(3), 1) << "only the falling fruit is left";
}

TEST_F(BoostersTest, TheBombCannotBeAimedAtAFruitInAMergeAndWaitsForWhatTheMergeMakes) {
    for (const bool tapTheGlider : {false, true}) {
        SCOPED_TRACE(tapTheGlider ? "the gliding fruit" : "the fruit glided onto");
        // Both rounds share one game. The first leaves fruits on the board and spends the bomb, so
        // each round clears the board and sets the count back to 1.
        board->ClearFruit();
        data->SetBoosterBomb(1);
        const float r = LoomkitSample::Art::FruitRadius(3);
        FruitController* lower = Place(3, {0, r});
        // Stacked and touching, the upper centre would be at 3r, since the lower fruit's top is at
        // 2r. The added 2 is the gap it falls through.
        FruitController* upper = Place(3, {0, 3 * r + 2.0f});  // falls, then glides a long way onto the other
        Rest(6, 2.5f);
        board->UseBoosterBomb();
        ASSERT_TRUE(RunUntil([&] { return upper->CanMove() || lower->CanMove(); }, 600));
        // The test does not assume which of the two glides; it takes the one whose CanMove is
        // true.
        FruitController* glider = upper->CanMove() ? upper : lower;
        FruitController* stayer = glider == upper ? lower : upper;

        board->TapFruit(tapTheGlider ? glider : stayer);
        EXPECT_EQ(data->BoosterBomb(), 1) << "nothing is spent";
        EXPECT_TRUE(board->IsBomb) << "the bomb stays armed";
        EXPECT_FALSE(board->BombInFlight());
        EXPECT_FALSE(HolderShown());

        ASSERT_TRUE(RunUntil([&] { return CountOf(4) == 1; }, 600)) << "the merge goes on";
        // The wait above ended with exactly one 4 on the board, so the loop finds that one.
        FruitController* four = nullptr;
        for (FruitController* f : Fruits())
            if (f->IdFruit() == 4) four = f;
        ASSERT_NE(four, nullptr);
        EXPECT_NE(four->Target.get(), nullptr) << "what the merge made can be aimed at";
        // The booster was not armed again: the refused tap left it waiting, and this tap spends
        // the same bomb.
        board->TapFruit(four);
        EXPECT_EQ(data->BoosterBomb(), 0);
        RunSeconds(0.7f);
        EXPECT_EQ(CountOf(4), 0) << "the bomb lands on it";
        EXPECT_EQ(CountOf(6), 1);
        EXPECT_FALSE(board->IsBomb);
    }
}

TEST_F(BoostersTest, TheUpgradeTurnsAFruitIntoTheNextId) {
    FruitController* six = Rest(6, -2.0f);
    FruitController* seven = Rest(7, 1.5f);
    Engine::Frame();
    board->UseBoosterUpgrade();
    // The 6 is marked and the 7 is not, so the limit lies at 6.
    EXPECT_EQ(Markers(), 1) << "only fruits up to the upgrade limit are marked";
    board->TapFruit(seven);
    EXPECT_EQ(CountOf(8), 0) << "a fruit above the limit cannot be upgraded";
    EXPECT_EQ(data->BoosterUpgrade(), 1);

    // The refused tap on the 7 left the booster armed, so this tap works without another call to
    // UseBoosterUpgrade.
    board->TapFruit(six);
    // The 6 has become a 7 beside the one already there, which makes two. The count changes at the
    // tap, before any time has passed.
    EXPECT_EQ(CountOf(7), 2);
    EXPECT_EQ(CountOf(6), 0);
    EXPECT_EQ(data->BoosterUpgrade(), 0);
    EXPECT_TRUE(board->IsUpgrade) << "until the new fruit has scaled in";
    board->TapFruit(Fruits().front());
    EXPECT_EQ(data->BoosterUpgrade(), 0) << "a tap during the scale-in spends nothing";
    RunSeconds(0.2f);
    EXPECT_FALSE(board->IsUpgrade);
    EXPECT_TRUE(HolderShown());
}

TEST_F(BoostersTest, AnUpgradedFruitThatMergesAtOnceStillEndsTheBooster) {
    // Held still side by side, a hair apart: the 3 does not touch the 4, but a 4 in its place would.
    const Vector2 gravity = Physics2D::gravity();
    // Without gravity the two fruits stay at height 2 and keep their distance until the upgrade.
    Physics2D::SetGravity({0, 0});
    Place(4, {0.0f, 2.0f});
    // The distance 0.76 must be more than the radii of a 3 and a 4 together and less than two
    // radii of a 4, so it depends on the fruit sizes.
    FruitController* three = Place(3, {0.76f, 2.0f});
    Engine::Frame();
    board->UseBoosterUpgrade();
    board->TapFruit(three);  // its 4 is born touching the other 4 and merges within its scale-in
    ASSERT_TRUE(RunUntil([&] { return CountOf(5) == 1; }, 300));
    // By now the upgraded 4 has gone into the 5, so the flag must be cleared even though that
    // fruit never finishes scaling in.
    EXPECT_FALSE(board->IsUpgrade) << "the holder would stay dead";
    EXPECT_FALSE(board->IsUsedBooster());
    Physics2D::SetGravity(gravity);
}

TEST_F(BoostersTest, RemoveTakesEveryFruitOfIdOneOrTwo) {
    Rest(1, -3.0f);
    Rest(2, -2.0f);
    // Placed 3 units from the other 2, so the pair does not touch and merge before the booster is
    // used.
    Rest(2, 1.0f);
    Rest(5, 2.5f);
    Engine::Frame();
    EXPECT_TRUE(board->CheckHaveSmallFruit());
    board->UseBoosterRemove();
    // This booster needs no tap and no waiting: three of the four fruits are gone as soon as the
    // call returns.
    EXPECT_EQ(Fruits().size(), 1u);
    EXPECT_EQ(Fruits().front()->IdFruit(), 5);
    EXPECT_FALSE(board->CheckHaveSmallFruit());
    EXPECT_FALSE(board->IsUsedBooster());
}

TEST_F(BoostersTest, TheShakeMovesTheFruitsWithTheBoxAndEnds) {
    Rest(5, 0.0f);
    Engine::Frame();
    Transform* fruits = board->PosStayFruit();
    // The parent is noted before the shake because the fruits' node is moved under the shaking box
    // for a while and must come back here.
    Transform* home = fruits->parent();
    board->UseBoosterShake();
    EXPECT_TRUE(board->IsShake);
    EXPECT_FALSE(HolderShown());
    bool movedWithTheBox = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The move is temporary, so the parent is sampled at each check of the wait and one
            // sighting is enough.
            movedWithTheBox |= fruits->parent() == board->shakeAnimator->transform();
            return !board->IsShake;
        },
        600));
    EXPECT_TRUE(movedWithTheBox);
    EXPECT_EQ(fruits->parent(), home);
    EXPECT_TRUE(HolderShown());
    EXPECT_FALSE(board->shakeAnimator->enabled());
}

TEST_F(BoostersTest, AvailabilityOfTheBoosters) {
    // The argument false asks for any fruit and true for one that can be upgraded; an empty board
    // has neither. The fruit waiting in the holder does not count.
    EXPECT_FALSE(board->CheckHaveFruit(false));
    EXPECT_FALSE(board->CheckHaveFruit(true));
    Rest(12, 0.0f);
    Engine::Frame();
    EXPECT_TRUE(board->CheckHaveFruit(false));
    EXPECT_FALSE(board->CheckHaveFruit(true)) << "a 12 cannot be upgraded";
    // One fruit that can be upgraded is enough, even with the 12 still on the board.
    Rest(3, -3.0f);
    Engine::Frame();
    EXPECT_TRUE(board->CheckHaveFruit(true));
}

TEST_F(BoostersTest, ANewGameStartsWithNoBoosterArmed) {
    Rest(4, 0.0f);
    Engine::Frame();
    board->UseBoosterBomb();
    // Arming a booster hides this part of the HUD. Asserting it here gives the check after the new
    // game something to undo.
    ASSERT_FALSE(GameplayMenu::Existing()->safeObj->activeSelf());
    GameManager::Instance()->Lose(LoomkitSample::GamePlay::Manager::ReasonLose::lose);
    GameManager::Instance()->ReplayLevel(Loomkit::APIs::Scripts::AnalyticID::LocationTracking::game_play);
    Engine::Frame();
    EXPECT_FALSE(board->IsUsedBooster());
    EXPECT_TRUE(GameplayMenu::Existing()->safeObj->activeSelf()) << "the HUD is out of booster mode";
    EXPECT_FALSE(GameplayMenu::Existing()->boosterObj->activeSelf());
    EXPECT_TRUE(HolderShown());
    // The bomb was armed but never applied, so the loss and the new game leave the count at 1.
    EXPECT_EQ(data->BoosterBomb(), 1);
}

TEST_F(BoostersTest, HidingTheHolderKeepsItsFruitInUse) {
    FruitController* held = board->CurrentFruit();
    ASSERT_NE(held, nullptr);
    board->UseBoosterBomb();  // hides the holder and its fruit
    Engine::Frame();
    // The hidden fruit is inactive but still belongs to the holder, so inactivity alone must not
    // count as being back in the pool.
    EXPECT_FALSE(held->IsInPool());
    Place(held->IdFruit(), {0, 2.0f});  // a take of the same id must not hand out the holder fruit
    EXPECT_NE(Fruits().back(), held);
    board->SelectFruitDestroy(nullptr);
    Engine::Frame();
    // Cancelling brings back the very same object, not another fruit of the same id.
    EXPECT_EQ(board->CurrentFruit(), held);
    EXPECT_TRUE(held->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace GameplayTesting
