// Easing shapes and keyframed curves: the values the tweens and clips are built on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Ease.h"
#include "platform/engine/Log.h"

namespace {

// Pins down the numbers that easing shapes and keyframed curves return, without running an engine.
// The easing tests go through a table of shapes at 0, 0.5 and 1, then look at overshoot and input
// outside the range. The curve tests cover interpolation between keys, the values beyond both
// ends, and how keys are stored or refused.
struct EaseRow {
    Ease ease;
    float half;  // the value at 0.5
};

}  // namespace

TEST(EaseTest, EveryShapeStartsAtZeroEndsAtOneAndHasItsKnownMiddle) {
    // The middles follow from the formulas: InQuad is 0.5 * 0.5 = 0.25 and OutQuad mirrors it, 1 -
    // 0.25 = 0.75. The back shapes leave the 0 to 1 range even here.
    const EaseRow rows[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},    {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InQuart, 0.0625f},   {Ease::OutQuart, 0.9375f},
        {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f}, {Ease::InSine, 0.29289f},
        {Ease::OutSine, 0.70711f},   {Ease::InOutSine, 0.5f},    {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},   {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397f},
        {Ease::OutCirc, 0.86603f},   {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.08770f},
        {Ease::OutBack, 1.08770f},   {Ease::InOutBack, 0.5f},    {Ease::OutBounce, 0.765625f},
        {Ease::InBounce, 0.234375f}, {Ease::InOutBounce, 0.5f},  {Ease::InOutElastic, 0.5f},
        {Ease::Unset, 0.75f},  // the library's default shape is OutQuad
    };
    for (const EaseRow& r : rows) {
        SCOPED_TRACE(EnumName(r.ease));
        // The ends are compared exactly, since a tween must land on its end value without a
        // rounding error; the middle gets a tolerance.
        EXPECT_EQ(Easing::Evaluate(r.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(r.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(r.ease, 0.5f), r.half, 1e-4f);
    }
}

TEST(EaseTest, ElasticShapesOvershootAndTimeOutsideTheRangeIsClamped) {
    // Elastic shapes swing past their ends before they settle.
    float lowest = 0, highest = 0;
    // Samples the inside of the range in steps of 0.01 and leaves out the ends, which are exactly
    // 0 and 1.
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, Easing::Evaluate(Ease::InElastic, i / 100.0f));
        highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_LT(lowest, -0.01f);
    EXPECT_GT(highest, 1.01f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -3.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 7.0f), 1.0f);
    // NaN fails ordinary range comparisons, so it needs a defined result of its own: 0, the start.
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, LinearAndHermiteSegmentsAndClampedEnds) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // The line rises 4 over 2 s, so 0.5 gives 1 and 1.5 gives 3.
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f) << "before the first key: the first value";
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 4.0f) << "after the last key: the last value";

    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // At 0.25 this is 0.1875 - 0.03125 = 0.15625, well below the 0.25 of a straight line.
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f) << "flat tangents: 3t^2 - 2t^3";

    // The infinite value is the first key's outgoing tangent; the curve jumps from 1 to 5 exactly
    // at the second key.
    AnimationCurve step({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5, 0, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f) << "an infinite tangent holds the value to the next key";
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);

    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

TEST(AnimationCurveTest, KeysAreSortedSameTimeReplacesAndBadKeysAreRefused) {
    LogCapture log;
    AnimationCurve c;
    c.AddKey(1, 10);
    c.AddKey(0, 0);
    // AddKey returns the key's index in time order. The key at 0 was added later but sorts first,
    // so this one is at 1 and the count stays 2.
    EXPECT_EQ(c.AddKey(1, 20), 1) << "a key at an existing time replaces it";
    // A time or value that is not finite is refused with -1 and a warning, and the stored keys do
    // not change.
    EXPECT_EQ(c.AddKey(std::numeric_limits<float>::quiet_NaN(), 3), -1);
    EXPECT_EQ(c.AddKey(2, std::numeric_limits<float>::infinity()), -1);
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[1].value, 20.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "AnimationCurve"), 2);
}
