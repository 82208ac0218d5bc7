// Transform shortcuts, paths and shakes: where things go and that they always arrive.
#include <cmath>
#include <vector>

#include "platform/anim/TransformTweens.h"
#include "tests/support/EngineTest.h"

namespace {

// Each test starts with a child at the local origin of a parent at (10, 0, 0), so world and local
// positions differ by 10 in x and a tween that writes in the wrong frame misses its target. The
// base SetUp runs before any object is created.
class TransformTweensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        parent = GameObject::Create("parent")->transform();
        parent->SetPosition({10, 0, 0});
        child = GameObject::Create("child", parent)->transform();
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

}  // namespace

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEndsInTheirFrame) {
    DOMove(child, {12, 3, 0}, 0.5f);
    Engine::Frames(30);
    EXPECT_EQ(child->position(), Vector3(12, 3, 0));
    EXPECT_EQ(child->localPosition(), Vector3(2, 3, 0)) << "a world move under a parent at (10, 0)";

    // The move starts from local x 2, where the world move ended. Half way from 2 to -1 is 0.5;
    // the default OutQuad would already be at -0.25, so the ease has to be linear.
    DOLocalMove(child, {-1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Engine::Frames(15);
    EXPECT_NEAR(child->localPosition().x, 0.5f, 0.01f);
    Engine::Frames(15);
    EXPECT_EQ(child->localPosition(), Vector3(-1, 0, 0));

    DOScale(child, 0.0f, 0.25f);
    Engine::Frames(15);
    EXPECT_EQ(child->localScale(), Vector3(0, 0, 0));
    // OutBack overshoots its end before settling, so the exact comparison also shows that nothing
    // of the overshoot is left.
    DOScale(child, Vector3(1, 2, 3), 0.25f).SetEase(Ease::OutBack);
    Engine::Frames(15);
    EXPECT_EQ(child->localScale(), Vector3(1, 2, 3));
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayAndBeyond360TurnsTheWholeWay) {
    // From 350 to 10 is 20 degrees the short way, with 0 at its middle. DeltaAngle is used for the
    // check because an angle just below 360 is as good as one just above 0.
    child->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(child, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Engine::Frames(30);
    EXPECT_NEAR(Mathf::DeltaAngle(child->localEulerAngles().z, 0.0f), 0.0f, 0.1f)
        << "through 0, not through 180";
    Engine::Frames(30);
    EXPECT_NEAR(child->localEulerAngles().z, 10.0f, 1e-3f);

    child->SetLocalEulerAngles({0, 0, 0});
    float turned = 0, lastZ = 0;
    // With SetSpeedBased the 360 is a speed in degrees per second, not a duration in seconds.
    Tween spin = DOLocalRotate(child, {0, 0, 720}, 360.0f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetSpeedBased()
                     .OnUpdate([&] {
                         float z = child->localEulerAngles().z;
                         // The final angle can't tell two turns from none, so the signed steps are
                         // added up. At 60 frames per second a step is 6 degrees, far below the
                         // 180 at which DeltaAngle would change sign.
                         turned += Mathf::DeltaAngle(lastZ, z);
                         lastZ = z;
                     });
    // A speed-based duration depends on the distance from the start value, so one frame runs
    // before it is read.
    Engine::Frames(1);
    EXPECT_FLOAT_EQ(spin.Duration(), 2.0f) << "720 degrees at 360 degrees per second";
    Engine::Frames(120);
    EXPECT_NEAR(turned, 720.0f, 0.1f) << "two whole turns";
    EXPECT_NEAR(Mathf::DeltaAngle(child->localEulerAngles().z, 0.0f), 0.0f, 1e-3f);
}

TEST_F(TransformTweensTest, LinearPathsMoveAtEvenSpeedAndArriveExactly) {
    child->SetLocalPosition({0, 0, 0});
    // The first waypoint repeats the start, as callers often write it.
    DOLocalPath(child, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1.0f, PathType::Linear, PathMode::Full3D, 10)
        .SetEase(Ease::Linear);
    Engine::Frames(15);  // a quarter of the length of 4
    // The segments are 1 and 3 long. At even speed a quarter of the time covers 1 unit, exactly to
    // the corner; equal time for each segment would leave x at 0.5.
    EXPECT_NEAR(child->localPosition().x, 1.0f, 0.01f);
    EXPECT_NEAR(child->localPosition().y, 0.0f, 0.01f);
    Engine::Frames(15);
    EXPECT_NEAR(child->localPosition().y, 1.0f, 0.01f);
    Engine::Frames(30);
    EXPECT_EQ(child->localPosition(), Vector3(1, 3, 0));
    // Comparing the plain float makes this independent of how Vector3 defines equality.
    EXPECT_EQ(child->localPosition().y, 3.0f) << "bit for bit";
}

TEST_F(TransformTweensTest, WorldPathsArriveAtWorldPointsUnderAParent) {
    // The waypoints are world points. Written as local ones, they would end at (24, 2, 0).
    DOPath(child, {{11, 1, 0}, {14, 2, 0}}, 0.5f, PathType::CatmullRom);
    Engine::Frames(30);
    EXPECT_EQ(child->position(), Vector3(14, 2, 0));
}

TEST_F(TransformTweensTest, CatmullRomPathsPassThroughEveryPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {4, 0, 0}};
    TweenPath path(points, PathType::CatmullRom, 10);
    EXPECT_EQ(path.Evaluate(0.0f), points.front());
    EXPECT_EQ(path.Evaluate(1.0f), points.back());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        float nearest = 1e9f;
        // The parameter at which the curve meets a waypoint is not known, so the nearest of 2001
        // samples stands in for it. The chords add up to about 7.7 units, so evenly spread samples
        // lie about 0.004 apart, well under the 0.01 allowed.
        for (int k = 0; k <= 2000; ++k)
            nearest = std::min(nearest, Vector3::Distance(path.Evaluate(k / 2000.0f), points[i]));
        EXPECT_LT(nearest, 0.01f) << "waypoint " << i;
    }
    TweenPath straight(points, PathType::Linear, 10);
    EXPECT_GT(path.length(), straight.length()) << "the curve bends, so it is longer than the chords";

    // Paths of one point or none have no length to travel, yet must still give a defined position.
    TweenPath single({{5, 5, 5}}, PathType::CatmullRom, 0);
    EXPECT_EQ(single.Evaluate(0.5f), Vector3(5, 5, 5));
    EXPECT_EQ(TweenPath({}, PathType::Linear, 10).Evaluate(0.5f), Vector3::zero());
}

TEST_F(TransformTweensTest, ShakesStayWithinStrengthAndFadeBackToTheStart) {
    Vector2 pos{100, 50};
    float widest = 0;
    int moves = 0;
    Vector2 last = pos;
    DOTween::Shake(
        child, [&] { return pos; }, [&](Vector2 p) { pos = p; }, 1.0f, Vector2(20, 10), 10, 90, false, true)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            // The offset is kept as a share of the x strength, so the 0.3 asked for below means
            // more than 6 units.
            widest = std::max(widest, std::fabs(pos.x - 100.0f) / 20.0f);
            EXPECT_LE(std::fabs(pos.x - 100.0f), 20.0f + 1e-3f);
            EXPECT_LE(std::fabs(pos.y - 50.0f), 10.0f + 1e-3f);
            // More than 50 changes in 60 frames show that the shake moves nearly every frame
            // instead of jumping now and then.
            if (!(pos == last)) ++moves;
            last = pos;
        });
    Engine::Frames(30);
    Vector2 half = pos;
    Engine::Frames(30);
    EXPECT_GT(widest, 0.3f) << "it did shake";
    EXPECT_GT(moves, 50);
    EXPECT_EQ(pos, Vector2(100, 50)) << "with fade-out the last step returns to the start";
    EXPECT_FALSE(half == Vector2(100, 50));
}

TEST_F(TransformTweensTest, SnappedShakesStayOnWholeUnitsAndSeedsRepeat) {
    auto run = [] {
        // Seeding inside the run gives both runs the same random sequence; seeded once outside,
        // the second would carry on where the first stopped.
        Random::InitState(7);
        Vector2 p{0, 0};
        std::vector<Vector2> trace;
        DOTween::Shake(
            nullptr, [&] { return p; }, [&](Vector2 v) { p = v; }, 0.5f, Vector2(8, 8), 20, 45, true, false)
            .OnUpdate([&] {
                EXPECT_EQ(p.x, std::round(p.x));
                EXPECT_EQ(p.y, std::round(p.y));
                trace.push_back(p);
            });
        // These 30 frames finish the 0.5 s shake before the lambda returns, which matters because
        // its callbacks refer to the lambda's locals.
        Engine::Frames(30);
        EXPECT_EQ(p, Vector2(0, 0));
        return trace;
    };
    std::vector<Vector2> first = run();
    std::vector<Vector2> second = run();
    // The loop indexes both traces by the length of the first, so a mismatch must end the test
    // here.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]);
}

TEST_F(TransformTweensTest, MissingTransformsAndBadPointsLogAndMakeNothing) {
    EXPECT_FALSE(DOMove(nullptr, {1, 1, 1}, 1.0f).IsActive());
    // One NaN coordinate is enough to refuse the whole path. Each of the two calls logs one error.
    EXPECT_FALSE(DOPath(child, {{1, NAN, 0}}, 1.0f).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "DOTween"), 2);
}
