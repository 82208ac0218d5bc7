// The save keys of the game data: one file per key, named after the key. The key names are part of the
// stored format (every save file's name derives from one), so they are spelled exactly as they stand here.
//
// ORCHARD_GAME_DATA_KEYS is the one table every per-key pass is built from: the enumeration and its names,
// the members of DataField and their defaults, the properties of GameData, the load and save passes and
// the file names. Each row is X(value, name, stored type, default, property kind), in ascending value order
// (values 62 and 63 are unused). Property kinds:
//   Value     a getter and a setter that saves the key at once
//   Ticks     a date-time getter and setter over the stored 64-bit tick count
//   Coin      the coin balance: its setter also reports the balance to analytics
//   Level     the current level: its setter caps the value and mirrors it into LevelUnlocked
//   ReadOnly  a getter only (the list is changed by dedicated operations)
// The stored types name aliases declared in framework/data/GameDataRecords.h.
#pragma once

#include <cstdint>

#include "platform/engine/TypeName.h"

// clang-format off
#define ORCHARD_GAME_DATA_KEYS(X) \
    X(1, FirstOpen, bool, false, Value)                         \
    X(2, FirstPlay, bool, false, Value)                         \
    X(3, Rated, bool, false, Value)                             \
    X(4, RateStep, int32_t, 0, Value)                           \
    X(5, CanRated, bool, false, Value)                          \
    X(6, RemoveAds, bool, false, Value)                         \
    X(7, TutBomb, bool, false, Value)                           \
    X(8, TutShake, bool, false, Value)                          \
    X(9, TutUpgrade, bool, false, Value)                        \
    X(10, TutRemove, bool, false, Value)                        \
    X(11, CanShowAdBreak, bool, false, Value)                   \
    X(12, GDPR, bool, true, Value)                              \
    X(13, GDPRShowed, bool, false, Value)                       \
    X(14, PlayTime, int32_t, 0, Value)                          \
    X(15, GettedFirstFreeCat, bool, false, Value)               \
    X(16, MuteAll, bool, false, Value)                          \
    X(17, Music, bool, true, Value)                             \
    X(18, SoundFX, bool, true, Value)                           \
    X(19, Vibrate, bool, true, Value)                           \
    X(20, MasterVolume, float, 1.0f, Value)                     \
    X(21, MusicVolume, float, 1.0f, Value)                      \
    X(22, SoundFXVolume, float, 1.0f, Value)                    \
    X(23, Coin, int32_t, 0, Coin)                               \
    X(24, Diamond, int32_t, 0, Value)                           \
    X(25, DictBoosterData, BoosterDict, {}, Value)              \
    X(26, VictoryCount, int32_t, 0, Value)                      \
    X(27, LoseCount, int32_t, 0, Value)                         \
    X(28, WinStreak, int32_t, 0, Value)                         \
    X(29, LoseStreak, int32_t, 0, Value)                        \
    X(30, PlayedCount, int32_t, 0, Value)                       \
    X(31, HighestScore, int32_t, 0, Value)                      \
    X(32, CurrentScore, int32_t, 0, Value)                      \
    X(33, ListFruitSave, FruitSaveList, {}, Value)              \
    X(34, BoosterBomb, int32_t, 1, Value)                       \
    X(35, BoosterRemove, int32_t, 1, Value)                     \
    X(36, BoosterShake, int32_t, 1, Value)                      \
    X(37, BoosterUpgrade, int32_t, 1, Value)                    \
    X(38, CountFruitDroped, int32_t, 0, Value)                  \
    X(39, CurrentLevel, int32_t, 1, Level)                      \
    X(40, LevelUnlocked, int32_t, 1, Value)                     \
    X(41, ListLevelUnlockID, IntList, {0}, ReadOnly)            \
    X(42, DictLevelPlayInfoData, LevelPlayInfoDict, {}, Value)  \
    X(43, DictStoryLevelUnlocked, StoryLevelDict, {}, Value)    \
    X(44, StoryDoneId, int32_t, -1, Value)                      \
    X(45, DayLogin, int64_t, 1, Ticks)                          \
    X(46, FirstSkinCollected, bool, false, Value)               \
    X(47, DayDailyReward, int32_t, 1, Value)                    \
    X(48, DayClaimDaily, int32_t, 0, Value)                     \
    X(49, StartAngleSpin, float, 0.0f, Value)                   \
    X(50, CanSpin, bool, false, Value)                          \
    X(51, TimeSpin, int64_t, 1, Ticks)                          \
    X(52, CountDownTimeSpin, float, -1.0f, Value)               \
    X(53, ListIdSkinSpin, IntList, {}, Value)                   \
    X(54, CurrentLanguage, int32_t, 0, Value)                   \
    X(55, CurrentHeart, int32_t, 0, Value)                      \
    X(56, TimeToAddHeart, int64_t, 0, Ticks)                    \
    X(57, TimeEndUnlimitedHeart, int64_t, 0, Ticks)             \
    X(58, ProgressSkin, float, 0.0f, Value)                     \
    X(59, DoneCollection, bool, false, Value)                   \
    X(60, ListCollectedGift, IntList, {}, Value)                \
    X(61, CatCollected, IntList, {}, Value)                     \
    X(64, LastTimeLogin, int64_t, 0, Ticks)                     \
    X(65, FirstTimeLogin, int64_t, 0, Ticks)                    \
    X(66, SessionInDay, int32_t, 0, Value)                      \
    X(67, ShowedDailyReward, bool, false, Value)                \
    X(68, SkinSelectedID, int32_t, 0, Value)                    \
    X(69, BGSelectedID, int32_t, 0, Value)                      \
    X(70, ThemeSelected, int32_t, 0, Value)                     \
    X(71, ftue1_tutorial_lv1_swipe_cat_0, bool, false, Value)   \
    X(72, ftue1_lv1_swipe_cat_1, bool, false, Value)            \
    X(73, ftue1_lv1_click_next, bool, false, Value)             \
    X(74, ftue1_x2_bonus_ads, bool, false, Value)               \
    X(75, ftue1_lv2_swipe_cat_0, bool, false, Value)            \
    X(76, ftue1_lv2_swipe_cat_1, bool, false, Value)            \
    X(77, ftue1_lv2_swipe_cat_2, bool, false, Value)            \
    X(78, ftue1_lv2_swipe_cat_3, bool, false, Value)            \
    X(79, ftue1_lv2_click_next, bool, false, Value)             \
    X(80, ftue1_user_click_booster_clue, bool, false, Value)    \
    X(81, ftue1_user_click_booster_bulb, bool, false, Value)    \
    X(82, ftue1_user_claim_cat, bool, false, Value)             \
    X(83, ftue1_loading_finish, bool, false, Value)             \
    X(84, ftue1_user_click_booster_eraser, bool, false, Value)  \
    X(85, ftue1_user_click_booster_hint, bool, false, Value)    \
    X(86, _check_first_launched_time, bool, false, Value)       \
    X(87, ftue1_lv1_music_on, bool, false, Value)               \
    X(88, ftue1_lv1_show_result, bool, false, Value)            \
    X(89, ftue1_user_click_daily_reward, bool, false, Value)    \
    X(90, ftue1_user_click_story_mode, bool, false, Value)      \
    X(91, _first_launched_time, int64_t, 0, Ticks)              \
    X(92, rv_count, int32_t, 0, Value)                          \
    X(93, total_coin_earn, int64_t, 0, Value)

// clang-format on

namespace LoomkitSample::GameDataScripts::Scripts {

/// The save keys; `None` has no file.
enum class eData : int32_t {
    None = 0,
#define ORCHARD_EDATA_ENUMERATOR_(value, name, type, def, kind) name = value,
    ORCHARD_GAME_DATA_KEYS(ORCHARD_EDATA_ENUMERATOR_)
#undef ORCHARD_EDATA_ENUMERATOR_
};

/// How many save keys there are (every key except `None`).
inline constexpr int kGameDataKeyCount = 0
#define ORCHARD_EDATA_COUNT_(value, name, type, def, kind) +1
    ORCHARD_GAME_DATA_KEYS(ORCHARD_EDATA_COUNT_)
#undef ORCHARD_EDATA_COUNT_
    ;

/// Every save key in ascending value order (the order of the load and save passes).
inline constexpr eData kGameDataKeys[] = {
#define ORCHARD_EDATA_LIST_(value, name, type, def, kind) eData::name,
    ORCHARD_GAME_DATA_KEYS(ORCHARD_EDATA_LIST_)
#undef ORCHARD_EDATA_LIST_
};

}  // namespace LoomkitSample::GameDataScripts::Scripts

/// The key names, exactly as declared: the name of a key is the name its file derives from.
template <>
struct EnumTable<LoomkitSample::GameDataScripts::Scripts::eData> {
    static const std::vector<std::pair<LoomkitSample::GameDataScripts::Scripts::eData, std::string_view>>&
    Entries() {
        using E = LoomkitSample::GameDataScripts::Scripts::eData;
        static const std::vector<std::pair<E, std::string_view>> entries{
            {E::None, "None"},
#define ORCHARD_EDATA_NAME_(value, name, type, def, kind) {E::name, #name},
            ORCHARD_GAME_DATA_KEYS(ORCHARD_EDATA_NAME_)
#undef ORCHARD_EDATA_NAME_
        };
        return entries;
    }
};
