// The game data on disk: the first run's files, every value type across a relaunch, damaged and
// unreadable key files, clearing, and the one-model rule (duplicates, persistence).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "framework/data/GameDataControl.h"
#include "framework/save/SaveGameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/JsonText.h"
#include "tests/framework/data/GameDataFixture.h"

namespace gdtest {
namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using Loomkit::GameDataScripts::SaveGameData;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

TEST_F(GameDataTest, FirstRunWritesOneScrambledFilePerKeyHoldingItsDefault) {
    Launch();
    std::vector<std::string> files = SaveFiles();
    EXPECT_EQ(files.size(), 91u);
    for (const KeyRow& row : ExpectedKeyTable()) {
        const std::string name = ExpectedFileName(row.name);
        ASSERT_TRUE(std::find(files.begin(), files.end(), name) != files.end()) << row.name;
        EXPECT_TRUE(std::all_of(name.begin(), name.end() - 4, [](char c) { return c >= '0' && c <= '9'; }));
        const std::string raw = ReadRaw(FileOf(row.name));
        EXPECT_EQ(raw.find("value"), std::string::npos)
            << "the bytes of " << row.name << " are not scrambled";
        // The loaded hook has already counted this launch; every other key holds its default.
        const std::string key = row.name;
        if (key == "SessionInDay" || key == "LastTimeLogin" || key == "FirstTimeLogin") continue;
        EXPECT_EQ(TextOf(row.name), std::string("{\"value\":") + row.defaultJson + "}") << row.name;
    }
    EXPECT_EQ(TextOf("SessionInDay"), "{\"value\":1}");
    EXPECT_TRUE(GameData::allDataLoaded);
    EXPECT_EQ(log.Count(LogLevel::Info, "All Data Loaded!!!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, AFirstLaunchFlushesOnlyWhatItChangedAndALaterOneNothingUnchanged) {
    // 91 defaults need no flush of their own (lost in a crash, they are written again); the launch's own
    // counters are real changes, flushed file and folder. A value set to what it holds writes nothing.
    const std::uint64_t before = FileIO::SyncCount();
    GameData* data = Launch();
    const std::uint64_t firstLaunch = FileIO::SyncCount() - before;
    EXPECT_LE(firstLaunch, 12u);
    EXPECT_GE(firstLaunch, 2u) << "the launch count itself is flushed";
    std::uint64_t mark = FileIO::SyncCount();
    data->SetShowedDailyReward(false);
    data->SetCoin(0);
    data->SetMusic(true);
    EXPECT_LE(FileIO::SyncCount() - mark, 2u) << "only Coin, whose setter also reports, may write";
    mark = FileIO::SyncCount();
    data->SetMusic(false);
    EXPECT_EQ(FileIO::SyncCount() - mark, 2u);
    EXPECT_EQ(TextOf("Music"), "{\"value\":false}");

    // A value whose last write failed is written again even when it did not change.
    {
        FileIO::WriteSeams seams;
        seams.fault = [](FileIO::WriteStep step, const fs::path&, size_t) {
            return step == FileIO::WriteStep::Write ? ENOSPC : 0;
        };
        FileIO::SetSeams(std::move(seams));
        data->SetMusic(true);
        FileIO::SetSeams({});
    }
    EXPECT_EQ(TextOf("Music"), "{\"value\":false}");
    data->SetMusic(true);
    EXPECT_EQ(TextOf("Music"), "{\"value\":true}");
    EXPECT_EQ(log.Count(LogLevel::Error, "Music : "), 1);
}

TEST_F(GameDataTest, EveryValueTypeSurvivesARelaunch) {
    GameData* data = Launch();
    const DateTime spin(2024, 12, 31, 23, 59, 59, 999);
    data->SetRated(true);                                           // bool
    data->SetGDPR(false);                                           // bool, default true
    data->SetHighestScore(std::numeric_limits<int32_t>::max());     // int at its limit
    data->SetStoryDoneId(std::numeric_limits<int32_t>::min());      // int at its limit
    data->Settotal_coin_earn(std::numeric_limits<int64_t>::max());  // long
    data->SetMasterVolume(0.1f);                                    // float without a short binary form
    data->SetCountDownTimeSpin(-1e-7f);                             // tiny negative float
    data->SetTimeSpin(spin);                                        // ticks
    data->SetListIdSkinSpin({3, -1, 3});                            // list of int, duplicates kept
    data->SetListCollectedGift({});                                 // empty list
    data->SetListFruitSave(
        {FruitSaveInfor(2, Vector3(0.5f, -1.25f, 0), Quaternion(0, 0, 0.38268343f, 0.9238795f)),
         FruitSaveInfor(7, Vector3(), Quaternion())});
    BoosterDict boosters;
    boosters.Add(ItemResourceType::Erase, BoosterData{4, true});
    boosters.Add(ItemResourceType::Hint, BoosterData{});
    data->SetDictBoosterData(boosters);
    LevelPlayInfoDict levels;
    levels.Add({5, AnalyticID::GameModeName::story},
               LevelPlayInfoData({5, AnalyticID::GameModeName::story}, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    data->SetDictLevelPlayInfoData(levels);
    StoryLevelDict stories;
    stories.Add(1, 12);
    stories.Add(-3, 0);
    data->SetDictStoryLevelUnlocked(stories);
    const std::string before = ToJsonText(data->Data);

    GameData* again = Relaunch();
    EXPECT_TRUE(again->Rated());
    EXPECT_FALSE(again->GDPR());
    EXPECT_EQ(again->HighestScore(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(again->StoryDoneId(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again->total_coin_earn(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(again->MasterVolume(), 0.1f);
    EXPECT_EQ(again->CountDownTimeSpin(), -1e-7f);
    EXPECT_EQ(again->TimeSpin(), spin);
    EXPECT_EQ(again->ListIdSkinSpin(), (IntList{3, -1, 3}));
    EXPECT_TRUE(again->ListCollectedGift().empty());
    ASSERT_EQ(again->ListFruitSave().size(), 2u);
    EXPECT_EQ(again->ListFruitSave()[0].LocalRotation.z, 0.38268343f);
    EXPECT_EQ(again->DictBoosterData().Count(), 2);
    EXPECT_EQ(again->DictBoosterData()[ItemResourceType::Erase], (BoosterData{4, true}));
    EXPECT_EQ(
        again->DictLevelPlayInfoData()[LevelPlayInfoKey({5, AnalyticID::GameModeName::story})].countBooster,
        9);
    EXPECT_EQ(again->DictStoryLevelUnlocked()[-3], 0);
    // Everything but the launch counters reads back exactly as it was written.
    DataField expected;
    std::string error;
    ASSERT_TRUE(TryFromJsonText(before, expected, error)) << error;
    expected.SessionInDay = again->Data.SessionInDay;
    EXPECT_EQ(ToJsonText(again->Data), ToJsonText(expected));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct Damage {
    const char* label;
    std::string scrambledBytes;  // written over the Coin file
    const char* reasonPart;      // a part of the error line after "Coin : "
};

class GameDataDamagedKeyTest : public GameDataTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameDataDamagedKeyTest, DamagedKeyLoadsItsDefaultAndNoOtherKeyIsTouched) {
    const Damage damages[] = {
        {"empty", "", ""},
        {"not JSON", Xor("{\"value\":12", kDeviceId), ""},
        {"wrong type", Xor("{\"value\":\"twelve\"}", kDeviceId), "value"},
        {"not an object", Xor("[12]", kDeviceId), ""},
    };
    const Damage& damage = damages[GetParam()];
    SCOPED_TRACE(damage.label);
    GameData* data = Launch();
    data->SetCoin(120);
    data->SetDiamond(7);
    WriteRaw(FileOf("Coin"), damage.scrambledBytes);
    std::map<std::string, std::string> others;
    for (const KeyRow& row : ExpectedKeyTable())
        if (std::string(row.name) != "Coin") others[row.name] = ReadRaw(FileOf(row.name));
    log.Clear();

    GameData* again = Relaunch();
    EXPECT_EQ(again->Coin(), 0);
    EXPECT_EQ(again->Diamond(), 7);
    EXPECT_EQ(TextOf("Coin"), "{\"value\":0}");  // replaced by the default
    EXPECT_EQ(log.Count(LogLevel::Info, "Coin"), 1);
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Coin : ")) << errors[0];
    EXPECT_NE(errors[0].find(damage.reasonPart), std::string::npos) << errors[0];
    for (const auto& [name, bytes] : others) {
        if (name == "SessionInDay") continue;  // the relaunch on the same day counts itself
        EXPECT_EQ(ReadRaw(FileOf(name)), bytes) << name << " was touched";
    }
    EXPECT_EQ(again->SessionInDay(), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameDataDamagedKeyTest, ::testing::Range(0, 4));

TEST_F(GameDataTest, UnreadableKeyKeepsItsDefaultAndThePassGoesOn) {
    GameData* data = Launch();
    data->SetCoin(120);
    data->SetDiamond(7);
    fs::remove(FileOf("Coin"));
    fs::create_directory(FileOf("Coin"));  // exists, but reading it fails with an I/O error
    log.Clear();

    GameData* again = Relaunch();
    EXPECT_EQ(again->Coin(), 0);
    EXPECT_EQ(again->Diamond(), 7);
    EXPECT_TRUE(GameData::allDataLoaded);
    EXPECT_EQ(log.Count(LogLevel::Info, "All Data Loaded!!!"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Coin : "), 1);
    EXPECT_TRUE(fs::is_directory(FileOf("Coin")));  // nothing stored was replaced
}

TEST_F(GameDataTest, ClearDataRewritesEveryDefaultAndLeavesTheRest) {
    GameData* data = Launch();
    data->SetCoin(50);
    data->SetMusic(false);
    data->UnlockLevel(4);
    data->SaveFruitList({FruitSaveInfor(1, Vector3(), Quaternion())});
    data->SetDataFake();
    WriteRaw(_folder / "stray.dat", "not ours");

    SaveGameData::ClearData();
    EXPECT_EQ(ToJsonText(data->Data), ToJsonText(DataField{}));
    EXPECT_EQ(SaveFiles().size(), 91u);  // the stray file is gone, every key rewritten
    for (const KeyRow& row : ExpectedKeyTable())
        EXPECT_EQ(TextOf(row.name), std::string("{\"value\":") + row.defaultJson + "}") << row.name;
    EXPECT_EQ(data->CoinFake, 50);                // display counters untouched
    EXPECT_EQ(data->LoadFruitList().size(), 1u);  // the saved board untouched
    EXPECT_TRUE(GameData::allDataLoaded);
}

TEST_F(GameDataTest, SaveAllDataWritesTheModelAsItIs) {
    GameData* data = Launch();
    data->Data.Coin = 31;  // changed in memory only, as the debug panel does
    data->Data.Vibrate = false;
    EXPECT_EQ(TextOf("Coin"), "{\"value\":0}");
    SaveGameData::SaveAllData();
    EXPECT_EQ(TextOf("Coin"), "{\"value\":31}");
    EXPECT_EQ(TextOf("Vibrate"), "{\"value\":false}");
}

TEST_F(GameDataTest, DuplicateDoesNotLoadAgainAndTheModelIsPersistent) {
    GameData* data = Launch();
    EXPECT_TRUE(data->gameObject()->IsPersistent());
    data->Data.Coin = 99;  // a second load pass would replace this with the stored 0
    GameObject::Create("Another GameData")->AddComponent<GameData>();
    Engine::FlushDestroys();
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(data->Data.Coin, 99);
    EXPECT_EQ(data->SessionInDay(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "All Data Loaded!!!"), 1);
    EXPECT_EQ(GameObject::Find("Another GameData")->GetComponent<GameData>(), nullptr);
}

TEST_F(GameDataTest, EmptyDeviceIdentifierStillLoadsAndSaves) {
    DeviceId::Override(std::string());
    GameData* data = Launch();
    EXPECT_TRUE(GameData::allDataLoaded);
    data->SetCoin(8);
    GameData* again = Relaunch();
    EXPECT_EQ(again->Coin(), 8);
}

}  // namespace
}  // namespace gdtest
