// The board survives leaving the app: focus lost writes it, the next launch's continue rebuilds it (ids,
// places, rotations, score, no drop sounds), and damaged records restore what they can.
#include "platform/audio/AudioSystem.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

using LoomkitSample::GameDataScripts::Scripts::FruitSaveInfor;

class SaveRestoreTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
    }
};

TEST_F(SaveRestoreTest, AFocusLossWritesTheBoardAndContinueRebuildsIt) {
    Place(3, {-2.0f, 0.5f});
    Place(7, {1.5f, 1.0f});
    RunSeconds(2.0f);  // they settle
    GameplayMenu::Existing()->SetScoreGame(321);
    struct Saved {
        int id;
        Vector3 at;
        Quaternion rot;
    };
    std::vector<Saved> before;
    for (FruitController* f : Fruits())
        before.push_back({f->IdFruit(), f->transform()->localPosition(), f->transform()->localRotation()});
    const int dropped = data->CountFruitDroped();

    Relaunch();  // focus lost on the way out writes the board
    EXPECT_FALSE(data->LoadFruitList().empty());
    EXPECT_EQ(data->CurrentScore(), 321);
    StartGame(false);  // continue
    ASSERT_EQ(Fruits().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        FruitController* f = Fruits()[i];
        EXPECT_EQ(f->IdFruit(), before[i].id);
        EXPECT_NEAR((f->transform()->localPosition() - before[i].at).magnitude(), 0, 0.02f);
        EXPECT_NEAR(std::abs(Quaternion::Dot(f->transform()->localRotation(), before[i].rot)), 1, 1e-3f);
        EXPECT_TRUE(f->dropSound) << "a restored fruit makes no drop sound";
    }
    EXPECT_EQ(Score(), 321);
    EXPECT_EQ(data->CountFruitDroped(), dropped);
    EXPECT_EQ(data->LoadFruitList().size(), before.size())
        << "the saved copy stays until a newer board is written";
    EXPECT_EQ(board->HighestFruitId, 7) << "ids already on the board are not announced";
}

TEST_F(SaveRestoreTest, NothingIsWrittenOutsideAGameInPlay) {
    Place(2, {0, 0.5f});
    GameManager::Instance()->StopPlaying();
    board->SaveBoard();
    EXPECT_TRUE(data->LoadFruitList().empty());
}

TEST_F(SaveRestoreTest, DamagedRecordsRestoreWhatTheyCan) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    data->SaveFruitList({FruitSaveInfor(2, {-1, 0.5f, 0}, Quaternion::identity()),
                         FruitSaveInfor(40, {1, 0.5f, 0}, Quaternion::identity()),
                         FruitSaveInfor(5, {nan, 0.5f, 0}, Quaternion::identity()),
                         FruitSaveInfor(3, {2.5f, 0.5f, 0}, Quaternion(0, 0, 0, 0))});
    GameManager::Instance()->StopPlaying();
    board->ClearFruit();
    GameManager::Instance()->PlayGame(false);
    ASSERT_EQ(Fruits().size(), 3u);
    EXPECT_EQ(Fruits()[0]->IdFruit(), 2);
    EXPECT_EQ(Fruits()[1]->IdFruit(), 1) << "an id outside 1..12 is restored as fruit 1";
    EXPECT_EQ(Fruits()[2]->IdFruit(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "outside 1..12"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a number"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "rotation"), 1);
}

TEST_F(SaveRestoreTest, ADamagedSavedBoardStartsAnEmptyOne) {
    PlayerPrefs::SetString("FruitList", "{ this is not json");
    PlayerPrefs::Save();
    GameManager::Instance()->StopPlaying();
    board->ClearFruit();
    GameManager::Instance()->PlayGame(false);
    EXPECT_TRUE(Fruits().empty());
    EXPECT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    EXPECT_NE(board->CurrentFruit(), nullptr);
}

}  // namespace
}  // namespace GameplayTesting
