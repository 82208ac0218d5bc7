// Timed routines: synchronous first segment, order, waits of every kind, stopping.
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace {

// Starts coroutines on a bare component, advances the engine frame by frame, and checks what the
// bodies have left in trace or in a local variable. The fixture makes a new host for each test,
// and StartRoutine ties a routine's life to that host being active. Routine bodies write through
// references, so the vector, flags and closures they use must outlive the last frame that can
// resume them.
class Host : public MonoBehaviour {};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // Borrowed from its game object and never deleted here. A test that destroys the object must
    // not use the pointer afterwards.
    Host* host = nullptr;
    std::vector<std::string> trace;
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first suspension. With n = 3 the last push happens two frames
// after the start, and the body needs one more frame to finish.
Routine Steps(std::vector<std::string>& trace, std::string name, int n) {
    for (int i = 0; i < n; ++i) {
        trace.push_back(name + std::to_string(i));
        co_await NextFrame();
    }
}

Routine WaitScaled(bool& done, float seconds) {
    co_await WaitSeconds(seconds);
    done = true;
}

Routine WaitReal(bool& done, float seconds) {
    co_await WaitRealSeconds(seconds);
    done = true;
}

}  // namespace

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndRoutinesResumeInStartOrder) {
    host->StartRoutine(Steps(trace, "a", 3));
    host->StartRoutine(Steps(trace, "b", 3));
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0"}));
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
}

TEST_F(RoutineTest, ZeroWaitStillSuspendsUntilALaterFrame) {
    bool done = false;
    // A wait of 0 seconds must not count as already over, or the flag would be set before
    // StartRoutine returns.
    host->StartRoutine(WaitScaled(done, 0));
    EXPECT_FALSE(done);
    Engine::Frame();
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroRealWaitsDoNot) {
    bool scaled = false, real = false;
    host->StartRoutine(WaitScaled(scaled, 0.5f));
    host->StartRoutine(WaitReal(real, 0.5f));
    Time::SetTimeScale(0);
    // 40 frames of 1/60 s are about 0.67 s of real time, past the 0.5 s wait, while the scaled
    // clock stays at 0.
    Engine::Frames(40);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1);
    Engine::Frames(29);
    EXPECT_FALSE(scaled);
    Engine::Frame();
    EXPECT_TRUE(scaled) << "30 frames of 1/60 s make half a second";
}

TEST_F(RoutineTest, StartingOnAnInactiveHostLogsAndDoesNothing) {
    host->gameObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(Steps(trace, "a", 2));
    // An empty trace shows that not even the first segment ran, although an active host would have
    // run it inside StartRoutine.
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Coroutine couldn't be started because the game object 'host' is inactive!"),
              1);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    RoutineHandle h = host->StartRoutine(Steps(trace, "a", 5));
    Engine::Frame();
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Reactivating the host does not revive a stopped routine: three more frames add nothing after
    // "a1".
    host->gameObject()->SetActive(true);
    Engine::Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "a1"}));

    RoutineHandle g = host->StartRoutine(Steps(trace, "b", 5));
    Object::Destroy(host->gameObject());
    Engine::Frames(3);
    EXPECT_FALSE(g.IsRunning());
    EXPECT_EQ(trace.back(), "b1") << "b ran its first segment and one frame before the destroy took effect";
}

TEST_F(RoutineTest, AHandleStopsOneRoutineOnly) {
    RoutineHandle a = host->StartRoutine(Steps(trace, "a", 3));
    host->StartRoutine(Steps(trace, "b", 3));
    host->StopRoutine(a);
    Engine::Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a0", "b0", "b1", "b2"}));
    host->StopRoutine(a);  // a stale handle is ignored
}

TEST_F(RoutineTest, FramesAndPredicates) {
    int stage = 0;
    bool gate = false;
    // The captures live in the closure object, not in the coroutine frame, so the lambda is kept
    // in a named local that outlasts the frames below.
    auto routine = [&]() -> Routine {
        co_await WaitFrames(3);
        stage = 1;
        co_await WaitUntil([&] { return gate; });
        stage = 2;
        co_await WaitWhile([&] { return gate; });
        stage = 3;
    };
    host->StartRoutine(routine());
    // The start itself does not count towards the three frames: stage is still 0 after two and
    // becomes 1 in the third.
    Engine::Frames(2);
    EXPECT_EQ(stage, 0);
    Engine::Frame();
    EXPECT_EQ(stage, 1);
    Engine::Frames(5);
    EXPECT_EQ(stage, 1);
    gate = true;
    // Opening the gate ends the first wait, and the body goes straight into WaitWhile, which the
    // same open gate now holds at stage 2.
    Engine::Frame();
    EXPECT_EQ(stage, 2);
    gate = false;
    Engine::Frame();
    EXPECT_EQ(stage, 3);
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndResumeTheirCaller) {
    auto child = [&]() -> Routine {
        trace.push_back("child start");
        co_await NextFrame();
        trace.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        trace.push_back("parent start");
        co_await child();
        trace.push_back("parent end");
    };
    RoutineHandle h = host->StartRoutine(parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    // One frame finishes the child and carries on into the parent, so returning from a nested
    // routine costs no extra frame.
    Engine::Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    auto bad = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    RoutineHandle h = host->StartRoutine(bad());
    // Started after the failing routine, so it resumes later in the same frame. Its three entries
    // show that the exception did not cut that frame's remaining routines short.
    host->StartRoutine(Steps(trace, "ok", 3));
    Engine::Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Exception, "std::runtime_error: routine failed"), 1);
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsHostStopsAtItsNextWait) {
    auto selfStop = [&]() -> Routine {
        co_await NextFrame();
        // Deactivation does not interrupt the segment that is running; the push below still
        // happens, and the routine is not resumed after its next wait.
        host->gameObject()->SetActive(false);
        trace.push_back("after deactivate");
        co_await NextFrame();
        trace.push_back("never");
    };
    host->StartRoutine(selfStop());
    Engine::Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after deactivate"}));
}

TEST_F(RoutineTest, APredicateOwningItsCapturesWorksAsANamedLocal) {
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = flag;
    // Without captures, everything the body needs arrives as parameters. The shared pointer is
    // copied into the coroutine frame and released with it.
    auto routine = [](std::shared_ptr<bool> f, std::vector<std::string>& out) -> Routine {
        auto ready = [f] { return *f; };
        co_await WaitUntil(ready);
        out.push_back("ready");
    };
    host->StartRoutine(routine(flag, trace));
    Engine::Frames(3);
    *flag = true;
    Engine::Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"ready"}));
    Engine::Frames(2);
    EXPECT_EQ(flag.use_count(), 1) << "the finished routine released every copy of its captures exactly once";
}
