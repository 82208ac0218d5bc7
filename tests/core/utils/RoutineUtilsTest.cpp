// Delayed calls on a host behaviour: time bases, cancelling, failures; and the cancel key.
#include <climits>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <type_traits>

#include "core/utils/CallbackUlts.h"
#include "core/utils/RoutineUtils.h"
#include "tests/support/EngineTest.h"

namespace {

class Host : public MonoBehaviour {};

class RoutineUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

struct TimingCase {
    float delay;
    bool ignoreTimeScale;
    float timeScale;
    int restoreScaleAt;  // the time scale goes back to 1 just before this frame runs (0: never)
    long long ranAt;     // frame the action ran in (-1: not within the frames run)
};

}  // namespace

static_assert(std::is_same_v<QuorrinUlts::Ults::RoutineUtils, RoutineUtils>, "one implementation, two names");

TEST_F(RoutineUtilsTest, ActionRunsOnceOnTheFrameItsTimeBaseReachesTheDelayNeverInsideTheCall) {
    const std::vector<TimingCase> cases{
        {0.0f, false, 1, 0, 1},     {0.0f, true, 1, 0, 1},      {-1.0f, false, 1, 0, 1},
        {0.5f, false, 1, 0, 30},    {0.5f, false, 0.5f, 0, 60}, {0.5f, false, 2, 0, 15},
        {0.5f, true, 2, 0, 30},     {0.5f, true, 0, 0, 30},     {0.5f, false, 0, 0, -1},
        {0.5f, false, 0, 100, 129},  // held at scale 0; frames 100 to 129 make half a second
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "delay " << c.delay << (c.ignoreTimeScale ? " real" : " scaled") << " at scale "
                     << c.timeScale << " restored at " << c.restoreScaleAt);
        Engine::Init({});
        Host* h = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        std::vector<long long> ranAt;
        RoutineHandle handle = RoutineUtils::DelayedCall(
            h, c.delay, [&] { ranAt.push_back(Time::frameCount()); }, c.ignoreTimeScale);
        EXPECT_TRUE(ranAt.empty()) << "never synchronously";
        EXPECT_TRUE(handle.IsRunning());
        for (int frame = 1; frame <= 200; ++frame) {
            if (frame == c.restoreScaleAt) Time::SetTimeScale(1);
            Engine::Frame();
        }
        EXPECT_EQ(ranAt, c.ranAt < 0 ? std::vector<long long>{} : std::vector<long long>{c.ranAt});
        EXPECT_EQ(handle.IsRunning(), c.ranAt < 0);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RoutineUtilsTest, DeactivatingOrDestroyingTheHostOrStoppingTheHandleCancelsTheCall) {
    enum class Cancel { Deactivate, DestroyObject, DestroyHost, StopHandle, StopOnHost };
    for (Cancel cancel : {Cancel::Deactivate, Cancel::DestroyObject, Cancel::DestroyHost, Cancel::StopHandle,
                          Cancel::StopOnHost}) {
        SCOPED_TRACE(int(cancel));
        Engine::Init({});
        Host* h = GameObject::Create("host")->AddComponent<Host>();
        int runs = 0;
        RoutineHandle handle = RoutineUtils::DelayedCall(h, 0.5f, [&] { ++runs; });
        Engine::Frames(10);
        switch (cancel) {
            case Cancel::Deactivate:
                h->gameObject()->SetActive(false);
                break;
            case Cancel::DestroyObject:
                Object::Destroy(h->gameObject());
                break;
            case Cancel::DestroyHost:
                Object::Destroy(h);
                break;
            case Cancel::StopHandle:
                handle.Stop();
                break;
            case Cancel::StopOnHost:
                h->StopRoutine(handle);
                break;
        }
        Engine::Frames(60);
        if (cancel == Cancel::Deactivate) {
            h->gameObject()->SetActive(true);
            Engine::Frames(60);
        }
        EXPECT_EQ(runs, 0);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(RoutineUtilsTest, AThrowingActionIsLoggedOnceAndOtherCallsGoOn) {
    int others = 0;
    RoutineUtils::DelayedCall(host, 0, [] { throw std::invalid_argument("popup missing"); });
    RoutineUtils::DelayedCall(host, 0, [] { throw 42; });
    RoutineUtils::DelayedCall(host, 0, [&] { ++others; });
    QuorrinUlts::Ults::RoutineUtils::DelayedCall(
        host, 0.1f, [&] { ++others; }, true);
    Engine::Frames(10);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(log.Lines(LogLevel::Exception),
              (std::vector<std::string>{"std::invalid_argument: popup missing", "unknown exception"}));
    EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineUtilsTest, AnAbsentActionEndsSilently) {
    RoutineHandle handle = RoutineUtils::DelayedCall(host, 0, nullptr);
    Engine::Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RoutineUtilsTest, BadHostOrDelayIsLoggedWithASafeResult) {
    int runs = 0;
    EXPECT_FALSE(RoutineUtils::DelayedCall(nullptr, 0, [&] { ++runs; }).IsRunning());
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"DelayedCall: the host is missing; the action will not run"}));

    log.Clear();
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(RoutineUtils::DelayedCall(host, 0, [&] { ++runs; }).IsRunning());
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "Coroutine couldn't be started because the game object 'host' is inactive!"}));
    host->gameObject()->SetActive(true);

    log.Clear();
    RoutineUtils::DelayedCall(host, std::nanf(""), [&] { ++runs; });
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"DelayedCall: the delay is not a number; using 0"}));
    Engine::Frames(5);
    EXPECT_EQ(runs, 1);
}

TEST(CallbackUlts, RaisingTheKeyWrapsToZeroAfterTheLimit) {
    struct Case {
        int initial, start, afterRaise;
    };
    const std::vector<Case> cases{
        {0, 0, 1},       {2147482647, 2147482647, 2147482648}, {2147482648, 2147482648, 0},
        {-5, 0, 1},  // outside the key's range: starts at 0
        {INT_MAX, 0, 1},
    };
    for (const Case& c : cases) {
        QuorrinUlts::CallbackUlts key(c.initial);
        EXPECT_EQ(key.CurrentKeyProtect(), c.start) << c.initial;
        key.CancelAllCallbackNonProtect();
        EXPECT_EQ(key.CurrentKeyProtect(), c.afterRaise) << c.initial;
    }
}

TEST(CallbackUlts, OnlyACompletionCarryingTheCurrentKeyRuns) {
    QuorrinUlts::CallbackUlts key;
    int runs = 0;
    auto completion = [&] { ++runs; };
    key.CancelAllCallbackNonProtect();
    int captured = key.CurrentKeyProtect();
    key.CallNonProtect(completion, captured);
    key.CallNonProtect(completion, captured);
    EXPECT_EQ(runs, 2) << "once per call while the key is current";

    key.CancelAllCallbackNonProtect();
    key.CallNonProtect(completion, captured);
    EXPECT_EQ(runs, 2) << "a stale completion is dropped";
    key.CallNonProtect(nullptr, key.CurrentKeyProtect());
    EXPECT_EQ(runs, 2);
}

TEST(CallbackUlts, KeyIsSharedSafelyWithOtherThreads) {
    QuorrinUlts::CallbackUlts key;
    int captured = key.CurrentKeyProtect();
    key.CancelAllCallbackNonProtect();  // superseded before the worker completes
    int stale = 0, current = 0;
    std::thread([&] { key.CallNonProtect([&] { ++stale; }, captured); }).join();
    std::thread([&] { key.CallNonProtect([&] { ++current; }, key.CurrentKeyProtect()); }).join();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(current, 1);

    // Raises from several threads at once are never lost.
    QuorrinUlts::CallbackUlts shared;
    std::vector<std::thread> raisers;
    for (int t = 0; t < 4; ++t)
        raisers.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                shared.CancelAllCallbackNonProtect();
        });
    for (auto& t : raisers)
        t.join();
    EXPECT_EQ(shared.CurrentKeyProtect(), 40000);
}
