// The key table, the model record and the small records: defaults, stored names and shapes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_map>

#include "core/enums/AnalyticID.h"
#include "core/enums/BoosterType.h"
#include "framework/data/DataField.h"
#include "framework/data/GameDataControl.h"
#include "framework/data/ResourceItems.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "tests/framework/data/GameDataFixture.h"

namespace gdtest {
namespace {

using Loomkit::APIs::Scripts::AnalyticID;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceType;

// The 91 keys run from 1 to 93 with 62 and 63 unused, so a row's position is not its value: index
// 61 holds LastTimeLogin, which is 64. The expected table is kept by hand apart from the enum, so
// a renumbered or renamed key fails here. Names matter as much as values, because save file names
// are derived from them.
TEST(GameDataKeysTest, EnumHoldsExactlyTheSaveKeysWithTheirValuesAndNames) {
    const auto& rows = ExpectedKeyTable();
    // Both sizes are asserted before the loop, because one index walks the expected rows and
    // kGameDataKeys together.
    ASSERT_EQ(rows.size(), 91u);
    ASSERT_EQ(kGameDataKeyCount, 91);
    for (size_t i = 0; i < rows.size(); ++i) {
        const eData key = kGameDataKeys[i];
        EXPECT_EQ(static_cast<int>(key), rows[i].value) << rows[i].name;
        EXPECT_EQ(EnumName(key), rows[i].name);
        // Parsing starts from None, which has no row, so a parser that reports success without
        // writing a result fails the comparison below.
        eData parsed = eData::None;
        ASSERT_TRUE(EnumParse(rows[i].name, parsed)) << rows[i].name;
        EXPECT_EQ(parsed, key);
    }
    EXPECT_EQ(EnumName(eData::None), "None");
    EXPECT_EQ(static_cast<int>(eData::None), 0);
}

// Serializes an untouched DataField and compares it with the table member by member. Order counts
// too: the third member must be Rated, not merely present somewhere.
TEST(GameDataKeysTest, FreshDataFieldHoldsEveryDefaultInKeyOrder) {
    const Json j = JsonDetail::WriteValue<Json>(DataField{});
    const auto& rows = ExpectedKeyTable();
    ASSERT_EQ(j.size(), rows.size());
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), rows[i].name) << "member " << i << " is out of key order";
        // Comparing the dumped text also pins the number type: a float default must appear as 1.0
        // and an integer one as 0.
        EXPECT_EQ(it.value().dump(), rows[i].defaultJson) << rows[i].name;
    }
}

TEST(GameDataKeysTest, DataFieldReadsBackWhatItWritesAndKeepsAbsentMembers) {
    // Each value set here differs from its default, so a member lost on writing or reading would
    // change the text of the copy.
    DataField data;
    data.Coin = 77;
    data.MasterVolume = 0.25f;
    data.ListIdSkinSpin = {4, 5};
    data.DictStoryLevelUnlocked.Add(2, 9);
    // Nine billion is above the 32-bit maximum of 2147483647, so this member must stay 64 bits
    // wide through the round trip.
    data.total_coin_earn = 9'000'000'000;
    DataField back;
    std::string error;
    ASSERT_TRUE(TryFromJsonText(ToJsonText(data), back, error)) << error;
    EXPECT_EQ(ToJsonText(back), ToJsonText(data));

    // Saves may lack members. The three defaults checked after Coin are true, -1 and a list
    // holding 0, so a reader that cleared absent members to zero or empty would be caught.
    DataField partial;
    ASSERT_TRUE(TryFromJsonText(R"({"Coin":5})", partial, error)) << error;
    EXPECT_EQ(partial.Coin, 5);
    EXPECT_TRUE(partial.GDPR);
    EXPECT_EQ(partial.StoryDoneId, -1);
    EXPECT_EQ(partial.ListLevelUnlockID, IntList{0});
}

TEST(GameDataKeysTest, FileNameCheckPassesOnThisDeviceAndNamesAClash) {
    LogCapture log;
    // File names are scrambled with the device identifier, so it is fixed here to make the result
    // the same on every machine.
    DeviceId::Override(std::string(kDeviceId));
    EXPECT_TRUE(GameDataControl::CheckFileNames());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // A naming in which two keys land on one file is reported with both keys and the file.
    auto clashing = [](eData key) {
        // Every other key falls back to its own unique enum name, which leaves Music and Vibrate
        // as the only possible clash and makes the count of one error exact.
        return key == eData::Music     ? std::string("4242.dat")
               : key == eData::Vibrate ? "4242.dat"
                                       : EnumName(key);
    };
    EXPECT_FALSE(GameDataControl::CheckFileNames(clashing));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Music and Vibrate share the file 4242.dat"), 1);
    // The override is process-wide state, so it is removed for the tests that run afterwards.
    DeviceId::Override(std::nullopt);
}

TEST(GameDataRecordsTest, RecordsWriteTheirMembersUnderTheStoredNames) {
    // Compares the full JSON text, so member names, their order and number formats are all fixed.
    // The statistics record gets 1 to 9 in its counters, so two swapped members would show. Enums
    // are stored as numbers, for example main as 1 and story as 2.
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {ToJsonText(LevelPlayInfoKey{3, AnalyticID::GameModeName::main}), R"({"level":3,"gameMode":1})"},
        {ToJsonText(BoosterData{}), R"({"amount":1,"unlocked":false})"},
        {ToJsonText(LevelPlayInfoData({2, AnalyticID::GameModeName::story}, 1, 2, 3, 4, 5, 6, 7, 8, 9)),
         R"({"levelId":{"level":2,"gameMode":2},"playCount":1,"victoryCount":2,"loseCount":3,"deadCount":4,)"
         R"("reviveCount":5,"skipCount":6,"replayCount":7,"score":8,"countBooster":9})"},
        {ToJsonText(
             FruitListWrapper{{FruitSaveInfor(3, Vector3(1.5f, -2, 0), Quaternion(0, 0, 0.5f, 0.75f))}}),
         R"({"FruitList":[{"IdFruit":3,"LocalPosition":{"x":1.5,"y":-2.0,"z":0.0},)"
         R"("LocalRotation":{"x":0.0,"y":0.0,"z":0.5,"w":0.75}}]})"},
        {ToJsonText(SkinAdsProgress(4, 2)), R"({"id":4,"currentProgress":2})"},
        {ToJsonText(CurrencyInfo(ItemResourceType::Diamond, 30)), R"({"itemResourceType":2,"value":30})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(GameDataRecordsTest, LevelKeysAreEqualByLevelAndModeAndFindTheSameEntry) {
    const LevelPlayInfoKey a{3, AnalyticID::GameModeName::main};
    const LevelPlayInfoKey b{3, AnalyticID::GameModeName::main};
    const LevelPlayInfoKey story{3, AnalyticID::GameModeName::story};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, story);
    // Equal keys must hash alike, or a lookup with b could miss the entry added under a.
    EXPECT_EQ(std::hash<LevelPlayInfoKey>{}(a), std::hash<LevelPlayInfoKey>{}(b));

    LevelPlayInfoDict dict;
    dict.Add(a, LevelPlayInfoData(a, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(dict.ContainsKey(b));
    EXPECT_FALSE(dict.ContainsKey(story));
    dict.Add(b, LevelPlayInfoData(b, 2, 0, 0, 0, 0, 0, 0, 0, 0));  // refused: one entry per level and mode
    EXPECT_EQ(dict.Count(), 1);
    // The first record stays: the refused Add carried playCount 2, yet 1 is still read.
    EXPECT_EQ(dict[b].playCount, 1);
}

TEST(GameDataRecordsTest, ResourceCategoriesFollowTheTable) {
    // Only 1 and 2 are currency and 10 to 13 boosters. The values 0, 14 and -1 lie outside the
    // kinds 1 to 13 and must fall back to "other" rather than fail.
    const std::pair<int, const char*> cases[] = {
        {0, "other"},    {1, "currency"}, {2, "currency"}, {3, "other"},  {4, "other"},    {5, "other"},
        {6, "other"},    {7, "other"},    {8, "other"},    {9, "other"},  {10, "booster"}, {11, "booster"},
        {12, "booster"}, {13, "booster"}, {14, "other"},   {-1, "other"},
    };
    for (auto [value, category] : cases)
        EXPECT_EQ(ItemResourceData::GetTypeItem(static_cast<ItemResourceType>(value)), category) << value;
}

TEST(GameDataRecordsTest, ResourceTableLoadsFromTheAssetsWithOneIconPerKind) {
    LogCapture log;
    const ItemResourceData table = ItemResourceData::Instance();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Gathers the kinds as numbers, so the comparison below shows both a missing kind and an
    // unexpected one, whatever the order of the table.
    std::set<int> kinds;
    for (const auto& info : table.listItemResource) {
        kinds.insert(static_cast<int>(info.type));
        EXPECT_FALSE(info.icon.empty());
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    auto coin = table.GetItemResourceInfo(ItemResourceType::Coin);
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(coin->type, ItemResourceType::Coin);
    // None has no entry, so the lookup answers with an empty optional and callers must test it
    // before use.
    EXPECT_FALSE(table.GetItemResourceInfo(ItemResourceType::None).has_value());
}

// Pins sample values and names of enums used across the code. Names are compared letter by letter,
// Skake included, so respelling one fails here.
TEST(GameDataRecordsTest, SharedEnumerationsKeepTheirValuesAndNames) {
    EXPECT_EQ(static_cast<int>(AnalyticID::LocationTracking::resume_inter), 208);
    EXPECT_EQ(static_cast<int>(AnalyticID::LocationTracking::start_level), 66);
    EXPECT_EQ(EnumName(AnalyticID::LocationTracking::daily_reward_popup), "daily_reward_popup");
    EXPECT_EQ(EnumName(AnalyticID::AdsType::app_open), "app_open");
    EXPECT_EQ(static_cast<int>(AnalyticID::AdsType::app_open), 5);
    EXPECT_EQ(static_cast<int>(AnalyticID::ButtonID::collection_get_gift), 80);
    EXPECT_EQ(static_cast<int>(AnalyticID::ScreenID::loading_trasistion_fx), 66);
    EXPECT_EQ(EnumName(AnalyticID::GamePlayState::playing), "playing");
    EXPECT_EQ(EnumName(LoomkitSample::Scripts::UI::ResourcesItems::BoosterType::Skake), "Skake");
    EXPECT_EQ(EnumName(LoadingPlacement::app_open), "app_open");
    // The values have gaps: resume_inter is 208 although there are only 79 entries, so the count
    // cannot be read off the largest value.
    EXPECT_EQ(EnumValues<AnalyticID::LocationTracking>().size(), 79u);
}

}  // namespace
}  // namespace gdtest
