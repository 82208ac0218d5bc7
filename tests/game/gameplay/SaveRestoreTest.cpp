// The board survives leaving the app: focus lost writes it, the next launch's continue rebuilds it (ids,
// places, rotations, score, no drop sounds), and damaged records restore what they can.
#include "platform/audio/AudioSystem.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/Json.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/WriteFailures.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "tests/platform/storage/StorageFixture.h"

namespace GameplayTesting {
namespace {

using LoomkitSample::GameDataScripts::Scripts::FruitSaveInfor;

// Saves boards, brings them back through a relaunch, a continue or a reload of the preferences,
// and compares the result with what lay in the box. The board passes from the live fruits through
// SaveBoard into the preference file, and from there through LoadFruitList and PlayGame(false)
// back into fruits. Some tests write damaged data straight into the preferences, and others hook
// the file writes to look at the disk between steps or to make a write fail. The fruits placed
// together have different ids, so no merge changes the expected counts.
class SaveRestoreTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Launch();
        StartGame();
    }
    void TearDown() override {
        // The write hooks are cleared before the base teardown, so that a fault set by a test
        // can't reach the writes made there or in the next test.
        FileIO::SetSeams({});
        GameplayTest::TearDown();
    }
    fs::path PrefsFile() const { return _folder / "prefs.json"; }
    /// The number of fruits of the board that a launch would find in the preference file's `bytes`: -1
    /// when the file holds no board at all.
    static int BoardIn(const std::string& bytes) {
        std::string error;
        std::optional<Json> prefs = ParseJsonObject(bytes, error);
        // The board is JSON kept as a string inside the preference JSON, so it is parsed twice.
        // The outer "FruitList" is that string, the inner one the array of fruits.
        if (!prefs || !prefs->contains("FruitList")) return -1;
        std::optional<Json> board = ParseJsonObject((*prefs)["FruitList"].get<std::string>(), error);
        return board ? int((*board)["FruitList"].size()) : -1;
    }
    /// What the next launch finds on disk (as after a kill: nothing kept in memory counts).
    int BoardOnDisk() {
        // Reloading drops the values held in memory, so the count comes from the file. A missing
        // board counts as 0 here, where BoardIn gives -1.
        PlayerPrefs::Reload();
        return int(data->LoadFruitList().size());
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
    // Plain values are kept, not fruit pointers, because Relaunch shuts the engine down and Launch
    // builds a new board.
    std::vector<Saved> before;
    for (FruitController* f : Fruits())
        before.push_back({f->IdFruit(), f->transform()->localPosition(), f->transform()->localRotation()});
    const int dropped = data->CountFruitDroped();

    Relaunch();  // focus lost on the way out writes the board
    EXPECT_FALSE(data->LoadFruitList().empty());
    EXPECT_EQ(data->CurrentScore(), 321);
    StartGame(false);  // continue
    ASSERT_EQ(Fruits().size(), before.size());
    // Compared index by index, so the restored fruits must also keep their order.
    for (size_t i = 0; i < before.size(); ++i) {
        FruitController* f = Fruits()[i];
        EXPECT_EQ(f->IdFruit(), before[i].id);
        EXPECT_NEAR((f->transform()->localPosition() - before[i].at).magnitude(), 0, 0.02f);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
        // match as 1.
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
    // With a fruit in the box, an empty saved list can only come from the stopped game, not from
    // an empty board.
    Place(2, {0, 0.5f});
    GameManager::Instance()->StopPlaying();
    board->SaveBoard();
    EXPECT_TRUE(data->LoadFruitList().empty());
}

TEST_F(SaveRestoreTest, DamagedRecordsRestoreWhatTheyCan) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One sound record and three damaged ones: id 40 comes back as fruit 1, the position that is
    // not a number is left out, and the all-zero rotation costs a warning but not the fruit. Four
    // records therefore give three fruits, with ids 2, 1 and 3.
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
    // The unreadable board must not stop the start: the game is in play and the holder has a fruit
    // to drop.
    EXPECT_NE(board->CurrentFruit(), nullptr);
}

TEST_F(SaveRestoreTest, AKillAtAnyPointOfASaveLeavesAWholeBoard) {
    Place(3, {-2.0f, 0.5f});
    Place(7, {1.5f, 1.0f});
    RunSeconds(1.0f);
    board->SaveBoard();
    ASSERT_EQ(BoardOnDisk(), 2);
    Place(5, {0.0f, 2.0f});
    RunSeconds(0.5f);

    // After every change that reaches the disk during the save, the folder is what a kill there leaves.
    std::vector<std::string> afterEachWrite;
    FileIO::WriteSeams seams;
    // Reads the file again after each reported change, so the list holds each state a kill could
    // leave behind, in order.
    seams.done = [&](const fs::path&) { afterEachWrite.push_back(ReadRaw(PrefsFile())); };
    {
        ScopedSeams watched(std::move(seams));
        board->SaveBoard();
    }
    ASSERT_FALSE(afterEachWrite.empty());
    for (size_t i = 0; i < afterEachWrite.size(); ++i) {
        const int fruits = BoardIn(afterEachWrite[i]);
        // 2 is the old board and 3 the new one. A -1 would mean that the file held no readable
        // board at that moment.
        EXPECT_TRUE(fruits == 2 || fruits == 3) << "a kill after write " << i + 1 << " leaves " << fruits;
    }
    EXPECT_EQ(BoardIn(afterEachWrite.back()), 3);
    EXPECT_EQ(BoardOnDisk(), 3);
}

TEST_F(SaveRestoreTest, ANearlyFullDiskKeepsTheLastBoardAndSaysItWasNotSaved) {
    Place(3, {-2.0f, 0.5f});
    RunSeconds(0.5f);
    board->SaveBoard();
    ASSERT_EQ(BoardOnDisk(), 1);
    Place(6, {1.0f, 0.5f});
    Place(8, {-1.0f, 2.0f});
    RunSeconds(0.5f);
    // Room for a small file, not for one holding a board.
    const size_t room = ReadRaw(PrefsFile()).size();
    FileIO::WriteSeams seams;
    seams.fault = [&](FileIO::WriteStep step, const fs::path&, size_t size) {
        return step == FileIO::WriteStep::Write && size > room ? ENOSPC : 0;
    };
    {
        ScopedSeams full(std::move(seams));
        board->SaveBoard();
        // The second failing save checks that the error is logged once and the file is listed once
        // as unsaved.
        board->SaveBoard();
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "could not write prefs.json"), 1) << "once, however often it fails";
    EXPECT_EQ(WriteFailures::Unsaved(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(BoardOnDisk(), 1) << "the board saved before stays";
}

TEST_F(SaveRestoreTest, AContinuedGameKeepsItsSavedBoardUntilTheNextSave) {
    Place(3, {-2.0f, 0.5f});
    Place(7, {1.5f, 1.0f});
    RunSeconds(1.0f);
    Relaunch();
    StartGame(false);  // continue
    ASSERT_EQ(Fruits().size(), 2u);
    RunSeconds(1.0f);
    // Continuing reads the saved board without removing it, so the two fruits are still on disk
    // before any new save.
    EXPECT_EQ(BoardOnDisk(), 2) << "a crash now must not lose the continued game";
    Place(5, {0.0f, 2.0f});
    board->SaveBoard();  // the next focus loss
    EXPECT_EQ(BoardOnDisk(), 3) << "the newer board replaced it";
}

TEST_F(SaveRestoreTest, TheDiscardsThePlayerAsksForStillDropTheContinuedBoard) {
    // Replaying and changing the theme during a game restart the board; play, new game and home from the
    // lose popup are covered with their screens.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The replay case reaches `board` through `this` when it runs, not when the list is built.
    // That matters because Relaunch replaces the board in between.
    const std::vector<Case> cases = {
        {"replay", [this] { board->Restart(true); }},
        {"theme change", [] { GameManager::Instance()->HandleChangeSkin(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(4, {0.0f, 0.5f});
        RunSeconds(0.5f);
        board->SaveBoard();
        Relaunch();
        StartGame(false);
        // Makes sure the board outlived the continue, so that the 0 below is the work of the
        // action.
        ASSERT_EQ(BoardOnDisk(), 1);
        c.act();
        EXPECT_EQ(BoardOnDisk(), 0);
        // Leaves an empty board in a new running game for the next case, since SaveBoard writes
        // nothing outside a game in play.
        GameManager::Instance()->StopPlaying();
        board->ClearFruit();
        StartGame();
    }
}

TEST_F(SaveRestoreTest, ABoardThatCannotBeReadIsKeptAsideBeforeItIsDropped) {
    const std::string damaged = "{ this is not json";
    PlayerPrefs::SetString("FruitList", damaged);
    PlayerPrefs::Save();
    // This load does the work checked below: it finds the text unreadable, keeps it byte for byte
    // in its own file and removes the key.
    EXPECT_TRUE(data->LoadFruitList().empty());
    EXPECT_EQ(ReadRaw(_folder / "FruitList.damaged"), damaged);
    EXPECT_FALSE(PlayerPrefs::HasKey("FruitList"));
    EXPECT_EQ(log.Count(LogLevel::Error, "it is kept as 'FruitList.damaged'"), 1);
}

}  // namespace
}  // namespace GameplayTesting
