// Test helpers of the game data: the save keys written out by hand (key -> default as JSON), an
// independent reader of the save-file format, recording hooks, and a fixture with a fresh data folder,
// a fixed device identifier and a frozen wall clock per test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTimeManager.h"
#include "framework/data/GameData.h"
#include "framework/data/GameDataHooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

namespace gdtest {

namespace fs = std::filesystem;
using namespace LoomkitSample::GameDataScripts::Scripts;
using LoomkitSample::Scripts::UI::ResourcesItems::CurrencyInfo;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData;
using QuorrinUlts::DateTimeScripts::DateTimeManager;

/// One row of the key table: value, exact name, default as the JSON the save file holds.
struct KeyRow {
    int value;
    const char* name;
    const char* defaultJson;
};

/// The 91 save keys in ascending value order with their defaults, written out apart from the code's table.
inline const std::vector<KeyRow>& ExpectedKeyTable() {
    static const std::vector<KeyRow> rows{
        {1, "FirstOpen", "false"},
        {2, "FirstPlay", "false"},
        {3, "Rated", "false"},
        {4, "RateStep", "0"},
        {5, "CanRated", "false"},
        {6, "RemoveAds", "false"},
        {7, "TutBomb", "false"},
        {8, "TutShake", "false"},
        {9, "TutUpgrade", "false"},
        {10, "TutRemove", "false"},
        {11, "CanShowAdBreak", "false"},
        {12, "GDPR", "true"},
        {13, "GDPRShowed", "false"},
        {14, "PlayTime", "0"},
        {15, "GettedFirstFreeCat", "false"},
        {16, "MuteAll", "false"},
        {17, "Music", "true"},
        {18, "SoundFX", "true"},
        {19, "Vibrate", "true"},
        {20, "MasterVolume", "1.0"},
        {21, "MusicVolume", "1.0"},
        {22, "SoundFXVolume", "1.0"},
        {23, "Coin", "0"},
        {24, "Diamond", "0"},
        {25, "DictBoosterData", "{\"list\":[]}"},
        {26, "VictoryCount", "0"},
        {27, "LoseCount", "0"},
        {28, "WinStreak", "0"},
        {29, "LoseStreak", "0"},
        {30, "PlayedCount", "0"},
        {31, "HighestScore", "0"},
        {32, "CurrentScore", "0"},
        {33, "ListFruitSave", "[]"},
        {34, "BoosterBomb", "1"},
        {35, "BoosterRemove", "1"},
        {36, "BoosterShake", "1"},
        {37, "BoosterUpgrade", "1"},
        {38, "CountFruitDroped", "0"},
        {39, "CurrentLevel", "1"},
        {40, "LevelUnlocked", "1"},
        {41, "ListLevelUnlockID", "[0]"},
        {42, "DictLevelPlayInfoData", "{\"list\":[]}"},
        {43, "DictStoryLevelUnlocked", "{\"list\":[]}"},
        {44, "StoryDoneId", "-1"},
        {45, "DayLogin", "1"},
        {46, "FirstSkinCollected", "false"},
        {47, "DayDailyReward", "1"},
        {48, "DayClaimDaily", "0"},
        {49, "StartAngleSpin", "0.0"},
        {50, "CanSpin", "false"},
        {51, "TimeSpin", "1"},
        {52, "CountDownTimeSpin", "-1.0"},
        {53, "ListIdSkinSpin", "[]"},
        {54, "CurrentLanguage", "0"},
        {55, "CurrentHeart", "0"},
        {56, "TimeToAddHeart", "0"},
        {57, "TimeEndUnlimitedHeart", "0"},
        {58, "ProgressSkin", "0.0"},
        {59, "DoneCollection", "false"},
        {60, "ListCollectedGift", "[]"},
        {61, "CatCollected", "[]"},
        {64, "LastTimeLogin", "0"},
        {65, "FirstTimeLogin", "0"},
        {66, "SessionInDay", "0"},
        {67, "ShowedDailyReward", "false"},
        {68, "SkinSelectedID", "0"},
        {69, "BGSelectedID", "0"},
        {70, "ThemeSelected", "0"},
        {71, "ftue1_tutorial_lv1_swipe_cat_0", "false"},
        {72, "ftue1_lv1_swipe_cat_1", "false"},
        {73, "ftue1_lv1_click_next", "false"},
        {74, "ftue1_x2_bonus_ads", "false"},
        {75, "ftue1_lv2_swipe_cat_0", "false"},
        {76, "ftue1_lv2_swipe_cat_1", "false"},
        {77, "ftue1_lv2_swipe_cat_2", "false"},
        {78, "ftue1_lv2_swipe_cat_3", "false"},
        {79, "ftue1_lv2_click_next", "false"},
        {80, "ftue1_user_click_booster_clue", "false"},
        {81, "ftue1_user_click_booster_bulb", "false"},
        {82, "ftue1_user_claim_cat", "false"},
        {83, "ftue1_loading_finish", "false"},
        {84, "ftue1_user_click_booster_eraser", "false"},
        {85, "ftue1_user_click_booster_hint", "false"},
        {86, "_check_first_launched_time", "false"},
        {87, "ftue1_lv1_music_on", "false"},
        {88, "ftue1_lv1_show_result", "false"},
        {89, "ftue1_user_click_daily_reward", "false"},
        {90, "ftue1_user_click_story_mode", "false"},
        {91, "_first_launched_time", "0"},
        {92, "rv_count", "0"},
        {93, "total_coin_earn", "0"},
    };
    return rows;
}

/// The device identifier every test runs with.
inline constexpr const char* kDeviceId = "7d1e0c5a9b3f4e21a8c6d0f2b4e6a8c1";

/// XOR with the identifier's bytes, the key restarting for every array (its own inverse).
inline std::string Xor(std::string bytes, const std::string& key) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

/// The save file name of a key as the format defines it: decimal digits of each scrambled byte + ".dat".
inline std::string ExpectedFileName(const std::string& keyName) {
    std::string out;
    for (unsigned char b : Xor(keyName, kDeviceId))
        out += std::to_string(static_cast<int>(b));
    return out + ".dat";
}

inline std::string ReadRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// What the analytics hook received.
struct RecordingTracking : GameDataTrackingHook {
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<Event> events;

    void SetUserProperty(const std::string& key, const std::string& value) override {
        properties.emplace_back(key, value);
    }
    void TrackFirebaseEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        events.push_back({eventName, parameters});
    }
};

/// What the resource-report hook received.
struct RecordingReports : GameDataResourceReportHook {
    struct Report {
        std::string type, name;
        int amount;
        std::string reason, placement;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> earns, spends;

    void DefaultTrackEarnResource(const std::string& resourceType, const std::string& resourceName,
                                  int resourceAmount, const std::string& placement) override {
        earns.push_back({resourceType, resourceName, resourceAmount, "", placement});
    }
    void DefaultTrackSpendResource(const std::string& resourceType, const std::string& resourceName,
                                   int resourceAmount, const std::string& reasonSpend,
                                   const std::string& placement) override {
        spends.push_back({resourceType, resourceName, resourceAmount, reasonSpend, placement});
    }
};

inline std::ostream& operator<<(std::ostream& out, const RecordingReports::Report& r) {
    return out << "{" << r.type << ", " << r.name << ", " << r.amount << ", " << r.reason << ", "
               << r.placement << "}";
}

/// A parameter of a recorded event as T (fails the test when absent or of another type).
template <class T>
T Param(const RecordingTracking::Event& event, const std::string& key) {
    for (const auto& [k, v] : event.parameters)
        if (k == key) {
            if (const T* value = v.template If<T>()) return *value;
            ADD_FAILURE() << "parameter " << key << " has another type";
            return T{};
        }
    ADD_FAILURE() << "no parameter " << key;
    return T{};
}

/// A fresh engine, an empty data folder, a fixed device identifier, a frozen wall clock and recording
/// hooks for every test. `Launch` starts the app's data model as a launch does; `Relaunch` ends the
/// engine and launches again on the same folder, as the next start of the app.
class GameDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = DataFolder::Path();
        std::string pattern = (fs::temp_directory_path() / "orchard-gamedata-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        DataFolder::SetRoot(_folder);
        DeviceId::Override(std::string(kDeviceId));
        PlayerPrefs::Reload();
        SetClock(DateTime(2025, 3, 10, 7, 0, 0, DateTimeKind::Utc), TimeSpan(2, 0, 0));  // 09:00 local
        tracking = std::make_shared<RecordingTracking>();
        reports = std::make_shared<RecordingReports>();
        GameDataHooks::SetTracking(tracking);
        GameDataHooks::SetResourceReports(reports);
        GameData::allDataLoaded = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameDataHooks::Reset();
        WallClock::Reset();
        PlayerPrefs::Reload();
        DeviceId::Override(std::nullopt);
        DataFolder::SetRoot(_previousRoot);
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    /// Freezes the wall clock at a UTC instant with a time zone offset.
    static void SetClock(DateTime utc, TimeSpan offset) { WallClock::Set(utc, offset); }

    /// Starts the time service and the game data, as a launch does; returns the game data.
    GameData* Launch() {
        GameObject::Create("DateTimeManager")->AddComponent<DateTimeManager>();
        GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
        EXPECT_EQ(GameData::Instance(), data);
        return data;
    }
    /// Ends this run of the app and launches again on the same data folder.
    GameData* Relaunch() {
        Engine::Shutdown();
        Engine::Init({});
        PlayerPrefs::Reload();
        GameData::allDataLoaded = false;
        return Launch();
    }

    /// The path of a key's save file.
    fs::path FileOf(const std::string& keyName) const { return _folder / ExpectedFileName(keyName); }
    /// The unscrambled text of a key's save file.
    std::string TextOf(const std::string& keyName) const { return Xor(ReadRaw(FileOf(keyName)), kDeviceId); }
    /// The names of the ".dat" files of the data folder.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_folder)) {
            std::string name = e.path().filename().string();
            if (name.ends_with(".dat")) names.push_back(name);
        }
        return names;
    }

    fs::path _folder;
    fs::path _previousRoot;
    std::shared_ptr<RecordingTracking> tracking;
    std::shared_ptr<RecordingReports> reports;
};

}  // namespace gdtest
