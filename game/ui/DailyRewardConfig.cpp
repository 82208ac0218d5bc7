/*
 * Reads the daily reward table into checked rows and does the date arithmetic for one collection a
 * day. Load and FromText differ only in where the JSON comes from; both pass it to FromJson, which
 * repairs or drops single rows, and both fall back to FillData when there is no usable table. The
 * getters go through Find and return defaults for a day without a row. The DailyDays functions
 * keep no state and work only on the saved numbers passed in.
 */
#include "game/ui/DailyRewardConfig.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"

namespace LoomkitSample::GamePlay::UI {

ORCHARD_JSON_RECORD(DayInfo, Day, DailyType, ThemeId, SkinId, CoinReward)

namespace {

// The fallback log messages spell out 20, so they must change together with this value.
constexpr int32_t kFillCoins = 20;
// Also the border between the two saved forms: the smallest dated key, day 1 of year 1, is 1001,
// so a bare day and a key cannot be confused.
constexpr int32_t kDaysPerYearMax = 366;
// Must stay above 366 so that the day never spills into the year; saved keys are also split with
// it, so another value would misread them.
constexpr int32_t kKeyPerYear = 1000;

bool KnownType(GamePlay::UI::DailyType type) {
    // The enum can hold any 32-bit integer, so the range is tested on the number. This relies on
    // the types being contiguous from None to BG; a type added after BG needs a new upper bound.
    const auto value = static_cast<int32_t>(type);
    return value >= static_cast<int32_t>(DailyType::None) && value <= static_cast<int32_t>(DailyType::BG);
}

std::string Where(std::string_view source, size_t row) {
    return "DailyRewardConfig: " + std::string(source) + " row " + std::to_string(row);
}

// A bad row costs only itself. A list that is present but empty, or loses all its rows, stays
// empty without FillData, and the getters then answer Coin and 0 coins.
DailyRewardConfig FromJson(const Json& table, std::string_view source) {
    DailyRewardConfig config;
    auto list = table.find("DayInfos");
    if (list == table.end() || !list->is_array()) {
        Debug::LogError("DailyRewardConfig: " + std::string(source) +
                        " has no \"DayInfos\" list; every day gives 20 coins");
        config.FillData();
        return config;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        DayInfo row;
        std::string error;
        if (!TryFromJson((*list)[i], row, error)) {
            Debug::LogError(Where(source, i) + " cannot be read (" + error + "); it is left out");
            continue;
        }
        // Tested before type and coins, so a row that is dropped for its day is not also logged
        // for the others.
        if (row.Day < 1 || row.Day > DailyRewardConfig::DayCount) {
            Debug::LogError(Where(source, i) + " has day " + std::to_string(row.Day) +
                            ", not 1..7; it is left out");
            continue;
        }
        if (!KnownType(row.DailyType)) {
            Debug::LogError(Where(source, i) + " has type " +
                            std::to_string(static_cast<int32_t>(row.DailyType)) +
                            ", not 0..3; it is read as Coin");
            row.DailyType = DailyType::Coin;
        }
        if (row.CoinReward < 0 || row.CoinReward > DailyRewardConfig::MaxCoinReward) {
            // For example, 1500000 becomes 1000000 and -5 becomes 0; the row itself is kept.
            const int32_t clamped = std::clamp(row.CoinReward, 0, DailyRewardConfig::MaxCoinReward);
            Debug::LogError(Where(source, i) + " gives " + std::to_string(row.CoinReward) +
                            " coins; it gives " + std::to_string(clamped));
            row.CoinReward = clamped;
        }
        // Duplicate days are kept too; Find returns the first, so the earlier row wins.
        config.DayInfos.push_back(row);
    }
    return config;
}

}  // namespace

DailyRewardConfig DailyRewardConfig::Load() {
    std::optional<Json> table = Resources::LoadJson(ResourceName);
    if (!table) {
        Debug::LogError(std::string("DailyRewardConfig: the table \"") + ResourceName +
                        "\" cannot be read; every day gives 20 coins");
        DailyRewardConfig config;
        config.FillData();
        return config;
    }
    return FromJson(*table, ResourceName);
}

DailyRewardConfig DailyRewardConfig::FromText(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> table = ParseJsonObject(text, error);
    if (!table) {
        Debug::LogError("DailyRewardConfig: " + std::string(source) + " is not a table (" + error +
                        "); every day gives 20 coins");
        DailyRewardConfig config;
        config.FillData();
        return config;
    }
    return FromJson(*table, source);
}

const DayInfo* DailyRewardConfig::Find(int id) const {
    for (const DayInfo& row : DayInfos)
        if (row.Day == id) return &row;
    return nullptr;
}

GamePlay::UI::DailyType DailyRewardConfig::GetDailyType(int id) const {
    const DayInfo* row = Find(id);
    return row ? row->DailyType : DailyType::Coin;
}

int32_t DailyRewardConfig::GetDailyCoinReward(int id) const {
    const DayInfo* row = Find(id);
    return row ? row->CoinReward : 0;
}

void DailyRewardConfig::GetDailySkinId(int id, int& idTheme, int& idSkin) const {
    const DayInfo* row = Find(id);
    idTheme = row ? row->ThemeId : 0;
    idSkin = row ? row->SkinId : 0;
}

void DailyRewardConfig::FillData() {
    // Replaces whatever rows were there; theme and skin stay at their default 0.
    DayInfos.assign(DayCount, DayInfo{});
    for (int32_t i = 0; i < DayCount; ++i) {
        DayInfos[size_t(i)].Day = i + 1;
        DayInfos[size_t(i)].DailyType = DailyType::Coin;
        DayInfos[size_t(i)].CoinReward = kFillCoins;
    }
}

namespace DailyDays {

int32_t TodayKey(const DateTime& local) {
    // 1 February 2026 gives 2026 * 1000 + 32 = 2026032. Later dates always give larger keys, also
    // across New Year (2026365, then 2027001), which IsCollected relies on.
    return local.Year() * kKeyPerYear + local.DayOfYear();
}

bool IsCollected(int32_t savedClaim, int32_t todayKey) {
    if (savedClaim <= 0) return false;
    // A bare day has no year to compare: 32 matches 2026032 because 2026032 % 1000 is 32, and it
    // would match 2027032 as well.
    if (savedClaim <= kDaysPerYearMax) return savedClaim == todayKey % kKeyPerYear;
    const int32_t day = savedClaim % kKeyPerYear;
    const int32_t year = savedClaim / kKeyPerYear;
    // Rejects values such as 2026400 (day 400), 2026000 (day 0) and 500 (year 0). Without this
    // test, a damaged large number would pass the comparison below and keep the reward closed.
    if (year < 1 || year > 9999 || day < 1 || day > kDaysPerYearMax) {
        Debug::LogWarning("DailyReward: the saved last collection " + std::to_string(savedClaim) +
                          " is no date; today's reward is open");
        return false;
    }
    // With 2026365 saved, today's key 2026364 still counts as collected, while 2027001 opens the
    // next reward.
    return savedClaim >= todayKey;
}

int32_t CurrentDay(int32_t savedDay) {
    if (savedDay >= 1 && savedDay <= DailyRewardConfig::DayCount) return savedDay;
    Debug::LogWarning("DailyReward: the saved day " + std::to_string(savedDay) +
                      " is not 1..7; day 1 is next");
    return 1;
}

int32_t NextDay(int32_t day) {
    // An invalid day is treated as 1 without a log line, so 0 gives 2.
    const int32_t current = day >= 1 && day <= DailyRewardConfig::DayCount ? day : 1;
    // The remainder wraps the cycle: 3 gives 3 + 1 = 4, and 7 gives 0 + 1 = 1.
    return current % DailyRewardConfig::DayCount + 1;
}

}  // namespace DailyDays

}  // namespace LoomkitSample::GamePlay::UI
