// The daily reward's table and the saved progress it is read against. The first twelve bytes are the
// saved next day, the saved last collection and a theme, as three little-endian integers; the rest is
// the table's text, read both as a resource file and from memory. Whatever the input, the days, types,
// coins, themes and day rules stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/ui/DailyRewardConfig.h"
#include "platform/engine/DateTime.h"
#include "platform/storage/Resources.h"

using namespace LoomkitSample::GamePlay::UI;

namespace {

int32_t Read32(const uint8_t* data, size_t size, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        if (at + i < size) value |= uint32_t(data[at + i]) << (8 * i);
    int32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckTable(const DailyRewardConfig& config, int32_t savedDay, int32_t theme) {
    for (const DayInfo& row : config.DayInfos) {
        Check(row.Day >= 1 && row.Day <= DailyRewardConfig::DayCount);
        Check(row.CoinReward >= 0 && row.CoinReward <= DailyRewardConfig::MaxCoinReward);
        const auto type = static_cast<int32_t>(row.DailyType);
        Check(type >= 0 && type <= 3);
    }
    for (int id : {savedDay, -1, 0, 1, 4, 7, 8, theme}) {
        const auto type = static_cast<int32_t>(config.GetDailyType(id));
        Check(type >= 0 && type <= 3);
        const int32_t coins = config.GetDailyCoinReward(id);
        Check(coins >= 0 && coins <= DailyRewardConfig::MaxCoinReward);
        int idTheme = -7, idSkin = -7;
        config.GetDailySkinId(id, idTheme, idSkin);
        Check(idTheme != -7 && idSkin != -7);
        // Twice the day's coins, what day 7 and the double pay, fits the counter.
        Check(2 * int64_t(coins) <= INT32_MAX);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int32_t savedDay = Read32(data, size, 0);
    const int32_t savedClaim = Read32(data, size, 4);
    const int32_t theme = Read32(data, size, 8);
    const std::string_view text = size > 12 ? Fuzz::Text(data + 12, size - 12) : std::string_view{};

    CheckTable(DailyRewardConfig::FromText(text, "fuzz"), savedDay, theme);
    const std::filesystem::path root = Fuzz::FreshFolder("assets");
    Fuzz::WriteFile(root / (std::string(DailyRewardConfig::ResourceName) + ".json"), text);
    Resources::SetRoot(root);
    CheckTable(DailyRewardConfig::Load(), savedDay, theme);
    Resources::SetRoot({});

    const int32_t day = DailyDays::CurrentDay(savedDay);
    Check(day >= 1 && day <= DailyRewardConfig::DayCount);
    const int32_t next = DailyDays::NextDay(savedDay);
    Check(next >= 1 && next <= DailyRewardConfig::DayCount);
    for (const DateTime& today : {DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Local),
                                  DateTime(2028, 12, 31, 23, 59, 59, DateTimeKind::Local),
                                  DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local),
                                  DateTime(9999, 12, 31, 0, 0, 0, DateTimeKind::Local)}) {
        const int32_t key = DailyDays::TodayKey(today);
        // Today's own key always counts as collected; nothing saved never does.
        Check(DailyDays::IsCollected(key, key));
        Check(!DailyDays::IsCollected(0, key));
        (void)DailyDays::IsCollected(savedClaim, key);
    }
    return 0;
}
