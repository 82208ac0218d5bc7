// The unscaled clock as the last fixed step saw it: it moves only when a fixed step runs.
#include "tests/support/EngineTest.h"

namespace {

class FixedStepProbe : public MonoBehaviour {
public:
    double seenInStep = -1;
    void FixedUpdate() override { seenInStep = Time::fixedUnscaledTimeAsDouble(); }
};

using FixedUnscaledTimeTest = EngineTest;

TEST_F(FixedUnscaledTimeTest, FollowsTheUnscaledClockAtEachFixedStepAndHoldsWithoutSteps) {
    auto* probe = GameObject::Create("probe")->AddComponent<FixedStepProbe>();
    EXPECT_EQ(Time::fixedUnscaledTime(), 0.0f);
    Engine::Frames(60);
    EXPECT_NEAR(Time::fixedUnscaledTime(), 1.0, 1e-5) << "the last frame of the second ran a fixed step";
    EXPECT_DOUBLE_EQ(probe->seenInStep, Time::fixedUnscaledTimeAsDouble())
        << "the same reading inside the step";

    // Half speed: fixed steps come every 0.04 s of unscaled time, so the reading trails by under a step.
    Time::SetTimeScale(0.5f);
    Engine::Frames(61);
    EXPECT_LE(Time::fixedUnscaledTime(), Time::unscaledTime());
    EXPECT_GT(Time::fixedUnscaledTime(), Time::unscaledTime() - 0.04f - 1e-5f);

    // Stopped game time runs no fixed step: the reading holds while the unscaled clock goes on.
    const float held = Time::fixedUnscaledTime();
    Time::SetTimeScale(0.0f);
    Engine::Frames(120);
    EXPECT_EQ(Time::fixedUnscaledTime(), held);
    EXPECT_NEAR(Time::unscaledTime() - held, 2.0, 0.05);

    // A fresh engine starts the reading again at 0.
    Engine::Init({});
    EXPECT_EQ(Time::fixedUnscaledTime(), 0.0f);
}

}  // namespace
