// Granting and spending resources with their reports, level statistics and unlocks, the level cap, and the
// saved board in the preference store.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/events/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "tests/framework/data/GameDataFixture.h"

namespace gdtest {
namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::Listener;
using LoomkitSample::Scripts::Enum::EventID;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;
using Report = RecordingReports::Report;

// Counts UpdateBooster posts. It sits at namespace scope because the listener is a plain function
// with no fixture to write to; SetUp sets it back to zero for each test.
int boosterPosts = 0;
void CountBoosterPost(Component*, const EventArgs&) {
    ++boosterPosts;
}
// Counts UpdateData posts. SetUp neither resets it nor registers its listener, so a test that uses
// it must do both.
int dataPosts = 0;
void CountDataPost(Component*, const EventArgs&) {
    ++dataPosts;
}

// Runs each test on launched game data, with the property log emptied and one listener counting
// booster updates.
class GameDataResourcesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        data = Launch();
        // Launching may already have sent user properties. They are dropped so that tests can
        // compare the whole list with what their own calls sent.
        tracking->properties.clear();
        boosterPosts = 0;
        // Clearing comes after the launch and before registering, so the counting listener is the
        // only one left when the test starts.
        EventDispatcher::ClearAllListener();
        EventDispatcher::RegisterListener(EventID::UpdateBooster, Listener(&CountBoosterPost));
    }
    void TearDown() override {
        // Listeners are removed before the base class takes the engine down, so none registered by
        // this test carries over to the next one.
        EventDispatcher::ClearAllListener();
        GameDataTest::TearDown();
    }
    GameData* data = nullptr;
};

// Follows three coin figures: Coin is the balance, CoinFake the counter for display, and
// total_coin_earn the lifetime sum, which spending does not lower.
TEST_F(GameDataResourcesTest, CollectingCoinsRaisesBalanceDisplayAndTotalWithTheirReports) {
    data->CollectItem(CurrencyInfo(ItemResourceType::Coin, 5), true, AnalyticID::LocationTracking::shop,
                      true);
    EXPECT_EQ(data->Coin(), 5);
    EXPECT_EQ(data->CoinFake, 5);
    EXPECT_EQ(data->total_coin_earn(), 5);
    // Each setter writes its own file at once, with the value wrapped in an object under "value";
    // no separate save call is needed.
    EXPECT_EQ(TextOf("Coin"), "{\"value\":5}");
    EXPECT_EQ(TextOf("total_coin_earn"), "{\"value\":5}");
    EXPECT_EQ(tracking->properties, (std::vector<std::pair<std::string, std::string>>{
                                        {"current_coin", "5"}, {"total_coin_earn", "5"}}));
    EXPECT_EQ(reports->earns, (std::vector<Report>{{"currency", "coin", 5, "", "shop"}}));

    // Without setFake the display counter lags; at "ticket" the earn report is left out.
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Coin, 3), false, "ticket", true);
    EXPECT_EQ(data->Coin(), 8);
    EXPECT_EQ(data->CoinFake, 5);
    EXPECT_EQ(data->total_coin_earn(), 8);
    EXPECT_EQ(reports->earns.size(), 1u);

    data->SpendItem(CurrencyInfo(ItemResourceType::Coin, 6), true, AnalyticID::LocationTracking::none, true);
    EXPECT_EQ(data->Coin(), 2);
    // The display counter moves by the amount and is not copied from the balance. It stayed at 5
    // when the 3 coins came in, so spending 6 takes it to -1 while the balance goes from 8 to 2.
    EXPECT_EQ(data->CoinFake, -1);
    EXPECT_EQ(tracking->properties.back(), (std::pair<std::string, std::string>{"current_coin", "2"}));
    // A spend has a single location argument, and the report carries it both as reason and as
    // placement.
    EXPECT_EQ(reports->spends, (std::vector<Report>{{"currency", "coin", 6, "none", "none"}}));
}

// The category comes from the resource kind and the name is the enum name in lower case, so
// UnlimitedTicket is reported as "unlimitedticket".
TEST_F(GameDataResourcesTest, EveryKindIsReportedWithItsCategoryAndLowerCaseName) {
    const struct {
        ItemResourceType type;
        Report earn;
    } cases[] = {
        {ItemResourceType::Diamond, {"currency", "diamond", 2, "", "x"}},
        {ItemResourceType::Ticket, {"other", "ticket", 2, "", "x"}},
        {ItemResourceType::UnlimitedTicket, {"other", "unlimitedticket", 2, "", "x"}},
        {ItemResourceType::BoosterBomb, {"booster", "boosterbomb", 2, "", "x"}},
        {ItemResourceType::BoosterUpgrade, {"booster", "boosterupgrade", 2, "", "x"}},
        {ItemResourceType::Skin, {"other", "skin", 2, "", "x"}},
    };
    // The reports are cleared for each kind, so the comparisons also prove that one grant gives
    // exactly one earn report and one spend exactly one spend report.
    for (const auto& c : cases) {
        reports->earns.clear();
        reports->spends.clear();
        data->CollectItemSet(CurrencyInfo(c.type, 2), false, "x", true);
        data->SpendItem(CurrencyInfo(c.type, 2), false, "x", true);
        EXPECT_EQ(reports->earns, std::vector<Report>{c.earn});
        Report spend = c.earn;
        // The expected spend equals the earn except for the reason: the earn hook receives none,
        // so the recorder stores an empty one.
        spend.reason = "x";
        EXPECT_EQ(reports->spends, std::vector<Report>{spend});
    }
    // Untracked calls report nothing.
    reports->earns.clear();
    reports->spends.clear();
    // The last argument alone differs from the tracked calls above; the resources still change
    // hands, but no report goes out.
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Diamond, 1), false, "x", false);
    data->SpendItem(CurrencyInfo(ItemResourceType::Diamond, 1), false, "x", false);
    EXPECT_TRUE(reports->earns.empty());
    EXPECT_TRUE(reports->spends.empty());
}

TEST_F(GameDataResourcesTest, BoostersChangeTheirCountAndPostUpdateBooster) {
    const struct {
        ItemResourceType type;
        // A pointer to the getter lets one loop check all four boosters, each of which has its own
        // counter and save file.
        int32_t (GameData::*count)() const;
        const char* key;
    } boosters[] = {
        {ItemResourceType::BoosterBomb, &GameData::BoosterBomb, "BoosterBomb"},
        {ItemResourceType::BoosterShake, &GameData::BoosterShake, "BoosterShake"},
        {ItemResourceType::BoosterUpgrade, &GameData::BoosterUpgrade, "BoosterUpgrade"},
        {ItemResourceType::BoosterRemove, &GameData::BoosterRemove, "BoosterRemove"},
    };
    for (const auto& b : boosters) {
        SCOPED_TRACE(b.key);
        boosterPosts = 0;
        data->CollectItemSet(CurrencyInfo(b.type, 1), false, "booster_popup", true);
        // Boosters start at 1, so a grant of 1 gives 2, and spending 2 then brings the counter to
        // exactly 0. Each of the two changes posts UpdateBooster once.
        EXPECT_EQ((data->*b.count)(), 2);
        EXPECT_EQ(boosterPosts, 1);
        data->SpendItem(CurrencyInfo(b.type, 2), false, "use", true);
        EXPECT_EQ((data->*b.count)(), 0);
        EXPECT_EQ(boosterPosts, 2);
        EXPECT_EQ(TextOf(b.key), "{\"value\":0}");
    }
}

TEST_F(GameDataResourcesTest, SpendingCoinsOrDiamondsRefreshesTheCountersOnScreen) {
    // SetUp has cleared all listeners, so this one counts only the posts of UpdateData that the
    // calls below cause.
    EventDispatcher::RegisterListener(EventID::UpdateData, Listener(&CountDataPost));
    const struct {
        ItemResourceType type;
        int posts;
    } spends[] = {
        {ItemResourceType::Coin, 1},
        {ItemResourceType::Diamond, 1},
        {ItemResourceType::Ticket, 0},
        {ItemResourceType::BoosterBomb, 0},
    };
    for (const auto& c : spends) {
        SCOPED_TRACE(EnumName(c.type));
        data->CollectItemSet(CurrencyInfo(c.type, 10), false, "x", false);
        // Reset after the grant, so that posts caused by collecting are not counted and only those
        // of the spend remain.
        dataPosts = 0;
        data->SpendItem(CurrencyInfo(c.type, 4), false, "x", false);
        EXPECT_EQ(dataPosts, c.posts);
    }
}

// Erase, Hint and AvatarIcon have no counter of their own. They live in the booster dictionary,
// and a kind without a record there can be neither raised nor lowered.
TEST_F(GameDataResourcesTest, KindsWithoutACounterUseTheBoosterRecords) {
    // The whole record is kept as text, so a change to any saved member would show in the later
    // comparison.
    const std::string before = ToJsonText(data->Data);
    log.Clear();
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Erase, 2), false, "collection", true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Item not implement"), 1);
    EXPECT_EQ(ToJsonText(data->Data), before);  // nothing changed
    // The earn report goes out even though nothing was granted, so a report alone does not prove
    // that a balance changed.
    EXPECT_EQ(reports->earns, (std::vector<Report>{{"other", "erase", 2, "", "collection"}}));
    EXPECT_TRUE(tracking->properties.empty());

    BoosterDict records;
    // Records must exist before amounts can change. With them in place Erase goes from 1 to 3, and
    // Hint from 4 to 5 and then, after spending 3, to 2.
    records.Add(ItemResourceType::Erase, BoosterData{1, true});
    records.Add(ItemResourceType::Hint, BoosterData{4, false});
    data->SetDictBoosterData(records);
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Erase, 2), false, "collection", true);
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Hint, 1), false, "collection", true);
    data->SpendItem(CurrencyInfo(ItemResourceType::Hint, 3), false, "use", true);
    EXPECT_EQ(data->DictBoosterData()[ItemResourceType::Erase].amount, 3);
    EXPECT_EQ(data->DictBoosterData()[ItemResourceType::Hint].amount, 2);
    // Only the grants send a property: Hint is reported as 5, and the later drop to 2 adds no
    // third entry.
    EXPECT_EQ(tracking->properties, (std::vector<std::pair<std::string, std::string>>{
                                        {"current_booster_clue", "3"}, {"current_booster_hint", "5"}}));
    // The dictionary is stored as a list of key and value pairs, with the kind as a number: Erase
    // is 6 and Hint is 7. Changing the amount leaves the unlocked flag as it was.
    EXPECT_EQ(TextOf("DictBoosterData"),
              R"({"value":{"list":[{"key":6,"value":{"amount":3,"unlocked":true}},)"
              R"({"key":7,"value":{"amount":2,"unlocked":false}}]}})");

    log.Clear();
    data->SpendItem(CurrencyInfo(ItemResourceType::AvatarIcon, 1), false, "use", true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Item not implement"), 1);
}

TEST_F(GameDataResourcesTest, HeartsNeverGoBelowZeroAndAreFreeDuringAnUnlimitedPeriod) {
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Ticket, 1), false, "refill", true);
    log.Clear();
    // Spending 3 with only 1 heart stops at 0 rather than -2, and exactly one error line is
    // logged.
    data->SpendItem(CurrencyInfo(ItemResourceType::Ticket, 3), false, "start_level", true);
    EXPECT_EQ(data->CurrentHeart(), 0);
    EXPECT_EQ(log.Lines(LogLevel::Error), std::vector<std::string>{"CHECK"});

    // The wall clock is frozen by the fixture, so end times computed from this instant can be
    // compared exactly.
    const DateTime now = WallClock::Now();
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Ticket, 2), false, "refill", true);
    // For UnlimitedTicket the amount is a number of seconds, not a count.
    data->CollectItemSet(CurrencyInfo(ItemResourceType::UnlimitedTicket, 600), false, "shop", true);
    EXPECT_EQ(data->TimeEndUnlimitedHeart(), now.AddSeconds(600));  // an expired period restarts from now
    EXPECT_TRUE(data->IsUnlimitedHeart());
    data->SpendItem(CurrencyInfo(ItemResourceType::Ticket, 1), false, "start_level", true);
    // The spend of 1 succeeds without taking a heart, because the unlimited period is running; the
    // 2 hearts remain.
    EXPECT_EQ(data->CurrentHeart(), 2);
    data->CollectItemSet(CurrencyInfo(ItemResourceType::UnlimitedTicket, 60), false, "shop", true);
    EXPECT_EQ(data->TimeEndUnlimitedHeart(), now.AddSeconds(660));  // a running period is extended
    // Spending 660 seconds moves the end back to the present moment. A period that ends exactly
    // now no longer counts as unlimited, so the next ticket spend takes a heart again.
    data->SpendItem(CurrencyInfo(ItemResourceType::UnlimitedTicket, 660), false, "debug", true);
    EXPECT_FALSE(data->IsUnlimitedHeart());
    data->SpendItem(CurrencyInfo(ItemResourceType::Ticket, 1), false, "start_level", true);
    EXPECT_EQ(data->CurrentHeart(), 1);
}

// Balances are 32-bit and saturate at both ends. A wrapped sum would turn a very rich player into
// one with a huge debt.
TEST_F(GameDataResourcesTest, HugeGrantsAreHeldAtTheLimitInsteadOfWrapping) {
    data->SetCoin(std::numeric_limits<int32_t>::max() - 1);
    // The balance is one below the maximum, so adding 10 would overflow; it stops at 2147483647.
    data->CollectItemSet(CurrencyInfo(ItemResourceType::Coin, 10), true, "x", false);
    EXPECT_EQ(data->Coin(), std::numeric_limits<int32_t>::max());
    // Diamonds, unlike hearts, may go below zero. The first spend leaves -2147483647, still in
    // range; the second would pass the minimum and is held at -2147483648.
    data->SpendItem(CurrencyInfo(ItemResourceType::Diamond, std::numeric_limits<int32_t>::max()), false, "x",
                    false);
    data->SpendItem(CurrencyInfo(ItemResourceType::Diamond, std::numeric_limits<int32_t>::max()), false, "x",
                    false);
    EXPECT_EQ(data->Diamond(), std::numeric_limits<int32_t>::min());
}

TEST_F(GameDataResourcesTest, CollectingAListGrantsEveryElementInOrder) {
    data->CollectItems({CurrencyInfo(ItemResourceType::Coin, 4), CurrencyInfo(ItemResourceType::Diamond, 1),
                        CurrencyInfo(ItemResourceType::Coin, 6)},
                       AnalyticID::LocationTracking::daily_reward_popup, true);
    EXPECT_EQ(data->Coin(), 10);
    EXPECT_EQ(data->DiamondFake, 1);
    // The two coin grants add up to 10 in the balance but are reported separately. The diamond
    // report in the middle shows that the list order is kept.
    ASSERT_EQ(reports->earns.size(), 3u);
    EXPECT_EQ(reports->earns[1], (Report{"currency", "diamond", 1, "", "daily_reward_popup"}));
}

TEST_F(GameDataResourcesTest, CurrentLevelIsCappedAndMirroredIntoLevelUnlocked) {
    // The cap is an upper limit only, so 0 and -4 pass unchanged. The same 60 becomes 50 under the
    // default and stays 60 under a cap of 100, while 120 is cut to 100.
    const struct {
        int value;
        int cap;  // 0: no cap installed (the default 50)
        int expected;
    } cases[] = {{60, 0, 50}, {50, 0, 50}, {7, 0, 7}, {0, 0, 0}, {-4, 0, -4}, {60, 100, 60}, {120, 100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with cap " + std::to_string(c.cap));
        // The hook keeps its function from row to row, so rows with cap 0 install an empty one
        // explicitly to get the default back.
        if (c.cap)
            GameDataHooks::SetTotalLevel([cap = c.cap] { return cap; });
        else
            GameDataHooks::SetTotalLevel({});
        data->SetCurrentLevel(c.value);
        EXPECT_EQ(data->CurrentLevel(), c.expected);
        // Setting the current level writes the same capped value to LevelUnlocked, in memory and
        // in its file, even when that value is lower than before.
        EXPECT_EQ(data->LevelUnlocked(), c.expected);
        EXPECT_EQ(TextOf("CurrentLevel"), "{\"value\":" + std::to_string(c.expected) + "}");
        EXPECT_EQ(TextOf("LevelUnlocked"), "{\"value\":" + std::to_string(c.expected) + "}");
    }
    // A cap that fails is logged and the default applies.
    GameDataHooks::SetTotalLevel([]() -> int { throw std::runtime_error("no config"); });
    data->SetCurrentLevel(70);
    // With the provider throwing, the 70 is cut to the default 50, and the exception is logged
    // once instead of reaching the caller.
    EXPECT_EQ(data->CurrentLevel(), 50);
    EXPECT_EQ(log.Count(LogLevel::Exception, "no config"), 1);
}

TEST_F(GameDataResourcesTest, LevelStatisticsAreCreatedOnceAndReplaced) {
    const LevelPlayInfoKey main3{3, AnalyticID::GameModeName::main};
    // Asking for a level that has no record creates one with zero counters and saves it, as the
    // file text below shows. Reading therefore changes the save.
    LevelPlayInfoData record = data->GetLevelPlayInfoData(main3);
    EXPECT_EQ(record, LevelPlayInfoData(main3, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(
        TextOf("DictLevelPlayInfoData"),
        R"({"value":{"list":[{"key":{"level":3,"gameMode":1},"value":{"levelId":{"level":3,"gameMode":1},)"
        R"("playCount":0,"victoryCount":0,"loseCount":0,"deadCount":0,"reviveCount":0,"skipCount":0,)"
        R"("replayCount":0,"score":0,"countBooster":0}}]}})");

    record.playCount = 4;
    record.score = 900;
    // The record carries its own level and mode, which select the entry to replace. The returned
    // record is a separate copy, so edits to it must be handed back this way.
    data->SetLevelPlayInfoData(record);
    EXPECT_EQ(data->GetLevelPlayInfoData(LevelPlayInfoKey{3, AnalyticID::GameModeName::main}).score, 900);
    // Level 3 in story mode is a different key from level 3 in main, so this read adds a second,
    // zeroed entry and the count becomes 2.
    EXPECT_EQ(data->GetLevelPlayInfoData({3, AnalyticID::GameModeName::story}).score, 0);
    EXPECT_EQ(data->DictLevelPlayInfoData().Count(), 2);

    // The relaunch shuts the engine down, so the test goes on with the returned pointer and no
    // longer uses the old one. What it reads now comes from the save files.
    GameData* again = Relaunch();
    EXPECT_EQ(again->GetLevelPlayInfoData(main3).playCount, 4);
    EXPECT_EQ(again->DictLevelPlayInfoData().Count(), 2);
}

TEST_F(GameDataResourcesTest, LevelsAreUnlockedOnceAndLockedByFirstOccurrence) {
    // Level 0 is unlocked in fresh data, because the default list already holds it.
    EXPECT_TRUE(data->CheckLevelUnlock(0));
    data->UnlockLevel(5);
    data->UnlockLevel(5);
    // The second unlock of 5 adds nothing, so the list keeps one entry per level in the order of
    // unlocking.
    EXPECT_EQ(data->ListLevelUnlockID(), (IntList{0, 5}));
    data->LockLevel(0);
    // Locking a level that is not in the list is harmless: after 0 is removed, the 9 finds no
    // entry and 5 stays.
    data->LockLevel(9);
    EXPECT_EQ(data->ListLevelUnlockID(), (IntList{5}));
    EXPECT_FALSE(data->CheckLevelUnlock(0));
    EXPECT_EQ(TextOf("ListLevelUnlockID"), "{\"value\":[5]}");
}

TEST_F(GameDataResourcesTest, SavedBoardRoundTripsThroughThePreferenceStore) {
    EXPECT_TRUE(data->LoadFruitList().empty());  // nothing stored yet
    // Covers negative and fractional positions, a rotation of about 90 degrees around z, and the
    // default rotation, which is stored with w as 1.
    const std::vector<FruitSaveInfor> board{
        FruitSaveInfor(3, Vector3(-1.25f, 4.5f, 0), Quaternion(0, 0, 0.70710677f, 0.70710677f)),
        FruitSaveInfor(11, Vector3(0.1f, 0.2f, 0), Quaternion()),
    };
    data->SaveFruitList(board);
    PlayerPrefs::Reload();  // what was written to disk, not what is in memory
    // The board lives in the preference store under "FruitList", not in a save file of its own.
    // Floats are written with few digits, 0.1 for example, yet enough to restore them.
    EXPECT_EQ(PlayerPrefs::GetString("FruitList"),
              R"({"FruitList":[{"IdFruit":3,"LocalPosition":{"x":-1.25,"y":4.5,"z":0.0},)"
              R"("LocalRotation":{"x":0.0,"y":0.0,"z":0.70710677,"w":0.70710677}},)"
              R"({"IdFruit":11,"LocalPosition":{"x":0.1,"y":0.2,"z":0.0},)"
              R"("LocalRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}}]})");
    const auto loaded = data->LoadFruitList();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].IdFruit, 3);
    EXPECT_EQ(loaded[0].LocalPosition, board[0].LocalPosition);
    // The floats are compared exactly, without a tolerance: the decimal text must lead back to the
    // same value.
    EXPECT_EQ(loaded[0].LocalRotation.z, board[0].LocalRotation.z);
    EXPECT_EQ(loaded[1].LocalPosition.x, 0.1f);

    data->ClearListFruitSave();
    // Reloading drops the state in memory, so the missing key proves that the deletion reached the
    // disk.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("FruitList"));
    EXPECT_TRUE(data->LoadFruitList().empty());
}

TEST_F(GameDataResourcesTest, DamagedSavedBoardIsDroppedForAnEmptyOne) {
    // Covers text that is cut off, text that is no JSON, and valid JSON of the wrong shape: an
    // array at the top, a string as the number, and an object where the list belongs.
    const char* damaged[] = {
        "{\"FruitList\":[{\"IdFruit\":3",
        "not json at all",
        "",
        "[1,2]",
        "{\"FruitList\":[{\"IdFruit\":\"three\"}]}",
        "{\"FruitList\":{\"IdFruit\":1}}",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("FruitList", text);
        // The damaged text is saved to disk first, so that the check after the reload can tell a
        // lasting deletion from one made only in memory.
        PlayerPrefs::Save();
        // Cleared for each text, so the count below means one error per failed load, naming the
        // key.
        log.Clear();
        EXPECT_TRUE(data->LoadFruitList().empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "\"FruitList\""), 1);
        PlayerPrefs::Reload();
        EXPECT_FALSE(PlayerPrefs::HasKey("FruitList"));  // deleted on disk too: the next launch starts clean
    }
    // A stored integer counts as damage too: the key exists but holds no text, so the load gives
    // an empty board and removes it.
    PlayerPrefs::SetInt("FruitList", 5);  // a value of another type
    EXPECT_TRUE(data->LoadFruitList().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("FruitList"));
}

TEST_F(GameDataResourcesTest, DerivedPropertiesAndRunTimeState) {
    EXPECT_EQ(data->TargetStarChest(), 1000);
    data->SetCurrenLanguage(3);
    EXPECT_EQ(data->CurrentLanguage(), 3);
    // The setter SetCurrenLanguage saves under the key CurrentLanguage, the name that the getter
    // also uses.
    EXPECT_EQ(TextOf("CurrentLanguage"), "{\"value\":3}");
    data->Set_first_launched_time(DateTime(2025, 1, 2, 3, 4, 5));
    // The first launch time is set on the game data and read back through DataScene, so both must
    // reach the same stored value.
    EXPECT_EQ(data->DataScene._first_launched_time(), DateTime(2025, 1, 2, 3, 4, 5));
    EXPECT_EQ(data->DataScene.GameModeName, AnalyticID::GameModeName::main);
    EXPECT_EQ(data->DataScene.PlayType, PlayType::home);
    EXPECT_EQ(data->DataScene.LoadingPlacement, LoadingPlacement::app_open);
    // Writes the raw field directly, past the setter, to imitate a bad number in a loaded save.
    data->Data.TimeEndUnlimitedHeart = -5;  // ticks no date has: read as the calendar's start, logged
    log.Clear();
    EXPECT_EQ(data->TimeEndUnlimitedHeart(), DateTime::MinValue());
    EXPECT_FALSE(data->IsUnlimitedHeart());
    // At least one error is asked for, not exactly one, because two calls above depend on the bad
    // value and each may log it.
    EXPECT_GE(log.Count(LogLevel::Error, "TimeEndUnlimitedHeart"), 1);
}

}  // namespace
}  // namespace gdtest
