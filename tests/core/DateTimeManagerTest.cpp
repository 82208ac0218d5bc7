// The time service: the device clock, the one-second tick on real time, focus, the persistent object,
// and the request cycle (retries, source order, budget, fallback, stale completions, worker threads)
// driven through a fake time source. Also the event list it raises.
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/time/DateTimeManager.h"
#include "core/time/MulticastEvent.h"
#include "platform/engine/Application.h"
#include "platform/engine/Build.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/WallClock.h"
#include "tests/support/EngineTest.h"

using QuorrinUlts::DateTimeScripts::DateTimeManager;
using QuorrinUlts::DateTimeScripts::TimeAttempt;
using QuorrinUlts::DateTimeScripts::TimeAttemptResult;
using QuorrinUlts::DateTimeScripts::TimeSource;
using QuorrinUlts::DateTimeScripts::TimeSourceKind;
using TypeRequest = DateTimeManager::TypeRequest;

namespace {

// The whole ticks (100 ns) that n frames of the headless engine add to the clock.
int64_t FramesTicks(int n) {
    // The float value is about 0.0166666675, slightly more than 1/60. One frame is 166666.675
    // ticks, floored to 166666; three frames are 500000.03 ticks, floored to 500000. Flooring
    // after the multiplication matters: three floored frames would give only 499998.
    const double frame = static_cast<float>(1.0 / 60.0);  // the engine's frame time, a float
    return static_cast<int64_t>(std::floor(n * frame * static_cast<double>(TimeSpan::TicksPerSecond)));
}
const int64_t kFrameTicks = FramesTicks(1);

/// Records every attempt it is asked for; the test reports each one when it likes, from any thread.
class FakeTimeSource : public TimeSource {
public:
    // Throws before anything is recorded, so an attempt refused this way gets no index, and
    // Count() does not include it.
    void Start(const TimeAttempt& attempt, Done done) override {
        if (throwOnStart) throw std::runtime_error("socket refused");
        std::lock_guard<std::mutex> lock(_mutex);
        _calls.push_back({attempt, std::move(done)});
    }
    int Count() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return static_cast<int>(_calls.size());
    }
    // Returns a copy, because a later Start may reallocate the vector. An index that was never
    // asked for throws std::out_of_range through at(), which fails the test instead of reading
    // past the end.
    TimeAttempt Attempt(int i) const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _calls.at(static_cast<size_t>(i)).attempt;
    }
    /// Reports attempt i (the caller then runs a frame so the main thread takes the result).
    void Report(int i, TimeAttemptResult result) {
        // The callback is copied under the lock but run after the lock is released. The mutex is
        // not recursive, so a callback that led back into Start, Count or Attempt on this thread
        // would otherwise deadlock. Copying rather than moving keeps the entry usable, so a test
        // can report the same attempt twice.
        Done done;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            done = _calls.at(static_cast<size_t>(i)).done;
        }
        done(std::move(result));
    }
    // Leaves success at its default, so a result counts as a failure unless a test sets the flag,
    // as Succeed does.
    void Fail(int i, std::string message = "timed out") {
        TimeAttemptResult r;
        r.message = std::move(message);
        Report(i, r);
    }
    void Succeed(int i, DateTime time) {
        TimeAttemptResult r;
        r.success = true;
        r.time = time;
        Report(i, r);
    }
    // Read outside the mutex, so set it on the thread that makes the manager ask, between
    // requests.
    bool throwOnStart = false;

private:
    struct Call {
        TimeAttempt attempt;
        Done done;
    };
    // Mutable so that the const readers can lock it. It guards _calls, which the main thread and a
    // reporting worker may both touch.
    mutable std::mutex _mutex;
    // Entries are only appended, never removed, so an index stays valid for the life of the
    // source. Tests therefore number attempts across cycles: the second cycle of a six-attempt
    // budget starts at index 6.
    std::vector<Call> _calls;
};

/// Counts each connection event.
struct EventCounts {
    // Plain integers, so the listeners that raise them must run on the test's own thread.
    int lost = 0, reconnected = 0, reconnecting = 0, failed = 0;
};

// Fixture for the manager tests. It pins the wall clock, hands the manager a fake source and
// counts its connection events. A test usually calls Make, reports an attempt through the source,
// then runs a frame, because a reported result has no effect until the main thread takes it.
class DateTimeManagerTest : public EngineTest {
protected:
    // 2026-03-14 09:26:53 UTC on a device two hours ahead of UTC.
    const DateTime kUtc{2026, 3, 14, 9, 26, 53, DateTimeKind::Utc};
    // Puts local time at 11:26:53 for kUtc, so a mix-up of UTC and local time shows as a two-hour
    // error.
    const TimeSpan kOffset{2, 0, 0};

    void SetUp() override {
        EngineTest::SetUp();
        WallClock::Set(kUtc, kOffset);
        source = std::make_shared<FakeTimeSource>();
    }
    // The wall clock is set through static calls, so the pinned time would carry over into later
    // tests without the reset.
    void TearDown() override {
        EngineTest::TearDown();
        WallClock::Reset();
    }

    /// Builds the service as a scene does: settings first, then the creation hook (which starts a cycle).
    DateTimeManager* Make(TypeRequest type, bool fallback = false, bool withSource = true) {
        DateTimeManager* manager = nullptr;
        {
            // The creation hook runs when this scope closes, not at AddComponent. The type,
            // fallback and source must be set inside the braces, or the first cycle would start
            // with the defaults.
            BuildScope scene;
            manager = GameObject::Create("TimeService")->AddComponent<DateTimeManager>();
            manager->SetTypeRequestValue(type);
            manager->SetUseLocalDateTimeOnNetError(fallback);
            if (withSource) manager->SetTimeSource(source);
            // The listeners go on before the scope closes, so the events of the first cycle are
            // counted too. That is why tests see lost at 1 right after Make.
            Count(manager);
        }
        return manager;
    }
    // The lambdas capture the fixture and not the counters' values, so assigning counts = {} in a
    // table test starts the totals again without touching the listeners.
    void Count(DateTimeManager* manager) {
        manager->OnLostConnectTimeEvent.Add([this] { ++counts.lost; });
        manager->OnReConnectedTimeEvent.Add([this] { ++counts.reconnected; });
        manager->OnReConnectingTimeEvent.Add([this] { ++counts.reconnecting; });
        manager->OnConnectTimeFailedEvent.Add([this] { ++counts.failed; });
    }
    /// Fails every attempt as it comes, one frame each, until no new attempt follows.
    std::vector<TimeAttempt> FailAll(int from = 0) {
        std::vector<TimeAttempt> seen;
        // Count() is read again on each pass because the frame at the end of the body may add a
        // retry. The loop ends when a frame brings none, which takes six passes with the default
        // budget of five retries. Attempts before the start index belong to an earlier cycle and
        // are skipped.
        for (int i = from; i < source->Count(); ++i) {
            seen.push_back(source->Attempt(i));
            WallClock::Advance(TimeSpan(0, 1, 0));  // each attempt starts a minute after the last
            source->Fail(i);
            // The failure is only queued until this frame. The same frame takes it and starts the
            // retry, so without it the loop would stop after one attempt.
            Engine::Frame();
        }
        return seen;
    }

    std::shared_ptr<FakeTimeSource> source;
    EventCounts counts;
};

// --- code defaults, the persistent object, the device clock ----------------------------------------

TEST_F(DateTimeManagerTest, InstanceCarriesTheCodeDefaultsAndSurvivesASceneLoad) {
    // The scene builds nothing, so whatever is still there after the load was carried over from
    // before it.
    SceneManager::RegisterScene("Home", [] {});
    DateTimeManager* manager = DateTimeManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "QuorrinUlts.DateTimeScripts.DateTimeManager");
    EXPECT_EQ(manager->TypeRequestValue(), TypeRequest::Local);
    EXPECT_FALSE(manager->UseLocalDateTimeOnNetError());
    EXPECT_EQ(manager->MaxRequestTimes(), 5);
    EXPECT_EQ(manager->TimeOutPerRequest(), 500);
    EXPECT_EQ(manager->CurrentRequestTimes(), 0);
    EXPECT_FALSE(manager->LoadedTime());
    ASSERT_EQ(manager->Https().size(), 3u);
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the string has this prefix.
    for (const std::string& site : manager->Https())
        EXPECT_EQ(site.rfind("https://", 0), 0u) << site;
    ASSERT_EQ(manager->NtpLinks().size(), 6u);
    // NTP entries are bare host names: a slash would mean that a scheme or a path had slipped in.
    for (const std::string& host : manager->NtpLinks())
        EXPECT_EQ(host.find('/'), std::string::npos) << host;
    EXPECT_EQ(EnumName(TypeRequest::NetworkMixed), "NetworkMixed");
    EXPECT_EQ(static_cast<int>(TypeRequest::Https), 2);

    int ticks = 0;
    manager->OneSecondUpdateEvent.Add([&] { ++ticks; });
    SceneManager::LoadSceneNow("Home");
    EXPECT_EQ(DateTimeManager::Instance(), manager);
    Engine::Frames(60);
    EXPECT_EQ(ticks, 1) << "the listener survives the load with its object";
}

// One row of the device clock table. The Local row does have a source installed, which shows that
// the type alone is enough to prevent a request; the network rows show the same for a missing
// source.
struct DeviceClockCase {
    const char* label;
    TypeRequest type;
    bool withSource;
};

// Local always, and any network type while no source is installed, keep the device clock and never ask.
TEST_F(DateTimeManagerTest, DeviceClockTypesNeverRequestAndFollowTheWallClock) {
    const DeviceClockCase cases[] = {
        {"Local with a source", TypeRequest::Local, true},
        {"NTP without a source", TypeRequest::NTP, false},
        {"Https without a source", TypeRequest::Https, false},
        {"NetworkMixed without a source", TypeRequest::NetworkMixed, false},
    };
    for (const DeviceClockCase& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp runs once per test and not once per row, so each row rebuilds the engine, the
        // clock, the source and the counters itself.
        Engine::Init({});
        WallClock::Set(kUtc, kOffset);
        source = std::make_shared<FakeTimeSource>();
        counts = {};
        // The fallback is on in every row, yet LoadedTime must stay false: with no attempt made,
        // there is no failure to fall back from.
        DateTimeManager* manager = Make(c.type, true, c.withSource);
        Engine::Frames(30);
        EXPECT_EQ(source->Count(), 0);
        EXPECT_EQ(counts.reconnecting, 0);
        EXPECT_EQ(counts.lost, 1) << "creation still starts a cycle";
        EXPECT_FALSE(manager->LoadedTime());
        EXPECT_FALSE(manager->UsesNetworkTime());
        EXPECT_EQ(manager->TypeRequestValue(), c.type);
        // 09:26:53 UTC plus two hours. The thirty frames add nothing, because this clock reads the
        // wall clock, which the test has not moved.
        EXPECT_EQ(manager->Now(), DateTime(2026, 3, 14, 11, 26, 53)) << "local time, not the frames";
        EXPECT_EQ(manager->Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(manager->Today(), DateTime(2026, 3, 14));
        // Late evening in UTC is already the next day on this device.
        WallClock::Set(DateTime(2026, 3, 14, 23, 30, 0, DateTimeKind::Utc), kOffset);
        // 23:30 plus two hours is 01:30 on the 15th, so Today has to take its date from local time
        // and not from UTC.
        EXPECT_EQ(manager->Now(), DateTime(2026, 3, 15, 1, 30, 0));
        EXPECT_EQ(manager->Today(), DateTime(2026, 3, 15));
        Application::SendFocus(false);
        Application::SendFocus(true);
        Engine::Frame();
        EXPECT_EQ(source->Count(), 0) << "a focus gain does not ask either";
    }
}

// --- the one-second tick ----------------------------------------------------------------------------

TEST_F(DateTimeManagerTest, TickCountsWholeSecondsOfRealTimeOnTheMainThread) {
    DateTimeManager* manager = Make(TypeRequest::Local);
    int ticks = 0;
    bool offMain = false;
    manager->OneSecondUpdateEvent.Add([&] {
        ++ticks;
        if (!MainThread::IsMainThread()) offMain = true;
    });
    // 59 frames come to about 0.983 s. The sixtieth brings the sum to 1.00000005 s, just over the
    // line because the float frame time is rounded up.
    Engine::Frames(59);
    EXPECT_EQ(ticks, 0);
    Engine::Frame();
    EXPECT_EQ(ticks, 1) << "sixty 1/60 s frames make one second";
    // Together with the first sixty this makes 36,000 frames, or about 600.00003 s, so exactly 600
    // ticks are due.
    Engine::Frames(60 * 599);
    EXPECT_EQ(ticks, 600) << "ten minutes of frames, no tick lost to rounding";
    Time::SetTimeScale(0);
    Engine::Frames(120);
    EXPECT_EQ(ticks, 602) << "a paused game still counts real time";
    EXPECT_FALSE(offMain);
}

// Traces the remainder through three frames: 2.5 - 1 leaves 1.5, then 1.5 + 0.25 - 1 leaves 0.75,
// then 0.75 + 0.25 - 1 leaves 0. These values are exact in binary, so no rounding blurs the
// result.
TEST_F(DateTimeManagerTest, LongFramePaysItsExcessOutOneTickPerFrame) {
    DateTimeManager* manager = Make(TypeRequest::Local);
    int ticks = 0;
    manager->OneSecondUpdateEvent.Add([&] { ++ticks; });
    manager->AdvanceFrame(2.5);
    EXPECT_EQ(ticks, 1) << "at most one tick a frame";
    EXPECT_DOUBLE_EQ(manager->PendingTickSeconds(), 1.5);
    manager->AdvanceFrame(0.25);
    EXPECT_EQ(ticks, 2);
    EXPECT_DOUBLE_EQ(manager->PendingTickSeconds(), 0.75);
    manager->AdvanceFrame(0.25);
    EXPECT_EQ(ticks, 3) << "three seconds, three ticks: none lost, none doubled";
    EXPECT_DOUBLE_EQ(manager->PendingTickSeconds(), 0.0);
    // Such values must be turned away before they reach the sum. A NaN added once would make each
    // later comparison false and stop the tick for good, and an infinity would raise a tick on
    // every frame from then on.
    for (double bad : {-1.0, 0.0, std::nan(""), HUGE_VAL})
        manager->AdvanceFrame(bad);
    EXPECT_EQ(ticks, 3) << "a negative, empty or non-finite frame counts nothing";
}

// Time passed without a listener is ignored, but a remainder already gathered is kept. The first
// 0.7 s is dropped, the second is kept, the 5 s after Remove is dropped, and the last 0.3 s
// completes the second.
TEST_F(DateTimeManagerTest, NothingCountsTowardTheTickWhileNobodyListens) {
    DateTimeManager* manager = Make(TypeRequest::Local);
    manager->AdvanceFrame(0.7);
    EXPECT_DOUBLE_EQ(manager->PendingTickSeconds(), 0.0);
    int ticks = 0;
    const int id = manager->OneSecondUpdateEvent.Add([&] { ++ticks; });
    manager->AdvanceFrame(0.7);
    manager->OneSecondUpdateEvent.Remove(id);
    manager->AdvanceFrame(5.0);
    EXPECT_DOUBLE_EQ(manager->PendingTickSeconds(), 0.7);
    manager->OneSecondUpdateEvent.Add([&] { ++ticks; });
    manager->AdvanceFrame(0.3);
    EXPECT_EQ(ticks, 1) << "counting resumes from where it stopped";
}

// --- focus ------------------------------------------------------------------------------------------

TEST_F(DateTimeManagerTest, FocusChangesLogMarkNotLoadedAndOnlyAGainRequests) {
    DateTimeManager* manager = Make(TypeRequest::NTP);
    ASSERT_EQ(source->Count(), 1);
    source->Succeed(0, DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc));
    Engine::Frame();
    ASSERT_TRUE(manager->LoadedTime());
    log.Clear();

    Application::SendFocus(false);
    EXPECT_EQ(log.Count(LogLevel::Info, "TimeManager: app focus - False"), 1);
    EXPECT_FALSE(manager->LoadedTime());
    // Creation raised the first lost event and this focus loss the second. The gain below raises a
    // third, although the time is already marked as not loaded.
    EXPECT_EQ(counts.lost, 2);
    Engine::Frame();
    EXPECT_EQ(source->Count(), 1) << "losing focus does not ask";

    Application::SendFocus(true);
    EXPECT_EQ(log.Count(LogLevel::Info, "TimeManager: app focus - True"), 1);
    EXPECT_EQ(counts.lost, 3);
    // No frame has run since the gain, so the request goes out inside the focus call itself. Only
    // results wait for a frame.
    EXPECT_EQ(source->Count(), 2);
    EXPECT_EQ(counts.reconnecting, 2);
}

// An attempt becomes stale when a newer one replaces it. A focus loss marks the time as not loaded
// but asks for nothing, so attempt 0 is still the current one and its result is accepted.
TEST_F(DateTimeManagerTest, LosingFocusDoesNotCancelTheAttemptInFlight) {
    DateTimeManager* manager = Make(TypeRequest::Https);
    Application::SendFocus(false);
    source->Succeed(0, DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc));
    Engine::Frame();
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(counts.reconnected, 1);
}

// --- the request cycle ------------------------------------------------------------------------------

TEST_F(DateTimeManagerTest, SuccessSetsTheClockWhichThenAdvancesOnRealTime) {
    DateTimeManager* manager = Make(TypeRequest::NTP);
    EXPECT_EQ(manager->Now(), DateTime::MinValue()) << "before any frame the clock is at its start";
    Engine::Frames(3);
    // Three frames must give 500000 ticks and not 3 * 166666 = 499998, so the clock has to carry
    // the fraction of a tick from frame to frame.
    EXPECT_EQ(manager->Now().Ticks(), FramesTicks(3)) << "the clock runs while not loaded";
    EXPECT_EQ(source->Attempt(0).kind, TimeSourceKind::NTP);
    EXPECT_EQ(source->Attempt(0).link, manager->NtpLinks()[0]);
    EXPECT_EQ(source->Attempt(0).timeOut, 500);

    source->Fail(0);
    Engine::Frame();
    EXPECT_EQ(manager->IndexNtp(), 1) << "a failure leaves the next attempt on the next server";
    ASSERT_EQ(source->Count(), 2);
    EXPECT_EQ(source->Attempt(1).link, manager->NtpLinks()[1]);

    const DateTime net(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc);
    log.Clear();
    source->Succeed(1, net);
    // Stops scaled time before the result is taken, so all of the advance checked below must come
    // from real time.
    Time::SetTimeScale(0);
    Engine::Frame();  // takes the result, then advances one frame
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(counts.reconnected, 1);
    EXPECT_EQ(manager->IndexNtp(), 0) << "a success restarts its kind at the first server";
    EXPECT_EQ(manager->CurrentRequestTimes(), 1) << "a success does not restore the budget";
    EXPECT_EQ(log.Count(LogLevel::Info, "TimeManager - DateTime requested: 03/14/2026 09:00:00 - link: " +
                                            manager->NtpLinks()[1]),
              1);
    EXPECT_EQ(manager->Now(), net.AddTicks(kFrameTicks)) << "UTC of the source, no zone conversion";
    Engine::Frames(60);
    // 61 frames have passed since the result: the one that took it and these sixty. The true sum
    // is about 10166667 ticks against 61 * 166666 = 10166626, a gap of about 41, which fits the
    // tolerance of one tick per frame.
    EXPECT_NEAR(static_cast<double>((manager->Now() - net).Ticks()), 61.0 * kFrameTicks, 61.0);
    EXPECT_EQ(manager->Today(), DateTime(2026, 3, 14));

    manager->ReConnectTime();
    EXPECT_FALSE(manager->LoadedTime());
    ASSERT_EQ(source->Count(), 3);
    EXPECT_EQ(source->Attempt(2).link, manager->NtpLinks()[0]);
}

// One row per way a cycle can end once its retries are used up.
struct BudgetCase {
    const char* label;
    bool fallback;
};

// Every server down: one attempt and five retries through the list, then failure or the device time as
// it is when the budget runs out; the next cycle has the whole budget again.
TEST_F(DateTimeManagerTest, UsedUpBudgetFailsOrFallsBackToTheDeviceTimeAndEachCycleRestoresIt) {
    for (const BudgetCase c : {BudgetCase{"no fallback", false}, BudgetCase{"fallback", true}}) {
        SCOPED_TRACE(c.label);
        Engine::Init({});
        WallClock::Set(kUtc, kOffset);
        source = std::make_shared<FakeTimeSource>();
        counts = {};
        DateTimeManager* manager = Make(TypeRequest::NTP, c.fallback);
        std::vector<TimeAttempt> seen;
        // The first five failures are reported by hand and not through FailAll, because the sixth
        // needs its own clock reading and a cleared log.
        for (int i = 0; i < 5; ++i) {
            seen.push_back(source->Attempt(i));
            WallClock::Advance(TimeSpan(0, 1, 0));
            source->Fail(i);
            Engine::Frame();
        }
        ASSERT_EQ(source->Count(), 6);
        seen.push_back(source->Attempt(5));
        WallClock::Advance(TimeSpan(0, 1, 0));  // the sixth attempt fails a minute after it started
        // Read after six one-minute advances and before the failure is reported. A fallback that
        // used the time of the cycle's start, or of the last attempt's start, would be at least a
        // minute off and fail the checks below.
        const DateTime budgetEnd = WallClock::Now();
        log.Clear();
        source->Fail(5);
        Engine::Frame();

        EXPECT_EQ(source->Count(), 6) << "no seventh attempt";
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(seen[i].link, manager->NtpLinks()[i]) << i;
        EXPECT_EQ(counts.reconnecting, 6);
        // Counts retries and not attempts: the first attempt is free, so six attempts leave it at
        // 5.
        EXPECT_EQ(manager->CurrentRequestTimes(), 5);
        EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager - Request failed - link: " +
                                                   manager->NtpLinks()[5] + " - message: timed out"),
                  1);
        if (!c.fallback) {
            EXPECT_EQ(counts.failed, 1);
            EXPECT_EQ(counts.reconnected, 0);
            EXPECT_FALSE(manager->LoadedTime());
            EXPECT_EQ(manager->IndexNtp(), 0) << "six failures went round the six servers";
            // The clock starts at DateTime::MinValue, in year 1, and has gained only a few frames
            // since.
            EXPECT_LT(manager->Now().Year(), 2) << "the clock was never set";
        } else {
            EXPECT_EQ(counts.failed, 0);
            EXPECT_EQ(counts.reconnected, 1);
            EXPECT_TRUE(manager->LoadedTime());
            EXPECT_EQ(log.Count(LogLevel::Info, "TimeManager - DateTime requested: " + budgetEnd.ToString() +
                                                    " - link: " + manager->NtpLinks()[5]),
                      1);
            EXPECT_EQ(manager->Now(), budgetEnd.AddTicks(kFrameTicks))
                << "the device time when the budget ran out, then one frame";
        }

        // A new cycle gets the whole budget again: six attempts from the first server, then the same end.
        Application::SendFocus(false);
        Application::SendFocus(true);
        ASSERT_EQ(source->Count(), 7);
        EXPECT_EQ(manager->CurrentRequestTimes(), 0);
        // Indices 0 to 5 belong to the first cycle, so the new one is followed from 6. The event
        // totals below cover both cycles, because counts is not cleared in between.
        const std::vector<TimeAttempt> again = FailAll(6);
        ASSERT_EQ(again.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(again[i].link, manager->NtpLinks()[i]) << i;
        EXPECT_EQ(source->Count(), 12);
        EXPECT_EQ(counts.reconnecting, 12);
        EXPECT_EQ(counts.failed, c.fallback ? 0 : 2);
        EXPECT_EQ(counts.reconnected, c.fallback ? 2 : 0);
        EXPECT_EQ(manager->LoadedTime(), c.fallback);
    }
}

TEST_F(DateTimeManagerTest, WebFailuresLogTheirKindAndRetryTheNextSite) {
    DateTimeManager* manager = Make(TypeRequest::Https);
    ASSERT_EQ(source->Count(), 1);
    EXPECT_EQ(source->Attempt(0).kind, TimeSourceKind::Https);
    EXPECT_EQ(source->Attempt(0).link, manager->Https()[0]);

    TimeAttemptResult status;  // e.g. a 503 answer: a failure even though it carries a Date header
    // Only webResult is filled here. The warning then ends in "Web result:", while the next
    // failure, which has only a message, ends in "message:".
    status.webResult = "ProtocolError";
    status.time = DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc);
    source->Report(0, status);
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager - Request failed - link: " + manager->Https()[0] +
                                               " - Web result: ProtocolError"),
              1);
    EXPECT_FALSE(manager->LoadedTime());
    ASSERT_EQ(source->Count(), 2);
    EXPECT_EQ(source->Attempt(1).kind, TimeSourceKind::Https);
    EXPECT_EQ(source->Attempt(1).link, manager->Https()[1]);

    source->Fail(1, "no date header");
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager - Request failed - link: " + manager->Https()[1] +
                                               " - message: no date header"),
              1);
    EXPECT_EQ(source->Attempt(2).link, manager->Https()[2]);
    source->Fail(2);
    Engine::Frame();
    EXPECT_EQ(source->Attempt(3).link, manager->Https()[0]) << "the site list wraps";
}

// Each kind keeps its own index, and the kinds take turns. Attempt i uses entry i / 2 of its list,
// so attempt 4 goes to ntp[2] and attempt 5 to web[2].
TEST_F(DateTimeManagerTest, NetworkMixedStartsWithNtpAndAlternatesKinds) {
    DateTimeManager* manager = Make(TypeRequest::NetworkMixed);
    const std::vector<TimeAttempt> seen = FailAll();
    ASSERT_EQ(seen.size(), 6u);
    const auto& ntp = manager->NtpLinks();
    const auto& web = manager->Https();
    const std::vector<std::string> expected = {ntp[0], web[0], ntp[1], web[1], ntp[2], web[2]};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, i % 2 == 0 ? TimeSourceKind::NTP : TimeSourceKind::Https) << i;
        EXPECT_EQ(seen[i].link, expected[i]) << i;
    }
    EXPECT_EQ(counts.failed, 1);
    // Both kinds failed three times. NTP moves from 0 to 3 in its list of six, while the web index
    // reaches the end of its list of three and returns to 0.
    EXPECT_EQ(manager->IndexNtp(), 3);
    EXPECT_EQ(manager->IndexHttps(), 0) << "three failures went round the three sites";
}

TEST_F(DateTimeManagerTest, SupersededAttemptIsDroppedWhenItCompletes) {
    DateTimeManager* manager = Make(TypeRequest::NTP);
    Application::SendFocus(false);
    Application::SendFocus(true);  // the new attempt raises the cancel key
    ASSERT_EQ(source->Count(), 2);

    // The year 2020 is far from any other time in this test, so a stale result that got through
    // could not pass for the right one.
    source->Succeed(0, DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    Engine::Frame();
    EXPECT_FALSE(manager->LoadedTime()) << "no time from the old attempt";
    EXPECT_EQ(counts.reconnected, 0);

    source->Fail(0);
    Engine::Frame();
    EXPECT_EQ(source->Count(), 2) << "no retry from the old attempt";
    // A stale failure must not move the server index or use up a retry, since both now belong to
    // the newer cycle.
    EXPECT_EQ(manager->IndexNtp(), 0);
    EXPECT_EQ(manager->CurrentRequestTimes(), 0);

    manager->ReConnectTime();  // a new cycle supersedes attempt 1 as well
    source->Fail(1);
    Engine::Frame();
    EXPECT_EQ(source->Count(), 3);
    EXPECT_EQ(manager->CurrentRequestTimes(), 0);
    const DateTime net(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc);
    source->Succeed(2, net);
    Engine::Frame();
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(counts.reconnected, 1);
    EXPECT_EQ(manager->Now(), net.AddTicks(kFrameTicks));
}

TEST_F(DateTimeManagerTest, WorkerThreadCompletionReachesListenersOnTheMainThread) {
    DateTimeManager* manager = Make(TypeRequest::NTP);
    std::atomic<bool> listenerOffMain{false};
    manager->OnReConnectedTimeEvent.Add([&] {
        if (!MainThread::IsMainThread()) listenerOffMain = true;
    });
    // The worker reads the clock while the main thread advances it.
    std::atomic<bool> stop{false};
    // Reads without pause while the frame below writes the clock and the loaded flag, so the two
    // threads really overlap. It ends only when stop is set, which therefore has to come before
    // its join.
    std::thread reader([&] {
        while (!stop) {
            (void)manager->Now();
            (void)manager->LoadedTime();
        }
    });
    const DateTime net(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc);
    std::thread worker([&] { source->Succeed(0, net); });
    // Joining first proves that the report has arrived. LoadedTime can then be false only because
    // the result is still queued, and not because the worker was slow.
    worker.join();
    EXPECT_FALSE(manager->LoadedTime()) << "the result waits for the main thread";
    Engine::Frame();
    stop = true;
    reader.join();
    EXPECT_TRUE(manager->LoadedTime());
    EXPECT_EQ(counts.reconnected, 1);
    EXPECT_FALSE(listenerOffMain);
    EXPECT_EQ(manager->Now(), net.AddTicks(kFrameTicks));
}

TEST_F(DateTimeManagerTest, FaultySourcesCountAsFailedAttempts) {
    // A second report of one attempt is ignored.
    DateTimeManager* manager = Make(TypeRequest::NTP);
    // Both reports arrive before any frame, so the second comes while the first is still waiting
    // to be taken. It must be refused on arrival, or two retries would start.
    source->Fail(0);
    source->Fail(0);
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "second report"), 1);
    EXPECT_EQ(source->Count(), 2) << "one retry, not two";
    EXPECT_EQ(manager->CurrentRequestTimes(), 1);

    // A source that throws when asked: logged, and the attempt is retried like any failure.
    source->throwOnStart = true;
    log.Clear();
    // Start throws inside this call, so the exception is logged at once, but the failure itself
    // goes through the queue and is handled in the next frame like a reported one.
    manager->ReConnectTime();
    EXPECT_EQ(log.Count(LogLevel::Exception, "socket refused"), 1);
    Engine::Frame();
    // The link is entry 1, because the earlier failure moved the index on and a new cycle does not
    // reset it.
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Request failed - link: " + manager->NtpLinks()[1] + " - message: socket refused"),
              1);
    // The count was 1, went to 0 with the new cycle and is 1 again for this frame's retry. That
    // retry throws as well, but its failure waits for the following frame.
    EXPECT_EQ(manager->CurrentRequestTimes(), 1) << "the new cycle started with the whole budget";
}

TEST_F(DateTimeManagerTest, CompletionAfterTheServiceIsGoneIsDropped) {
    DateTimeManager* manager = Make(TypeRequest::NTP);
    // The test reads nothing through manager after this. The source outlives the service and still
    // holds its callback, so the late report below runs against an object that is gone.
    Object::Destroy(manager->gameObject());
    Engine::FlushDestroys();
    std::thread worker([&] { source->Succeed(0, DateTime(2026, 3, 14, 9, 0, 0, DateTimeKind::Utc)); });
    worker.join();
    // Gives anything the late report may have queued a chance to run, so the zero below is not
    // just a result still waiting.
    Engine::Frame();
    EXPECT_EQ(counts.reconnected, 0);
    EXPECT_FALSE(DateTimeManager::IsInstanceValid());
}

TEST_F(DateTimeManagerTest, SettingsRefuseValuesOutOfRange) {
    DateTimeManager* manager = nullptr;
    {
        // Built by hand because Make has no parameters for these two settings, and they must be in
        // place before the scope closes and the first cycle starts.
        BuildScope scene;
        manager = GameObject::Create("TimeService")->AddComponent<DateTimeManager>();
        manager->SetTypeRequestValue(TypeRequest::NTP);
        manager->SetTimeSource(source);
        manager->SetMaxRequestTimes(-3);
        manager->SetTimeOutPerRequest(0);
        Count(manager);
    }
    // The two settings treat a bad value differently: a negative retry count becomes 0, while a
    // timeout of 0 leaves the default of 500 in place. Each logs one warning.
    EXPECT_EQ(manager->MaxRequestTimes(), 0);
    EXPECT_EQ(manager->TimeOutPerRequest(), 500);
    EXPECT_EQ(log.Count(LogLevel::Warning, "TimeManager"), 2);
    source->Fail(0);
    Engine::Frame();
    EXPECT_EQ(source->Count(), 1) << "no budget: the first failure ends the cycle";
    EXPECT_EQ(counts.failed, 1);
}

// --- the event list ---------------------------------------------------------------------------------

TEST(MulticastEventTest, RaisesInOrderSkipsAThrowerAndAppliesChangesFromTheNextRaise) {
    LogCapture log;
    // Keeps the expected exception out of the console. The switch is static, so the last line of
    // the test turns it back on for the others.
    Debug::SetConsoleEcho(false);
    MulticastEvent event;
    std::vector<std::string> calls;
    // Captured by reference because the listener that removes it is added before this id exists.
    // The lambda reads the value when it runs, after the assignment below.
    int removable = 0;
    const int first = event.Add([&] { calls.push_back("first"); });
    event.Add([&] {
        calls.push_back("thrower");
        throw std::runtime_error("listener broke");
    });
    event.Add([&] {
        calls.push_back("remover");
        event.Remove(removable);
        event.Add([&] { calls.push_back("late"); });
    });
    removable = event.Add([&] { calls.push_back("removed"); });
    // An empty listener is refused with id 0, an id the first real listener must not get.
    // Remove(0) can then be a harmless no-op further down.
    EXPECT_EQ(event.Add(nullptr), 0);
    EXPECT_NE(first, 0);

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "remover", "removed"}))
        << "a raise calls the list as it stood when it began";
    EXPECT_EQ(log.Count(LogLevel::Exception, "listener broke"), 1);
    calls.clear();
    event.Remove(first);
    event.Remove(12345);
    event.Remove(0);
    event.Raise();
    // The remover runs again in this raise and adds a second "late", but only the one from the
    // first raise is called, since additions wait for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower", "remover", "late"}));
    Debug::SetConsoleEcho(true);
}

TEST(MulticastEventTest, AddRemoveAndRaiseFromManyThreads) {
    MulticastEvent event;
    std::atomic<int> calls{0};
    event.Add([&] { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads use event and calls by reference, so they must all be joined before the test
        // returns.
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                const int id = event.Add([&] { ++calls; });
                event.Raise();
                event.Remove(id);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // Every thread removed each listener it added, so only the permanent one is left.
    EXPECT_EQ(event.Count(), 1);
    // Four threads raise 500 times each, and each raise calls at least two listeners, so 4000 is
    // the minimum. The total can be higher, because a raise may also call listeners that other
    // threads have added at that moment.
    EXPECT_GE(calls.load(), 4 * 500 * 2) << "each raise saw the permanent listener and its own";
}

}  // namespace
