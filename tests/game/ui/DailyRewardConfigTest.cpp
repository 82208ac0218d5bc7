// The daily reward's table and its calendar rules: the shipped table gives 20 coins a day, a damaged
// table or row is logged and read safely, and a collection counts for its own calendar date only (a year
// later is a new day, a clock set back keeps today collected, old day-of-year values read as before).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/ui/DailyRewardConfig.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace {

using LoomkitSample::GamePlay::UI::DailyRewardConfig;
using LoomkitSample::GamePlay::UI::DailyType;
using LoomkitSample::GamePlay::UI::DayInfo;
namespace DailyDays = LoomkitSample::GamePlay::UI::DailyDays;

/// A row as text, for failure messages.
std::string Show(const DayInfo& row) {
    return "{day " + std::to_string(row.Day) + ", type " + std::to_string(int(row.DailyType)) + ", coins " +
           std::to_string(row.CoinReward) + "}";
}

// Compares the table field by field and in order. ASSERT_EQ stops this helper when the sizes
// differ, so the loop never indexes past the shorter list. It leaves only the helper, though: the
// calling test goes on, which is what lets a test with a temporary folder still clean up.
void ExpectRows(const DailyRewardConfig& config, const std::vector<DayInfo>& want) {
    ASSERT_EQ(config.DayInfos.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const DayInfo& got = config.DayInfos[i];
        EXPECT_TRUE(got.Day == want[i].Day && got.DailyType == want[i].DailyType &&
                    got.ThemeId == want[i].ThemeId && got.SkinId == want[i].SkinId &&
                    got.CoinReward == want[i].CoinReward)
            << "row " << i << ": " << Show(got) << " instead of " << Show(want[i]);
    }
}

// The rows a default-made config gets from FillData. They are the expected value wherever a whole
// table falls back, so a change to FillData moves these expectations with it; the literal 20 coins
// are checked separately.
std::vector<DayInfo> FilledRows() {
    DailyRewardConfig filled;
    filled.FillData();
    return filled.DayInfos;
}

TEST(DailyRewardConfigTest, TheShippedTableIsTheFilledOneAndLookupsTakeTheFirstRowOfADay) {
    // The capture has to exist before Load runs, since it is what the error count is read from.
    LogCapture log;
    const DailyRewardConfig shipped = DailyRewardConfig::Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ExpectRows(shipped, FilledRows());
    // The row comparison alone would still hold if the file and FillData changed together. These
    // lookups pin the actual promise: every day of the cycle is a Coin day of 20.
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(shipped.GetDailyType(day), DailyType::Coin);
        EXPECT_EQ(shipped.GetDailyCoinReward(day), 20);
    }

    DailyRewardConfig config;
    // The rows are put in directly, past the parser, to get a table with two rows for day 3 and
    // none for day 6. For day 3 the BG row with skin 4 must win over the Coin row with 50 coins
    // behind it.
    config.DayInfos = {
        {3, DailyType::BG, 1, 4, 0}, {3, DailyType::Coin, 0, 0, 50}, {5, DailyType::SkinFruit, 2, 7, 30}};
    // No row holds -1, so the values read below must have been written by GetDailySkinId.
    int theme = -1, skin = -1;
    config.GetDailySkinId(3, theme, skin);
    EXPECT_EQ(config.GetDailyType(3), DailyType::BG) << "the first row of a day";
    EXPECT_EQ(theme, 1);
    EXPECT_EQ(skin, 4);
    config.GetDailySkinId(5, theme, skin);
    EXPECT_EQ(config.GetDailyCoinReward(5), 30);
    EXPECT_EQ(theme, 2);
    EXPECT_EQ(skin, 7);
    // A day the table lacks: Coin with 0 coins, theme and skin 0.
    config.GetDailySkinId(6, theme, skin);
    // Theme and skin still held 2 and 7 from day 5 before the lookup of day 6. Zeros here show
    // that a missing day overwrites both outputs instead of leaving the previous day's values.
    EXPECT_EQ(config.GetDailyType(6), DailyType::Coin);
    EXPECT_EQ(config.GetDailyCoinReward(6), 0);
    EXPECT_EQ(theme, 0);
    EXPECT_EQ(skin, 0);
}

// One table text with the rows it must give and the error it must log.
struct TableCase {
    const char* name;
    const char* text;
    std::vector<DayInfo> rows;  // empty with `filled`: the FillData rows
    // Tells a fallback from a table that is really empty. EmptyList and NotJson both have no rows
    // here, but the first must stay empty and the second must become the FillData rows.
    bool filled;
    const char* logged;  // part of the one error line, "" for none
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyRewardTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(DailyRewardTableTest, IsReadWithItsFaultsLoggedAndSafeDefaults) {
    const TableCase& c = GetParam();
    LogCapture log;
    const DailyRewardConfig config = DailyRewardConfig::FromText(c.text, "test");
    ExpectRows(config, c.filled ? FilledRows() : c.rows);
    // A first character of zero means no error is expected. Otherwise the two counts together say
    // that there is exactly one error line and that it is the expected one, so one fault may not
    // be reported twice.
    if (*c.logged) {
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << testing::PrintToString(log.Lines(LogLevel::Error));
        EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1);
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// A text that is no table, or has no list, falls back as a whole; a bad row affects only itself.
// Day 8 drops its row, while type 9 becomes Coin, -40 coins become 0 and 2147483647 coins are cut
// to MaxCoinReward. 99999999999 does not fit a 32-bit integer, so that row cannot be read and is
// dropped rather than cut. Fields left out read as Coin and 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, DailyRewardTableTest,
    ::testing::Values(
        TableCase{"Rows",
                  R"({"DayInfos":[{"Day":2,"DailyType":3,"ThemeId":1,"SkinId":2,"CoinReward":0},
                                          {"Day":1,"DailyType":1,"CoinReward":35}]})",
                  {{2, DailyType::BG, 1, 2, 0}, {1, DailyType::Coin, 0, 0, 35}},
                  false,
                  ""},
        TableCase{"EmptyList", R"({"DayInfos":[]})", {}, false, ""},
        TableCase{"NotJson", "{ \"DayInfos\": [", {}, true, "is not a table"},
        TableCase{"NoList", R"({"Days":[]})", {}, true, "has no \"DayInfos\" list"},
        TableCase{"ListNotAList", R"({"DayInfos":{"Day":1}})", {}, true, "has no \"DayInfos\" list"},
        TableCase{"RowNotARecord",
                  R"({"DayInfos":["day one",{"Day":4,"CoinReward":9}]})",
                  {{4, DailyType::Coin, 0, 0, 9}},
                  false,
                  "row 0 cannot be read"},
        TableCase{
            "RowWithText", R"({"DayInfos":[{"Day":"2","CoinReward":9}]})", {}, false, "row 0 cannot be read"},
        TableCase{"DayOutside", R"({"DayInfos":[{"Day":8,"CoinReward":9}]})", {}, false, "has day 8"},
        TableCase{"UnknownType",
                  R"({"DayInfos":[{"Day":3,"DailyType":9,"CoinReward":9}]})",
                  {{3, DailyType::Coin, 0, 0, 9}},
                  false,
                  "has type 9"},
        TableCase{"NegativeCoins",
                  R"({"DayInfos":[{"Day":3,"CoinReward":-40}]})",
                  {{3, DailyType::Coin, 0, 0, 0}},
                  false,
                  "gives -40 coins"},
        TableCase{"HugeCoins",
                  R"({"DayInfos":[{"Day":7,"CoinReward":2147483647}]})",
                  {{7, DailyType::Coin, 0, 0, DailyRewardConfig::MaxCoinReward}},
                  false,
                  "gives 2147483647"},
        TableCase{"CoinsPastTheInteger",
                  R"({"DayInfos":[{"Day":7,"CoinReward":99999999999}]})",
                  {},
                  false,
                  "row 0 cannot be read"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(DailyRewardConfigTest, AMissingOrDamagedTableFileGivesTwentyCoinsADay) {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("orchard-daily-table-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, or the first pass could find
    // a file where it needs none.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "UI");
    // The resource root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(root);
    // The null entry has to come first: it stands for the missing file, and the later passes write
    // one. The cast gives all entries the same type, which the list needs to compile.
    for (const char* text : {static_cast<const char*>(nullptr), "[1, 2", "{\"DayInfos\": 7}"}) {
        SCOPED_TRACE(text ? text : "(no file)");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        if (text) std::ofstream(root / "UI" / "DailyRewardConfig.json", std::ios::trunc) << text;
        LogCapture log;
        ExpectRows(DailyRewardConfig::Load(), FilledRows());
        EXPECT_GE(log.Count(LogLevel::Error, "DailyRewardConfig"), 1);
    }
    Resources::SetRoot(previous);
    std::filesystem::remove_all(root);
}

TEST(DailyRewardConfigTest, EveryRowWithADayOutsideTheCycleIsLoggedAndLeftOut) {
    LogCapture log;
    // Two bad rows in one table must give two messages, so reading does not stop at the first. The
    // good row after them is kept.
    const DailyRewardConfig config = DailyRewardConfig::FromText(
        R"({"DayInfos":[{"Day":8},{"Day":-1},{"Day":6,"CoinReward":5}]})", "test");
    ExpectRows(config, {{6, DailyType::Coin, 0, 0, 5}});
    EXPECT_EQ(log.Count(LogLevel::Error, "has day 8"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "has day -1"), 1);
}

// A saved collection value, the local date it is read on, and the answer expected.
struct ClaimCase {
    const char* name;
    // Year times 1000 plus the day of the year, so 2026152 is 1 June 2026. Older saves hold the
    // day of the year alone, such as 152.
    int32_t saved;
    DateTime today;
    bool collected;
    bool logged;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyCollectedTest : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(DailyCollectedTest, ACollectionCountsForItsOwnDate) {
    const ClaimCase& c = GetParam();
    LogCapture log;
    // The saved value is compared with today's key. On 1 June 2026 the key is 2026152: a saved
    // 2026153 is later and still counts as collected, while 2026151 is earlier and does not.
    EXPECT_EQ(DailyDays::IsCollected(c.saved, DailyDays::TodayKey(c.today)), c.collected);
    EXPECT_EQ(log.Count(LogLevel::Warning, "is no date"), c.logged ? 1 : 0);
}

// The time is noon in every case, so the cases differ by calendar date alone.
DateTime Local(int y, int m, int d) {
    return DateTime(y, m, d, 12, 0, 0, DateTimeKind::Local);
}

// 29 February is day 31 + 29 = 60, hence 2028060. On 1 January 2027 the saved 2026365 is below the
// new key 2027001, so the turn of the year opens a new day. 500 is too large for a day of the year
// and too small for a full key, and days 0 and 400 exist in no year: these three warn and count as
// not collected.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyCollectedTest,
    ::testing::Values(ClaimCase{"NothingSaved", 0, Local(2026, 6, 1), false, false},
                      ClaimCase{"Negative", -5, Local(2026, 6, 1), false, false},
                      ClaimCase{"Today", 2026152, Local(2026, 6, 1), true, false},
                      ClaimCase{"Yesterday", 2026151, Local(2026, 6, 1), false, false},
                      ClaimCase{"AYearLater", 2025152, Local(2026, 6, 1), false, false},
                      ClaimCase{"NewYearsDay", 2026365, Local(2027, 1, 1), false, false},
                      ClaimCase{"LeapDay", 2028060, Local(2028, 2, 29), true, false},
                      ClaimCase{"ClockSetBackADay", 2026153, Local(2026, 6, 1), true, false},
                      ClaimCase{"ClockSetBackAYear", 2027152, Local(2026, 6, 1), true, false},
                      ClaimCase{"OldDayOfYearToday", 152, Local(2026, 6, 1), true, false},
                      ClaimCase{"OldDayOfYearOther", 151, Local(2026, 6, 1), false, false},
                      ClaimCase{"NoDateBetween", 500, Local(2026, 6, 1), false, true},
                      ClaimCase{"DayZeroOfAYear", 2026000, Local(2026, 6, 1), false, true},
                      ClaimCase{"DayPastTheYear", 2026400, Local(2026, 6, 1), false, true}),
    [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST(DailyDaysTest, TheCycleRunsOneToSevenAndASavedDayOutsideReadsAsOne) {
    LogCapture log;
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(DailyDays::CurrentDay(day), day);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (int bad : {0, 8, -3, 2147483647}) {
        // Emptied for each value, so the single warning counted below belongs to this value.
        log.Clear();
        EXPECT_EQ(DailyDays::CurrentDay(bad), 1) << bad;
        EXPECT_EQ(log.Count(LogLevel::Warning, "the saved day " + std::to_string(bad)), 1);
    }
    // Entry day - 1 is the day that follows: day 1 gives 2, and day 7 wraps to 1.
    const std::vector<int> next{2, 3, 4, 5, 6, 7, 1};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(DailyDays::NextDay(day), next[size_t(day - 1)]) << day;
    // 12 is first read as day 1 and then moved on, giving 2 and not 13.
    EXPECT_EQ(DailyDays::NextDay(12), 2) << "a day outside the cycle moves on from day 1";
}

}  // namespace
