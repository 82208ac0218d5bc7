// The simulators' shared timeline: answers fall due on the engine's real time at a frame start, run in the
// order scheduled on one worker thread while the frame waits, a throwing answer is logged and the rest
// still run, and Clear drops what waits. The call record keeps the calling thread.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/SimulatorTimeline.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives a SimulatorTimeline through real engine frames. SetUp registers RunDue as a service step,
// so an Engine::Frame call runs the due answers on the worker, and their effects are in place when
// it returns. That is why the tests can read plain locals after a frame without a lock. The last
// test needs no engine and checks how VendorCallLog keeps calls from two threads.
class SimulatorTimelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The step captures the fixture, so it must be taken out again before the fixture is
        // destroyed.
        Engine::SetServiceSteps("timeline-test", [this] { timeline.RunDue(); }, {});
    }
    void TearDown() override {
        // Replacing the step with empty ones comes first, so no later frame can call RunDue on a
        // timeline that is gone.
        Engine::SetServiceSteps("timeline-test", {}, {});
        timeline.Clear();
        EngineTest::TearDown();
    }
    SimulatorTimeline timeline{"TimelineTest"};
};

TEST_F(SimulatorTimelineTest, AnswersFallDueOnTheClockInTheOrderScheduled) {
    std::vector<std::string> ran;
    std::vector<bool> onWorker;
    auto note = [&](std::string what) {
        // The text is captured by copy because the parameter ends when note returns, long before
        // the answer runs; the two vectors outlive the answers and are held by reference.
        return [&, what] {
            ran.push_back(what);
            onWorker.push_back(timeline.IsWorkerThread() && !MainThread::IsMainThread());
        };
    };
    // Scheduled first but due last, so the expected order shows that the due time counts before
    // the order of scheduling.
    timeline.Schedule(0.5, note("late"));
    timeline.Schedule(0, note("first"));
    timeline.Schedule(0, note("second"));
    timeline.Schedule(0.1, note("soon"));
    Engine::Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(RunUntil([&] { return ran.size() == 4; }, 60));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon", "late"}));
    EXPECT_EQ(onWorker, std::vector<bool>(4, true));
    EXPECT_GE(Time::realtimeSinceStartupAsDouble(), 0.5 - 1e-6);  // not before its time
    EXPECT_EQ(timeline.Pending(), 0u);
}

TEST_F(SimulatorTimelineTest, WorkPostedFromAnAnswerRunsInTheSameFrame) {
    int frameOfPost = -1, frameOfAnswer = -1, frame = 0;
    timeline.Schedule(0, [&] {
        // The test raises frame only after Engine::Frame returns, so a 0 in both variables proves
        // that the post ran within that same call.
        frameOfAnswer = frame;
        MainThread::Post([&] { frameOfPost = frame; });
    });
    Engine::Frame();
    frame = 1;
    EXPECT_EQ(frameOfAnswer, 0);
    EXPECT_EQ(frameOfPost, 0);
}

TEST_F(SimulatorTimelineTest, AThrowingAnswerIsLoggedAndTheRestRun) {
    int ran = 0;
    timeline.Schedule(0, [] { throw std::runtime_error("answer broke"); });
    // An int does not derive from std::exception, so it has no what() text and is logged as a
    // plain error with the timeline's name.
    timeline.Schedule(0, [] { throw 7; });
    timeline.Schedule(0, [&] { ++ran; });
    Engine::Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "answer broke"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "TimelineTest: a callback threw a non-standard exception"), 1);
}

TEST_F(SimulatorTimelineTest, ClearDropsWaitingAnswersAndTheWorkerStartsAgain) {
    int ran = 0;
    timeline.Schedule(0, [&] { ++ran; });
    Engine::Frame();
    // Adds 10 rather than 1, so a dropped answer that still ran would show as 11.
    timeline.Schedule(0, [&] { ran += 10; });
    timeline.Clear();
    Engine::Frame();
    EXPECT_EQ(ran, 1);
    timeline.Schedule(0, [&] { ++ran; });
    Engine::Frame();
    EXPECT_EQ(ran, 2);
}

TEST(VendorCallLog, KeepsOrderArgumentsAndTheCallingThread) {
    VendorCallLog calls;
    calls.Add("First", {"a", "b"});
    std::thread other([&] { calls.Add("FromAnotherThread"); });
    // Read before join, since a joined thread object gives back only the default id.
    const std::thread::id otherId = other.get_id();
    other.join();
    const std::vector<VendorCall> got = calls.Calls();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].operation, "First");
    EXPECT_EQ(got[0].arguments, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(got[0].thread, std::this_thread::get_id());
    EXPECT_EQ(got[1].operation, "FromAnotherThread");
    EXPECT_EQ(got[1].thread, otherId);
    EXPECT_FALSE(got[1].onMainThread);
    calls.Clear();
    EXPECT_TRUE(calls.Calls().empty());
}

}  // namespace
