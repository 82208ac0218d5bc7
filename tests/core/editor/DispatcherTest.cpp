/*
 * Checks a queue that any thread may post to and that is emptied on the main thread, one batch a
 * frame, by whichever dispatcher component is current. The queue outlives the components, so the
 * fixture first empties it with an instance of its own. The tests then cover order and loss across
 * threads, a change of instance, failing or posting actions, and waiting without an instance.
 */
#include "core/editor/Dispatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::Assistants::DesignPattern::Dispatcher;

class DispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Whatever an earlier test left queued runs now, before this test posts.
        GameObject::Create("Drain")->AddComponent<Dispatcher>();
        Engine::Frame();
    }
};

// What one action saw: its thread, its place in that thread's order, and whether it ran on the
// main thread.
struct Posted {
    int thread;
    int sequence;
    bool onMain;
};

TEST_F(DispatcherTest, ActionsFromFourThreadsAllRunOnTheMainThreadEachThreadsInOrderNoneLost) {
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<Posted> ran;  // touched only by the actions, on the main thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &ran] {
            // The loop variables are copied into the action, as it may run after the loop has
            // moved on. Only the list is captured by reference.
            for (int i = 0; i < kEach; ++i)
                Dispatcher::BeginInvoke([t, i, &ran] { ran.push_back({t, i, MainThread::IsMainThread()}); });
        });
    // A second instance takes over while the threads post: the first one's object goes, its queue stays.
    for (int frame = 0; frame < 5; ++frame)
        Engine::Frame();
    Dispatcher* before = Dispatcher::Current();
    GameObject::Create("Dispatcher2")->AddComponent<Dispatcher>();
    EXPECT_NE(Dispatcher::Current(), before);
    for (std::thread& thread : threads)
        thread.join();
    // All 8000 actions are queued once the threads are joined, so only frames are needed now.
    ASSERT_TRUE(RunUntil([&] { return ran.size() == kThreads * kEach; }, 200)) << ran.size();
    // One more frame gives an action that was wrongly kept in the queue the chance to run again.
    Engine::Frame();
    EXPECT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach)) << "nothing runs twice";
    // Holds the next sequence number expected from each thread. Threads may interleave freely, but
    // within one thread no number may be skipped or come early.
    std::array<int, kThreads> next{};
    for (const Posted& p : ran) {
        EXPECT_TRUE(p.onMain);
        ASSERT_EQ(p.sequence, next[p.thread]) << "thread " << p.thread;
        ++next[p.thread];
    }
    EXPECT_EQ(GameObject::Find("Drain"), nullptr) << "the newest instance destroyed the older one's object";
}

TEST_F(DispatcherTest, ActionsRunOutsideTheLockAndWhatTheyPostRunsNextFrame) {
    std::vector<std::string> order;
    Dispatcher::BeginInvoke([&] {
        order.push_back("first");
        // Posting from inside an action would spin for ever if actions ran under the lock.
        Dispatcher::BeginInvoke([&] { order.push_back("posted by first"); });
        // Thrown after posting, so the test also shows that a failing action's own post is kept.
        throw std::runtime_error("an action that fails");
    });
    Dispatcher::BeginInvoke([&] { order.push_back("second"); });
    Engine::Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "a throwing action stops nothing";
    EXPECT_EQ(log.Count(LogLevel::Exception, "an action that fails"), 1);
    Engine::Frame();
    EXPECT_EQ(order.back(), "posted by first");
}

TEST_F(DispatcherTest, ActionsPostedWithNoInstanceWaitForOne) {
    Object::Destroy(Dispatcher::Current()->gameObject());
    Engine::Frame();
    ASSERT_EQ(Dispatcher::Current(), nullptr);
    bool ran = false;
    Dispatcher::BeginInvoke([&] { ran = true; });
    // A frame without an instance must neither run the action nor drop it.
    Engine::Frame();
    EXPECT_FALSE(ran);
    GameObject::Create("Late")->AddComponent<Dispatcher>();
    Engine::Frame();
    EXPECT_TRUE(ran);
}

}  // namespace
