// The time-scale requests: the lowest wins, none gives 1, a removal takes one matching request.
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "services/time/TimeManager.h"
#include "tests/support/EngineTest.h"

namespace {

using Loomkit::APIs::Scripts::TimeManager;

/// One run of requests: each step adds (a value) or removes (a value), then the scale is read.
struct Step {
    bool add;
    float value;
};
struct ScaleCase {
    std::string name;
    std::vector<Step> steps;
    float scale;      ///< the engine's scale after the last step
    size_t requests;  ///< requests left
};
std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.name;
}

class TimeManagerScaleTest : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeManagerScaleTest, TheLowestRequestSetsTheScale) {
    auto* manager = GameObject::Create("Services")->AddComponent<TimeManager>();
    for (const Step& step : GetParam().steps) {
        if (step.add)
            manager->Add(step.value);
        else
            manager->Remove(step.value);
    }
    EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().scale);
    EXPECT_EQ(manager->ListTime().size(), GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TimeManagerScaleTest,
    ::testing::Values(
        ScaleCase{"OneAndAHalfGiveAHalf", {{true, 1}, {true, 0.5f}}, 0.5f, 2},
        ScaleCase{"RemovingTheHalfGivesOne", {{true, 1}, {true, 0.5f}, {false, 0.5f}}, 1, 1},
        ScaleCase{"RemovingAnAbsentPauseLeavesOne", {{true, 1}, {false, 0}}, 1, 1},
        ScaleCase{"TwoPausesOneTakenBackStaysPaused", {{true, 0}, {true, 0}, {false, 0}}, 0, 1},
        ScaleCase{"BothPausesTakenBackRunsAgain", {{true, 0}, {true, 0}, {false, 0}, {false, 0}}, 1, 0},
        ScaleCase{"NoRequestsRemovedFromGivesOne", {{false, 0.5f}}, 1, 0},
        ScaleCase{"ANearlyEqualValueRemovesTheRequest", {{true, 0.3f}, {false, 0.1f + 0.2f}}, 1, 0},
        ScaleCase{"AClearlyDifferentValueRemovesNothing", {{true, 0.3f}, {false, 0.3001f}}, 0.3f, 1},
        ScaleCase{
            "OnlyOneOfTwoEqualRequestsGoes", {{true, 0.5f}, {true, 0.5f}, {true, 2}, {false, 0.5f}}, 0.5f, 2},
        ScaleCase{"AFastRequestAloneSpeedsUp", {{true, 2}}, 2, 1}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

struct ApproxCase {
    std::string name;
    float a, b;
    bool equal;
};
std::ostream& operator<<(std::ostream& out, const ApproxCase& c) {
    return out << c.name;
}

class TimeManagerApproxTest : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(TimeManagerApproxTest, CloseValuesCountAsTheSameRequest) {
    EXPECT_EQ(TimeManager::Approximately(GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ(TimeManager::Approximately(GetParam().b, GetParam().a), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Values, TimeManagerApproxTest,
                         ::testing::Values(ApproxCase{"ZeroAndZero", 0, 0, true},
                                           ApproxCase{"ZeroAndTheSmallestFloat", 0,
                                                      std::numeric_limits<float>::denorm_min(), true},
                                           ApproxCase{"ZeroAndATinyScale", 0, 1e-30f, false},
                                           ApproxCase{"OneAndOnePlusAMillionth", 1.0f, 1.0000005f, true},
                                           ApproxCase{"OneAndOnePlusTenThousandth", 1.0f, 1.0001f, false},
                                           ApproxCase{"HalfAndZero", 0.5f, 0, false}),
                         [](const ::testing::TestParamInfo<ApproxCase>& info) { return info.param.name; });

class TimeManagerTest : public EngineTest {};

struct Waiter : MonoBehaviour {};

Routine WaitHalfASecond(bool& done) {
    co_await WaitSeconds(0.5f);
    done = true;
}

TEST_F(TimeManagerTest, BadRequestsAreRefusedAndLeaveTheScale) {
    auto* manager = GameObject::Create("Services")->AddComponent<TimeManager>();
    manager->Add(0.5f);
    manager->Add(-1);
    manager->Add(std::numeric_limits<float>::quiet_NaN());
    manager->Add(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(manager->ListTime().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "TimeManager: refused the time scale request"), 3);
}

TEST_F(TimeManagerTest, GameTimeWaitsStandStillWhileAPauseHolds) {
    auto* manager = GameObject::Create("Services")->AddComponent<TimeManager>();
    bool done = false;
    auto* host = GameObject::Create("Waiter")->AddComponent<Waiter>();
    host->StartRoutine(WaitHalfASecond(done));
    manager->Add(0);
    Engine::Frames(120);
    EXPECT_FALSE(done);
    manager->Remove(0);
    Engine::Frames(40);
    EXPECT_TRUE(done);
}

}  // namespace
