// The game data and time: launches counted by the wall clock's local date, play time counted per tick of
// the time service, and the loading timer's reports.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/save/SaveGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/framework/data/GameDataFixture.h"

namespace gdtest {
namespace {

/// One launch of the app at a local time (given as UTC plus the device's offset).
struct LaunchAt {
    const char* label;
    DateTime utc;
    int offsetHours;
    int expectedSession;
    DateTime expectedLastLoginLocal;  // LastTimeLogin after the launch
    bool expectedShowedDailyReward;
};

TEST_F(GameDataTest, LaunchesAreCountedPerLocalCalendarDay) {
    using K = DateTimeKind;
    const DateTime firstLocal(2025, 3, 10, 9, 0, 0);
    const DateTime nextDayLocal(2025, 3, 11, 0, 30, 0);
    const DateTime yearLaterLocal(2026, 3, 11, 8, 15, 0);
    const LaunchAt launches[] = {
        {"first launch", DateTime(2025, 3, 10, 7, 0, 0, K::Utc), 2, 1, firstLocal, false},
        {"same day, evening", DateTime(2025, 3, 10, 19, 30, 0, K::Utc), 2, 2, firstLocal, true},
        // 22:30 UTC is still the 10th there, but already the 11th on a device two hours ahead.
        {"next local day", DateTime(2025, 3, 10, 22, 30, 0, K::Utc), 2, 1, nextDayLocal, false},
        {"same local day, other zone", DateTime(2025, 3, 11, 5, 0, 0, K::Utc), -3, 2, nextDayLocal, true},
        {"a year later", DateTime(2026, 3, 11, 6, 15, 0, K::Utc), 2, 1, yearLaterLocal, false},
    };
    bool first = true;
    for (const LaunchAt& launch : launches) {
        SCOPED_TRACE(launch.label);
        SetClock(launch.utc, TimeSpan(launch.offsetHours, 0, 0));
        GameData* data = first ? Launch() : Relaunch();
        first = false;
        EXPECT_EQ(data->SessionInDay(), launch.expectedSession);
        EXPECT_EQ(data->LastTimeLogin(), launch.expectedLastLoginLocal);
        EXPECT_EQ(data->ShowedDailyReward(), launch.expectedShowedDailyReward);
        EXPECT_EQ(data->FirstTimeLogin(), firstLocal);  // recorded once, at the first launch
        data->SetShowedDailyReward(true);               // the daily reward is shown on every launch here
    }
    GameData* last = GameData::Instance();
    EXPECT_EQ(last->RetensionDay(), 366);
}

TEST_F(GameDataTest, PlayTimeCountsOneSecondPerTickAndStopsWithTheModel) {
    GameData* data = Launch();
    auto* time = DateTimeManager::Instance();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->OneSecondUpdateEvent.Count(), 1);
    Engine::Frames(200);  // 3.3 s of real time: three ticks
    EXPECT_EQ(data->PlayTime(), 3);
    EXPECT_EQ(TextOf("PlayTime"), "{\"value\":3}");  // saved at every tick
    EXPECT_EQ(data->GetPlayTimeMiniSecond(), 3000);

    // A second load pass (as a debug reset does) must not count each second twice.
    Loomkit::GameDataScripts::SaveGameData::LoadAllData();
    EXPECT_EQ(time->OneSecondUpdateEvent.Count(), 1);

    Object::Destroy(data->gameObject());
    Engine::FlushDestroys();
    EXPECT_EQ(time->OneSecondUpdateEvent.Count(), 0);
    Engine::Frames(120);
    time->OneSecondUpdateEvent.Raise();  // a tick after the model is gone reaches nothing
    EXPECT_EQ(TextOf("PlayTime"), "{\"value\":3}");
}

TEST_F(GameDataTest, PlayTimeInMillisecondsDoesNotOverflow) {
    GameData* data = Launch();
    data->SetPlayTime(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(data->GetPlayTimeMiniSecond(), int64_t{2147483647} * 1000);
    DateTimeManager::Instance()->OneSecondUpdateEvent.Raise();
    EXPECT_EQ(data->PlayTime(), std::numeric_limits<int32_t>::max());  // held at its limit, never wrapped
}

class GameDataLoadingTest : public GameDataTest {
protected:
    /// Lets `seconds` of time pass frame by frame: the wall clock moves with every 1/60 s frame.
    void Pass(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            WallClock::Advance(TimeSpan::FromSeconds(1.0 / 60));
            Engine::Frame();
        }
    }
    std::vector<RecordingTracking::Event> LoadingEvents() const {
        std::vector<RecordingTracking::Event> out;
        for (const auto& e : tracking->events)
            if (e.name == "loading_finish") out.push_back(e);
        return out;
    }
};

TEST_F(GameDataLoadingTest, TimeoutReportsNotLoadedThenCompletionReportsLoaded) {
    GameData* data = Launch();
    data->CheckLoading(LoadingPlacement::app_open, 10);
    Pass(9.5);
    EXPECT_TRUE(LoadingEvents().empty());
    Pass(1);
    auto events = LoadingEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param<std::string>(events[0], "loading_placement"), "app_open");
    EXPECT_FALSE(Param<bool>(events[0], "is_load"));
    const int64_t loadTime = Param<int64_t>(events[0], "load_time");
    EXPECT_GE(loadTime, 10000);  // the timer fires in the frame that reaches 10 s
    EXPECT_LE(loadTime, 10017);
    EXPECT_FALSE(data->DataScene.LoadingComplete);

    Pass(2);
    data->LoadingComplete();
    events = LoadingEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(Param<bool>(events[1], "is_load"));
    EXPECT_EQ(Param<int64_t>(events[1], "load_time"), 12500);
    EXPECT_TRUE(data->DataScene.LoadingComplete);
}

TEST_F(GameDataLoadingTest, CompletionInTimeReportsOnceAndStopsTheTimer) {
    GameData* data = Launch();
    data->CheckLoading(LoadingPlacement::home, 10);
    Pass(2.25);
    data->LoadingComplete();
    Pass(12);
    auto events = LoadingEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param<std::string>(events[0], "loading_placement"), "home");
    EXPECT_TRUE(Param<bool>(events[0], "is_load"));
    EXPECT_EQ(Param<int64_t>(events[0], "load_time"), 2250);
    ASSERT_EQ(events[0].parameters.size(), 3u);
}

TEST_F(GameDataLoadingTest, EachTimedLoadIsReportedOnceHoweverOftenItIsCompleted) {
    GameData* data = Launch();  // the launch itself is timed from here
    Pass(1.5);
    data->LoadingComplete();
    Pass(30);
    data->LoadingComplete();  // a screen that completes a load each time it shows
    auto events = LoadingEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param<std::string>(events[0], "loading_placement"), "app_open");
    EXPECT_EQ(Param<int64_t>(events[0], "load_time"), 1500);

    data->CheckLoading(LoadingPlacement::level, 10);
    Pass(0.25);
    data->LoadingComplete();
    Pass(20);
    data->LoadingComplete();
    events = LoadingEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Param<std::string>(events[1], "loading_placement"), "level");
    EXPECT_TRUE(Param<bool>(events[1], "is_load"));
    EXPECT_EQ(Param<int64_t>(events[1], "load_time"), 250);
}

TEST_F(GameDataLoadingTest, NewTimingStopsTheEarlierTimer) {
    GameData* data = Launch();
    data->CheckLoading(LoadingPlacement::app_open, 10);
    Pass(6);
    data->CheckLoading(LoadingPlacement::level, 10);
    Pass(6);  // the first timer would have fired here, reporting a load that is not late
    EXPECT_TRUE(LoadingEvents().empty());
    Pass(4.5);
    auto events = LoadingEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param<std::string>(events[0], "loading_placement"), "level");
    EXPECT_FALSE(Param<bool>(events[0], "is_load"));
}

TEST_F(GameDataLoadingTest, TimerRunsOnRealTimeWhileTheGameIsPaused) {
    GameData* data = Launch();
    Time::SetTimeScale(0);
    data->CheckLoading(LoadingPlacement::level, 1);
    Pass(1.5);
    EXPECT_EQ(LoadingEvents().size(), 1u);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace gdtest
