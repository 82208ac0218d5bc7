// The seven days of the daily reward as the designers set them (the table "UI/DailyRewardConfig"), and
// the calendar rules of one collection a day: which day of the cycle comes next and whether today's
// reward has been collected. Main thread only for the table's load; the day rules are plain functions.
//
//   DailyRewardConfig config = DailyRewardConfig::Load();
//   int coins = config.GetDailyCoinReward(3);               // 0 when the table has no day 3
//   bool done = DailyDays::IsCollected(data->DayClaimDaily(), DailyDays::TodayKey(WallClock::Now()));
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/engine/TypeName.h"

namespace LoomkitSample::GamePlay::UI {

/// What a day of the cycle gives.
enum class DailyType : int32_t { None = 0, Coin = 1, SkinFruit = 2, BG = 3 };

/// One row of the table.
struct DayInfo {
    int32_t Day = 0;  ///< 1..7
    GamePlay::UI::DailyType DailyType = GamePlay::UI::DailyType::Coin;
    int32_t ThemeId = 0;
    int32_t SkinId = 0;
    int32_t CoinReward = 0;
};

/// The table: the rows in their order.
class DailyRewardConfig {
public:
    /// The resource the table is loaded from.
    static constexpr const char* ResourceName = "UI/DailyRewardConfig";
    /// Days of the cycle.
    static constexpr int32_t DayCount = 7;
    /// The largest coin reward a row may give (twice it still fits in the coin counter's integer).
    static constexpr int32_t MaxCoinReward = 1000000;

    std::vector<DayInfo> DayInfos;

    /// The shipped table: loaded from ResourceName. A missing or damaged table (not an object with a
    /// "DayInfos" list) is logged and gives the FillData rows; a row that cannot be read, or whose day is
    /// outside 1..7, is logged and left out; a type outside the four is logged and read as Coin; a coin
    /// reward below 0 or above MaxCoinReward is logged and clamped.
    static DailyRewardConfig Load();
    /// The same rules over a table's text; `source` names it in the log lines.
    static DailyRewardConfig FromText(std::string_view text, std::string_view source);

    /// The type of the first row whose Day is `id`; Coin when there is none.
    GamePlay::UI::DailyType GetDailyType(int id) const;
    /// The coin reward of that row; 0 when there is none.
    int32_t GetDailyCoinReward(int id) const;
    /// The theme and skin of that row; both 0 when there is none.
    void GetDailySkinId(int id, int& idTheme, int& idSkin) const;
    /// The designers' starting rows: row i gets Day i + 1, type Coin and 20 coins (seven rows).
    void FillData();

private:
    const DayInfo* Find(int id) const;
};

/// The calendar rules. A collection is saved as the local date's key year x 1000 + day of the year
/// (2026-12-31 is 2026365); a value 1..366 saved before the year was kept is a bare day of the year.
namespace DailyDays {

/// The key of a local date.
int32_t TodayKey(const DateTime& local);
/// Whether the last collection `savedClaim` counts as today's, `todayKey` being today's key: a key equal
/// to today's, or one after it (the clock was set back since), or a bare day of the year equal to
/// today's. Nothing saved (0 or below) is never collected; a value that is no date is logged and read as
/// nothing saved.
bool IsCollected(int32_t savedClaim, int32_t todayKey);
/// The saved next day of the cycle, 1..7; a value outside is logged and read as 1.
int32_t CurrentDay(int32_t savedDay);
/// The day after `day` in the cycle (7 is followed by 1).
int32_t NextDay(int32_t day);

}  // namespace DailyDays

}  // namespace LoomkitSample::GamePlay::UI
