// The game's start-up builds the time service with the shipped settings and the network sources
// installed: as shipped it keeps the device clock (Local) and makes no request.
#include <gtest/gtest.h>

#include "app/Runner.h"
#include "core/time/DateTimeManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WallClock.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

using QuorrinUlts::DateTimeScripts::DateTimeManager;

namespace {

// Runs the game headless for three frames and lets the per-frame hook copy what the live
// DateTimeManager reports into a plain record that outlives the run. The expectations read that
// record after the global state has been reset. The flags expected to be false start as true, and
// the type starts as NTP, so a snapshot that was not taken cannot pass for the shipped settings.
struct Seen {
    bool built = false;
    bool hasSource = false;
    bool usesNetwork = true;
    bool loaded = true;
    DateTimeManager::TypeRequest type = DateTimeManager::TypeRequest::NTP;
    int timeOutMs = 0;
    int webTimeOutS = 0;
    bool nowIsTheDeviceTime = false;
};

TEST(TimeServiceStartUpTest, BuildsTheServiceWithTheShippedSettingsAndTheNetworkSources) {
    // Captures from before the run, so warnings logged during start-up are counted too.
    LogCapture log;
    RenderTempFolder folder;
    ScopedWallClock clock(DateTime(2026, 3, 14, 9, 26, 53, DateTimeKind::Utc), TimeSpan(2, 0, 0));
    Options o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = folder.File("data");
    Seen seen;
    RunHooks hooks;
    hooks.beforeFrame = [&seen](int frame) {
        // The validity check comes before Instance(), so a manager that start-up did not build
        // leaves `built` false.
        if (frame != 3 || !DateTimeManager::IsInstanceValid()) return;
        DateTimeManager* manager = DateTimeManager::Instance();
        seen.built = true;
        seen.hasSource = manager->HasTimeSource();
        seen.usesNetwork = manager->UsesNetworkTime();
        seen.loaded = manager->LoadedTime();
        seen.type = manager->TypeRequestValue();
        seen.timeOutMs = manager->TimeOutPerRequest();
        seen.webTimeOutS = manager->WebTimeOutSeconds();
        seen.nowIsTheDeviceTime = manager->Now() == WallClock::Now();
    };
    // EXPECT rather than ASSERT: a failed run must still reach the resets below, or its global
    // state would leak into later tests.
    EXPECT_EQ(RunGame(o, hooks), kExitOk);
    SceneManager::ClearRegistry();
    Random::SetFixedSeed(std::nullopt);
    DataFolder::SetRoot({});
    Renderer::Get().Reset();

    // Without a snapshot the remaining fields hold only their initial values, so the test stops
    // here.
    ASSERT_TRUE(seen.built);
    EXPECT_TRUE(seen.hasSource) << "the network sources are installed at start-up";
    EXPECT_EQ(seen.type, DateTimeManager::TypeRequest::Local);
    EXPECT_FALSE(seen.usesNetwork) << "Local as shipped: no request";
    EXPECT_FALSE(seen.loaded);
    EXPECT_EQ(seen.timeOutMs, 500);
    EXPECT_EQ(seen.webTimeOutS, 5);
    EXPECT_TRUE(seen.nowIsTheDeviceTime);
    EXPECT_EQ(log.Count(LogLevel::Warning, "DateTimeSettings"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager - Request failed"), 0);
}

}  // namespace
