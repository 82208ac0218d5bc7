// The platform services' steps: each named slot runs at every frame start before the main-thread queue is
// drained and at the end of every engine start, in the order the names were first set.
#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "tests/support/EngineTest.h"

namespace {

class ServiceStepsTest : public EngineTest {
protected:
    void TearDown() override {
        Engine::SetServiceSteps("first-test-service", nullptr, nullptr);
        Engine::SetServiceSteps("second-test-service", nullptr, nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(ServiceStepsTest, NamedSlotsRunInTheOrderFirstSetBeforeTheQueueAndAtEveryStart) {
    std::vector<std::string> ran;
    Engine::SetServiceSteps(
        "second-test-service", [&] { ran.push_back("second"); }, [&] { ran.push_back("second init"); });
    Engine::SetServiceSteps(
        "first-test-service", [&] { ran.push_back("first"); }, nullptr);
    // Setting a slot again replaces its steps and keeps its place.
    Engine::SetServiceSteps(
        "second-test-service",
        [&] {
            ran.push_back("second again");
            MainThread::Post([&] { ran.push_back("posted"); });
        },
        [&] { ran.push_back("second init"); });
    MainThread::Post([&] { ran.push_back("queue"); });
    Engine::Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"second again", "first", "queue", "posted"}));

    ran.clear();
    Engine::Init({});
    EXPECT_EQ(ran, (std::vector<std::string>{"second init"}));

    ran.clear();
    Engine::SetServiceSteps("second-test-service", nullptr, nullptr);  // cleared
    Engine::Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
}

}  // namespace
