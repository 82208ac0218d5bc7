// 2D geometry helpers and scripted motion: angles, picks by distance, circle centres, the bounce routine,
// jump and pull routines with their time formulas.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/utils/Math2DUlts.h"
#include "core/utils/Move2DUlts.h"
#include "tests/support/EngineTest.h"

// The global names and the namespaced ones have to be the same types, or code mixing both
// spellings would not fit together. A mismatch stops the build.
static_assert(std::is_same_v<QuorrinUlts::Ults::Math2DUlts, Math2DUlts>);
static_assert(std::is_same_v<QuorrinUlts::Ults::Move2DUlts, Move2DUlts>);
static_assert(std::is_same_v<QuorrinUlts::Ults::EDirection, EDirection>);
static_assert(std::is_same_v<QuorrinUlts::Ults::MoveInput, MoveInput>);
static_assert(std::is_same_v<QuorrinUlts::Ults::MoveSetting, MoveSetting>);
static_assert(std::is_same_v<QuorrinUlts::Ults::CurrentMoveInfo, CurrentMoveInfo>);

namespace {

constexpr float kTol = 1e-4f;

// Both components within `tol` of (x, y).
::testing::AssertionResult Near2(Vector2 v, float x, float y, float tol) {
    // A NaN component makes its comparison false, so it is reported as a failure and does not slip
    // through.
    if (std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << v.x << ", " << v.y << ") is not (" << x << ", " << y << ")";
}

// Routines are started on a MonoBehaviour, and this empty one serves as their owner.
class Host : public MonoBehaviour {};
class Marker : public Component {};

class MathUtilsTest : public EngineTest {
protected:
    // A fresh fixture is built for each test, so host is made anew each time, after the base
    // set-up.
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Marker* MarkerAt(Vector3 p, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(p);
        return go->AddComponent<Marker>();
    }
    Host* host = nullptr;
};

// Records every callback of a move.
struct MoveTrace {
    // The callbacks below capture this object's address, so a trace has to stay in place and
    // outlive the routine that reports to it.
    std::vector<CurrentMoveInfo> starts, updates, completes;
    Move2DUlts::MoveCallback OnUpdate() {
        return [this](CurrentMoveInfo i) { updates.push_back(i); };
    }
    Move2DUlts::MoveCallback OnComplete() {
        return [this](CurrentMoveInfo i) { completes.push_back(i); };
    }
    Move2DUlts::MoveCallback OnStart() {
        return [this](CurrentMoveInfo i) { starts.push_back(i); };
    }
};

}  // namespace

// ---- angles and directions ----

TEST_F(MathUtilsTest, LookEulerTurnsTheReferenceAxisOntoForward) {
    struct Case {
        Vector2 forward;
        EDirection axis;
        float z;
    };
    // The angle runs from the reference axis to forward: {1, 1} lies at 45 degrees and the Y axis
    // at 90, so the turn is -45. Results are compared without wrapping, so a half turn has to come
    // out as -180, not 180. A zero forward gives 0.
    const Case cases[] = {
        {{1, 0}, EDirection::Y, -90},   {{-1, 0}, EDirection::Y, 90},   {{0, 1}, EDirection::X, 90},
        {{0, -1}, EDirection::Y, -180}, {{-1, 0}, EDirection::X, -180}, {{0, 1}, EDirection::Y, 0},
        {{1, 1}, EDirection::Y, -45},   {{-3, 3}, EDirection::Y, 45},   {{0, -1}, EDirection::X, -90},
        {{1, 0}, EDirection::X, 0},     {{0, 0}, EDirection::Y, 0},
    };
    for (const Case& c : cases) {
        Vector3 e = Math2DUlts::LookEuler(c.forward, c.axis);
        EXPECT_EQ(e.x, 0);
        EXPECT_EQ(e.y, 0);
        EXPECT_NEAR(e.z, c.z, kTol) << "forward (" << c.forward.x << ", " << c.forward.y << ")";
    }
    EXPECT_NEAR(Math2DUlts::LookEuler({1, 0}).z, -90, kTol) << "the up axis is the default";
}

TEST_F(MathUtilsTest, LookAtPointsTheReferenceAxisAlongForward) {
    const Vector2 directions[] = {{1, 0}, {0, -2}, {-1, 1}, {0.3f, -0.9f}, {-5, -1}};
    for (Vector2 f : directions) {
        // Turning a unit axis keeps its length at 1, so the comparison needs the normalised
        // direction: {0, -2} is checked as {0, -1}.
        Vector2 n = f.normalized();
        Vector2 up = Math2DUlts::LookAt(f) * Vector3::up();
        EXPECT_TRUE(Near2(up, n.x, n.y, 1e-4f));
        Vector2 right = Math2DUlts::LookAt(f, EDirection::X) * Vector3::right();
        EXPECT_TRUE(Near2(right, n.x, n.y, 1e-4f));
    }
}

TEST_F(MathUtilsTest, RotateTowardsStepsByAtMostDeltaAndLandsOnTheTarget) {
    const Quaternion from = Quaternion::identity();
    const Quaternion target = Math2DUlts::LookAt({-1, 0});  // 90 degrees away
    struct Case {
        float delta, fromStart, toTarget;
    };
    // The two angles add up to the 90 degrees between start and target: a step of 30 leaves 60. A
    // step of 500 is cut to 90, so there is no overshoot, and a step of 0 does not move.
    const Case cases[] = {{30, 30, 60}, {89, 89, 1}, {90, 90, 0}, {500, 90, 0}, {0, 0, 90}};
    for (const Case& c : cases) {
        Quaternion q = Math2DUlts::RotateTowards(from, {-1, 0}, c.delta);
        EXPECT_NEAR(Quaternion::Angle(from, q), c.fromStart, 0.05f) << "delta " << c.delta;
        EXPECT_NEAR(Quaternion::Angle(q, target), c.toTarget, 0.05f) << "delta " << c.delta;
    }
    // Starting on the target with a step of 1 checks that the rotation does not swing past and
    // back.
    Quaternion there = Math2DUlts::RotateTowards(target, {-1, 0}, 1);
    EXPECT_TRUE(there == target);
}

TEST_F(MathUtilsTest, DirectionsAndPositionsByAngleAreInDegrees) {
    struct Case {
        float angle, x, y;
    };
    // Zero degrees points along positive x and angles grow counter-clockwise. 450 is one full turn
    // plus 90, so it gives the same direction as 90.
    const Case cases[] = {{0, 1, 0},  {90, 0, 1}, {180, -1, 0}, {-90, 0, -1}, {45, 0.70710678f, 0.70710678f},
                          {450, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Near2(Math2DUlts::GetDirectionByAngle(c.angle), c.x, c.y, kTol));
        // The position is the centre plus the radius times the direction. For 90 degrees, centre
        // (2, 3) and radius 2 this gives (2, 5).
        EXPECT_TRUE(
            Near2(Math2DUlts::GetPositionByAngle(c.angle, {2, 3}, 2), 2 + 2 * c.x, 3 + 2 * c.y, kTol));
    }
}

TEST_F(MathUtilsTest, AddAngleTurnsCounterClockwiseAndKeepsTheLength) {
    struct Case {
        Vector2 forward;
        float angle;
        Vector2 expected;
    };
    // Positive angles turn counter-clockwise, so {0, -1} turned by 90 becomes {1, 0}. The inputs
    // are not unit vectors throughout, and a zero vector has to stay zero without a division by
    // its length.
    const Case cases[] = {
        {{2, 0}, 90, {0, 2}},           {{0, -1}, 90, {1, 0}},
        {{1, 0}, -90, {0, -1}},         {{0, 3}, 90, {-3, 0}},
        {{1, 1}, 45, {0, 1.41421356f}}, {{-1, 0}, 90, {0, -1}},
        {{3, 4}, 360, {3, 4}},          {{3, 4}, 0, {3, 4}},
        {{0, 0}, 90, {0, 0}},           {{-2, -2}, 180, {2, 2}},
    };
    for (const Case& c : cases) {
        Vector2 r = Math2DUlts::AddAngle(c.forward, c.angle);
        EXPECT_TRUE(Near2(r, c.expected.x, c.expected.y, 1e-4f))
            << "forward (" << c.forward.x << ", " << c.forward.y << ") by " << c.angle;
        EXPECT_NEAR(r.magnitude(), c.forward.magnitude(), 1e-4f);
    }
}

// ---- random points ----

TEST_F(MathUtilsTest, RandomCirclePointsStayWithinTheirAnglesAndRadii) {
    const Vector2 centre{1, -2};
    // Points are random, so many draws are checked against bounds and not against fixed values.
    for (int i = 0; i < 200; ++i) {
        // With a single radius the point lies on the circle itself, so its distance is exact up to
        // rounding.
        EXPECT_NEAR(Vector2::Distance(Math2DUlts::GetRandomPositionCircle(centre, 3), centre), 3, kTol);

        float d = Vector2::Distance(Math2DUlts::GetRandomPositionCircle(centre, 2.0f, 4.0f), centre);
        EXPECT_GE(d, 2 - kTol);
        EXPECT_LE(d, 4 + kTol);

        Vector2 arc = Math2DUlts::GetRandomPositionCircle(centre, 10.0f, 80.0f, 5.0f) - centre;
        EXPECT_NEAR(arc.magnitude(), 5, kTol);
        // atan2 returns angles from -180 to 180, so an arc from 10 to 80 degrees can be compared
        // directly, with no wrap.
        float angle = std::atan2(arc.y, arc.x) * Mathf::Rad2Deg;
        EXPECT_GE(angle, 10 - 0.01f);
        EXPECT_LE(angle, 80 + 0.01f);

        Vector2 ring = Math2DUlts::GetRandomPositionCircle(centre, -45.0f, 45.0f, 1.0f, 2.0f) - centre;
        EXPECT_GE(ring.magnitude(), 1 - kTol);
        EXPECT_LE(ring.magnitude(), 2 + kTol);
        // The smallest x comes from the inner radius at either edge of the cone: 1 * cos 45 =
        // 0.7071.
        EXPECT_GE(ring.x, 0.70710678f - kTol) << "inside the +-45 degree cone";
    }
}

TEST_F(MathUtilsTest, RandomCirclePointsRepeatWithTheEngineSeed) {
    auto draw = [] {
        std::vector<Vector2> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(Math2DUlts::GetRandomPositionCircle({0, 0}, 0, 360, 1, 2));
        return out;
    };
    // The same seed is set before both draws, so the two lists have to match exactly, without a
    // tolerance.
    Random::InitState(7);
    auto first = draw();
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
}

TEST_F(MathUtilsTest, RandomVectorComponentsAreMinusOneOrZeroNeverOne) {
    int minusOnes = 0, zeros = 0;
    for (int i = 0; i < 400; ++i) {
        Vector2 v = Math2DUlts::Random();
        for (float c : {v.x, v.y}) {
            // Exact comparison is fine here because -1 and 0 are both exact as floats.
            ASSERT_TRUE(c == -1.0f || c == 0.0f) << c;
            (c < 0 ? minusOnes : zeros)++;
        }
    }
    // With 800 components drawn, seeing just one of the two values would mean the draw is stuck.
    EXPECT_GT(minusOnes, 0);
    EXPECT_GT(zeros, 0);

    for (int i = 0; i < 200; ++i) {
        // The arguments are the bounds of x followed by the bounds of y, as the four checks show.
        Vector2 v = Math2DUlts::Random(-1, 10, 1, 20);
        EXPECT_GE(v.x, -1);
        EXPECT_LE(v.x, 1);
        EXPECT_GE(v.y, 10);
        EXPECT_LE(v.y, 20);
    }
}

// ---- centres and picks by distance ----

TEST_F(MathUtilsTest, CenterIsTheMeanAndAnEmptyListIsRefused) {
    // The sums are 8 and 6 over three points, which gives (8/3, 2).
    EXPECT_TRUE(Near2(Math2DUlts::GetCenter({{0, 0}, {4, 0}, {4, 6}}), 8.0f / 3, 2, kTol));
    EXPECT_TRUE(Near2(Math2DUlts::GetCenter({{-1, 5}}), -1, 5, kTol));
    // An empty list has no mean, and dividing by its size would be a division by zero.
    EXPECT_THROW(Math2DUlts::GetCenter({}), std::invalid_argument);
}

TEST_F(MathUtilsTest, NearestAndFarthestPointsKeepTheEarlierOnTies) {
    struct Case {
        std::vector<Vector2> points;
        Vector2 nearest, farthest;
    };
    // Query point (0, 0).
    const Case cases[] = {
        {{{3, 0}, {1, 0}, {0, 5}}, {1, 0}, {0, 5}},
        {{{0, 2}, {2, 0}, {-2, 0}}, {0, 2}, {0, 2}},  // all tie: the first wins both ways
        {{{1, 1}, {5, 5}, {-1, -1}, {-5, 5}}, {1, 1}, {5, 5}},
        {{{7, 7}}, {7, 7}, {7, 7}},
    };
    for (const Case& c : cases) {
        // The result is one of the given points and not a computed one, so it is compared without
        // a tolerance. In the third case (1, 1) ties with (-1, -1), and (5, 5) with (-5, 5), and
        // the earlier one wins.
        EXPECT_TRUE(Math2DUlts::MinDistance({0, 0}, c.points) == c.nearest);
        EXPECT_TRUE(Math2DUlts::MaxDistance({0, 0}, c.points) == c.farthest);
    }
    EXPECT_THROW(Math2DUlts::MinDistance({0, 0}, {}), std::out_of_range);
    EXPECT_THROW(Math2DUlts::MaxDistance({0, 0}, {}), std::out_of_range);
}

TEST_F(MathUtilsTest, ComponentPicksUseTheThreeDimensionalWorldDistance) {
    Transform* from = GameObject::Create("from")->transform();
    Marker* flatFar = MarkerAt({3, 0, 0}, "flatFar");
    Marker* deep = MarkerAt({1, 0, 10}, "deep");  // near in 2D, farthest in 3D
    Marker* close = MarkerAt({0, 2, 0}, "close");
    Marker* tieClose = MarkerAt({2, 0, 0}, "tieClose");
    // The distances from the origin are 3 for flatFar, about 10.05 for deep, and 2 for both close
    // and tieClose. Ignoring z would put deep at 1 and make it the nearest.
    std::vector<Marker*> markers{flatFar, nullptr, deep, close, tieClose};

    EXPECT_EQ(Math2DUlts::MinDistance(from, markers), close) << "ties keep the earlier, null entries skipped";
    // MaxDistance returns the transform of the picked component, while MinDistance returns the
    // component itself.
    EXPECT_EQ(Math2DUlts::MaxDistance(from, markers), deep->transform());

    // A list of nulls leaves no candidate after skipping, so it has to fail in the same way as an
    // empty list.
    std::vector<Marker*> nothing{nullptr, nullptr};
    EXPECT_THROW(Math2DUlts::MinDistance(from, nothing), std::out_of_range);
    EXPECT_THROW(Math2DUlts::MaxDistance(from, std::vector<Marker*>{}), std::out_of_range);
    // The cast gives the null pointer its type, so the call resolves as it does for a real
    // transform.
    EXPECT_THROW(Math2DUlts::MinDistance(static_cast<Transform*>(nullptr), markers), std::invalid_argument);
}

TEST_F(MathUtilsTest, PolygonMidpointsPairConsecutivePointsOnlyWithoutClosing) {
    // Midpoints (1, 0) and (2, 1); the closing pair (2, 2)-(0, 0) would give (1, 1), nearest to the query.
    const std::vector<Vector2> triangle{{0, 0}, {2, 0}, {2, 2}};
    // From (1, 0.9) the distance to (1, 0) is 0.9 and to (2, 1) about 1.005, so the first midpoint
    // wins.
    EXPECT_TRUE(Math2DUlts::MinDistanceMidPointOfPolygon({1, 0.9f}, triangle) == Vector2(1, 0));
    EXPECT_TRUE(Math2DUlts::MaxDistanceMidPointOfPolygon({0, 0}, triangle) == Vector2(2, 1));
    // Two points give a single midpoint, which is the answer wherever the query lies.
    EXPECT_TRUE(Math2DUlts::MinDistanceMidPointOfPolygon({9, 9}, {{0, 0}, {4, 4}}) == Vector2(2, 2));
    // No points and one point both give no pair, so there is no midpoint to return.
    for (const std::vector<Vector2>& tooFew : {std::vector<Vector2>{}, std::vector<Vector2>{{1, 1}}}) {
        EXPECT_THROW(Math2DUlts::MinDistanceMidPointOfPolygon({0, 0}, tooFew), std::out_of_range);
        EXPECT_THROW(Math2DUlts::MaxDistanceMidPointOfPolygon({0, 0}, tooFew), std::out_of_range);
    }
}

TEST_F(MathUtilsTest, MinCircleCutFindsTheNearestCentreThroughConsecutivePoints) {
    const float root3 = std::sqrt(3.0f);
    struct Case {
        Vector2 pos;
        float radius;
        std::vector<Vector2> points;
        Vector2 centre;
    };
    // A centre lies on the perpendicular through the middle of a pair. For points 2 apart and
    // radius 2 the offset is sqrt(4 - 1), on either side, and pos decides which side wins. In the
    // last case the pair (5, 0)-(5, 2) gives (5, 1), about 9.85 from pos, while (0, 0)-(0, 1)
    // gives (0.866, 0.5), about 9.50 away, so the later pair wins.
    const Case cases[] = {
        {{1, 5}, 2, {{0, 0}, {2, 0}}, {1, root3}},
        {{1, -5}, 2, {{0, 0}, {2, 0}}, {1, -root3}},
        {{0, 0}, 2, {{0, 0}, {4, 0}}, {2, 0}},  // exactly a diameter apart: one centre
        // the second pair lies too far apart for radius 2 and has no circle; only the first counts
        {{20, -1}, 2, {{0, 0}, {2, 0}, {20, 0}}, {1, -root3}},
        {{1, 10}, 1, {{5, 0}, {5, 2}, {0, 0}, {0, 1}}, {std::sqrt(0.75f), 0.5f}},
    };
    for (const Case& c : cases) {
        Vector2 centre = Math2DUlts::MinCircleCut(c.pos, c.radius, c.points);
        EXPECT_TRUE(Near2(centre, c.centre.x, c.centre.y, 1e-3f));
        // A pair farther apart than the diameter would need the root of a negative number, and the
        // NaN from it must not leak into the result.
        EXPECT_TRUE(centre.IsFinite());
    }
    // Three ways to end up without a circle: points 10 apart with a diameter of 4, a radius of 0,
    // and a single point that forms no pair.
    EXPECT_THROW(Math2DUlts::MinCircleCut({0, 0}, 2, {{0, 0}, {10, 0}}), std::out_of_range);
    EXPECT_THROW(Math2DUlts::MinCircleCut({0, 0}, 0, {{0, 0}, {1, 0}}), std::out_of_range);
    EXPECT_THROW(Math2DUlts::MinCircleCut({0, 0}, 2, {{0, 0}}), std::out_of_range);
}

// ---- the bounce routine ----

TEST_F(MathUtilsTest, ShrinkDipsAndComesBackExactlyToItsStart) {
    Transform* t = GameObject::Create("bouncer")->transform();
    // The start height is not 0, so a routine that came back to the ground and not to its own
    // start would fail.
    t->SetPosition({1, 5, 2});
    RoutineHandle h = host->StartRoutine(Math2DUlts::Shrink(t, -2));
    float lowest = 5;
    // The condition also samples the height whenever it is evaluated, so the lowest point is
    // recorded while waiting. The limit of 120 frames keeps a routine that does not end from
    // hanging the test.
    bool ended = RunUntil(
        [&] {
            lowest = std::min(lowest, t->position().y);
            return !h.IsRunning();
        },
        120);
    ASSERT_TRUE(ended);
    EXPECT_LT(lowest, 4.85f);  // about 5 - 2^2 / (2 * 9.81)
    EXPECT_GT(lowest, 4.7f);
    EXPECT_EQ(t->position().x, 1);
    // Frame steps would hardly add up to exactly 5, so equality needs the routine to set the start
    // position at the end.
    EXPECT_EQ(t->position().y, 5);
    EXPECT_EQ(t->position().z, 2);
}

TEST_F(MathUtilsTest, AShrinkMadeForATransformDestroyedBeforeItStartsDoesNothing) {
    Transform* t = GameObject::Create("bouncer")->transform();
    // The transform is still alive at this call, so the null check that logs has to happen when
    // the routine first runs.
    Routine made = Math2DUlts::Shrink(t, -2);
    Object::Destroy(t->gameObject());
    Engine::Frame();  // the object is gone before the routine first runs
    RoutineHandle h = host->StartRoutine(std::move(made));
    Engine::Frame();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "Math2DUlts.Shrink: the transform is null."), 1);
}

TEST_F(MathUtilsTest, ShrinkUnderDownwardGravityRisesAndComesBack) {
    Transform* t = GameObject::Create("bouncer")->transform();
    RoutineHandle h = host->StartRoutine(Math2DUlts::Shrink(t, 3, 1));
    float highest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, t->position().y);
            return !h.IsRunning();
        },
        120));
    // The peak is about 3^2 / (2 * 9.81) = 0.46, and the bound leaves room for coarse frame steps.
    EXPECT_GT(highest, 0.3f);
    EXPECT_EQ(t->position().y, 0);
}

TEST_F(MathUtilsTest, ShrinkRunsUntilStoppedWhenNothingTurnsItBack) {
    struct Case {
        float velocity, gravityScale;
    };
    // A scale of 1 pulls down and -1 pushes up. In these three cases the pull is along the start
    // speed, or the start speed is 0, so the object moves away and does not cross its start again.
    for (Case c : {Case{0, -1}, Case{2, -1}, Case{-2, 1}}) {
        Transform* t = GameObject::Create("bouncer")->transform();
        RoutineHandle h = host->StartRoutine(Math2DUlts::Shrink(t, c.velocity, c.gravityScale));
        Engine::Frames(300);
        EXPECT_TRUE(h.IsRunning()) << "velocity " << c.velocity << " scale " << c.gravityScale;
        // Without the stop the routine would keep running through the following cases.
        h.Stop();
    }
}

TEST_F(MathUtilsTest, ShrinkEndsWhenItsTransformIsDestroyedAndRefusesNull) {
    GameObject* go = GameObject::Create("bouncer");
    // A start speed of 0 keeps the routine going for the first frames, so the later end comes from
    // the destruction.
    RoutineHandle h = host->StartRoutine(Math2DUlts::Shrink(go->transform(), 0));
    Engine::Frames(3);
    Object::Destroy(go);
    Engine::Frames(3);
    EXPECT_FALSE(h.IsRunning());

    RoutineHandle none = host->StartRoutine(Math2DUlts::Shrink(nullptr, 1));
    EXPECT_FALSE(none.IsRunning());
    // One line in total: the null transform is logged, while the destruction above ended its
    // routine without an error.
    EXPECT_EQ(log.Count(LogLevel::Error, "Math2DUlts.Shrink"), 1);
}

// ---- jump and pull time formulas ----

TEST_F(MathUtilsTest, JumpTimeForATopHeightSolvesTheFlight) {
    struct Case {
        Vector3 start, end;
        float maxHeight, scale, time;
    };
    const float g = 9.81f;
    // The flight time is the rise plus the fall, each sqrt(2 * height / gravity). From y 2 to a
    // top of 7 and down to 0 the rise is 5 and the fall 7. maxHeight is thus a y coordinate, not a
    // height above the start. A top equal to the end means a fall of 0, which counts as a jump,
    // unlike a top below the end, which gives 0.
    const Case cases[] = {
        {{0, 0}, {4, 0}, 5, 1, 2 * std::sqrt(2 * 5 / g)},
        {{0, 0}, {4, 0}, 5, 2, 2 * std::sqrt(2 * 5 / (2 * g))},
        {{0, 2}, {3, 0}, 7, 1, std::sqrt(2 * 5 / g) + std::sqrt(2 * 7 / g)},
        // the top exactly at the end height: rising only
        {{0, 0}, {1, 5}, 5, 1, std::sqrt(2 * 5 / g)},
        {{0, -1}, {1, 0.3f}, 0.3f, 1, std::sqrt(2 * 1.3f / g)},
        {{0, 1}, {1, 13.1f}, 13.1f, 1.5f, std::sqrt(2 * 12.1f / (1.5f * g))},
        // no such jump
        {{0, 0}, {1, 5}, 4, 1, 0},  // the top lies below the end
        {{0, 3}, {1, 0}, 1, 1, 0},  // the top lies below the start
        {{0, 0}, {1, 0}, 5, 0, 0},  // no gravity
    };
    for (const Case& c : cases) {
        float t = Move2DUlts::GetTimeOfJumpWithMaxHeight({c.start, c.end}, c.maxHeight, c.scale);
        EXPECT_NEAR(t, c.time, 1e-3f) << "top " << c.maxHeight << " end y " << c.end.y;
    }
}

TEST_F(MathUtilsTest, SpeedAndAngleTimes) {
    const MoveInput flat{{0, 0, 0}, {10, 0, 0}};
    EXPECT_NEAR(Move2DUlts::SpeedX2Time(flat, 2, 1), 5, kTol);
    EXPECT_NEAR(Move2DUlts::SpeedX2Time(flat, -4, 1), 2.5f, kTol) << "the speed is taken as positive";
    // The end is level with the start here, so no rise limits the time and 10 / 1000 is used as it
    // is.
    EXPECT_NEAR(Move2DUlts::SpeedX2Time(flat, 1000, 1), 0.01f, kTol);

    const MoveInput up{{0, 0, 0}, {1, 5, 0}};
    // Covering 1 unit at speed 100 would take 0.01, but rising 5 units needs about 1.01, and the
    // larger time is used.
    EXPECT_NEAR(Move2DUlts::SpeedX2Time(up, 100, 1), std::sqrt(2 * 5 / 9.81f), 1e-3f)
        << "the rise to the higher end bounds it from below";

    // Confirms that the negative speed above logged nothing, so the next count belongs to the
    // speed of 0.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A speed of 0 gives no usable time from the distance, so an error is logged and the rise time
    // is used alone.
    EXPECT_NEAR(Move2DUlts::SpeedX2Time(up, 0, 1), std::sqrt(2 * 5 / 9.81f), 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error, "speedX"), 1);

    struct Case {
        MoveInput input;
        float angle, scale, time;
    };
    // The time is sqrt((dx * tan(angle) - dy) / (half the scaled gravity)), with dx taken as
    // positive. At 45 degrees over 4 units this is sqrt(4 / 4.905), about 0.90. At angle 0 with an
    // end 1 higher, the numerator is -1, so there is no such throw and the result is 0.
    const Case angles[] = {
        {{{0, 0}, {4, 0}}, 45, 1, std::sqrt(4 / 4.905f)},
        {{{0, 0}, {-4, 0}}, 45, 1, std::sqrt(4 / 4.905f)},
        {{{0, 0}, {4, 1}}, 60, 2, std::sqrt((4 * std::sqrt(3.0f) - 1) / (2 * 4.905f))},
        {{{0, 0}, {4, 1}}, 0, 1, 0},   // level throw cannot climb
        {{{0, 0}, {4, 0}}, 45, 0, 0},  // no gravity
    };
    for (const Case& c : angles)
        EXPECT_NEAR(Move2DUlts::Angle2Time(c.input, c.angle, c.scale), c.time, 1e-3f) << "angle " << c.angle;
}

// ---- jump and pull routines ----

TEST_F(MathUtilsTest, JumpFollowsTheArcAndLandsExactlyOnTheEnd) {
    MoveTrace trace;
    // The z values differ at start and end, so the checks can tell where z is taken from the input
    // and where it is 0.
    const MoveInput input{{0, 0, 5}, {4, 0, 7}};
    RoutineHandle h = host->StartRoutine(Move2DUlts::JumpWithTime(
        input, MoveSetting::Default, 1.0f, trace.OnUpdate(), trace.OnComplete(), trace.OnStart()));
    // These checks come before any frame has run, so the routine has to do its first step inside
    // StartRoutine.
    ASSERT_EQ(trace.starts.size(), 1u);
    ASSERT_EQ(trace.updates.size(), 1u) << "the first frame reports the start state";
    EXPECT_TRUE(trace.updates[0].currentPosition == Vector3(0, 0, 5));
    // The start speeds follow from a flight of 1 second: 4 / 1 along x, and 9.81 / 2 = 4.905
    // upward for a landing at equal height.
    EXPECT_NEAR(trace.starts[0].currentVelocity.x, 4, kTol);
    EXPECT_NEAR(trace.starts[0].currentVelocity.y, 4.905f, kTol);

    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 100));
    ASSERT_EQ(trace.completes.size(), 1u);
    // One second takes about 60 frames, with one frame of slack either way for rounding in the
    // summed time.
    EXPECT_GE(Time::frameCount(), 59);
    EXPECT_LE(Time::frameCount(), 61);

    // Positions between the ends follow the closed form and carry z = 0.
    for (size_t i = 1; i + 1 < trace.updates.size(); ++i) {
        // The first and last updates are left out because they report the given start and end,
        // with z 5 and 7.
        const CurrentMoveInfo& u = trace.updates[i];
        float t = u.currentTime;
        EXPECT_NEAR(u.currentPosition.x, 4 * t, kTol);
        // Halfway, at t = 0.5, this gives 2.4525 - 1.22625 = 1.22625, the top of the arc.
        EXPECT_NEAR(u.currentPosition.y, 4.905f * t - 4.905f * t * t, kTol);
        EXPECT_EQ(u.currentPosition.z, 0);
        EXPECT_NEAR(u.currentVelocity.y, 4.905f - 9.81f * t, kTol);
    }
    const CurrentMoveInfo& last = trace.updates.back();
    // Exact equality holds because the last step reports the end position itself, not one computed
    // from the time.
    EXPECT_EQ(last.currentPosition.x, 4);
    EXPECT_EQ(last.currentPosition.y, 0);
    EXPECT_EQ(last.currentPosition.z, 7);
    EXPECT_EQ(last.currentTime, 1.0f);
    EXPECT_TRUE(trace.completes[0].currentPosition == input.endPos);
}

TEST_F(MathUtilsTest, JumpTimeScaleAndPauseRules) {
    struct Case {
        const char* what;
        MoveSetting setting;
        float gameTimeScale;
        bool ends;
    };
    // The own time scale and the game's time scale can each hold the jump. The unscaled flag lifts
    // just the game's, so the last jump ends while the game is paused.
    const Case cases[] = {
        {"twice as fast", {2, false, 1}, 1, true},
        {"own time scale 0", {0, false, 1}, 1, false},
        {"game paused", {1, false, 1}, 0, false},
        {"game paused, unscaled jump", {1, true, 1}, 0, true},
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.gameTimeScale);
        MoveTrace trace;
        RoutineHandle h = host->StartRoutine(Move2DUlts::JumpWithTime({{0, 0}, {1, 1}}, c.setting, 0.5f,
                                                                      trace.OnUpdate(), trace.OnComplete()));
        // A jump of 0.5 seconds needs about 30 frames, or 15 at double speed, so 32 and 16 leave a
        // small margin.
        Engine::Frames(c.setting.timeScale == 2 ? 16 : 32);
        EXPECT_EQ(!h.IsRunning(), c.ends) << c.what;
        EXPECT_EQ(trace.completes.size(), c.ends ? 1u : 0u) << c.what;
        // A jump that did not end would go on calling the trace, which is destroyed at the end of
        // this pass.
        h.Stop();
    }
}

TEST_F(MathUtilsTest, JumpsWithoutAFlightTimeArriveAtOnce) {
    const MoveInput input{{0, 0, 0}, {3, 2, 1}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a plain test for time <= 0 would let it through.
    // Infinity is positive and would make a jump that does not end.
    for (float time : {0.0f, -1.0f, nan, inf}) {
        MoveTrace trace;
        host->StartRoutine(Move2DUlts::JumpWithTime(input, MoveSetting::Default, time, trace.OnUpdate(),
                                                    trace.OnComplete(), trace.OnStart()));
        // No frame is run in this test, so the whole move has to finish inside StartRoutine.
        ASSERT_EQ(trace.completes.size(), 1u) << "time " << time;
        EXPECT_EQ(trace.starts.size(), 1u);
        EXPECT_TRUE(trace.completes[0].currentPosition == input.endPos);
        // Dividing the distance by a time of 0 would give an infinite speed, which must not reach
        // the callbacks.
        EXPECT_TRUE(trace.starts[0].currentVelocity.IsFinite());
    }
    // A top below the end has no jump: the routine lands at once.
    MoveTrace trace;
    // The end is at height 2 and the top at 1. The empty braces pass no update callback, which has
    // to be accepted.
    host->StartRoutine(Move2DUlts::JumpWithMaxHeight(input, MoveSetting::Default, 1, {}, trace.OnComplete()));
    EXPECT_EQ(trace.completes.size(), 1u);
}

TEST_F(MathUtilsTest, JumpVariantsUseTheirTimeFormulas) {
    const MoveInput input{{0, 0}, {2, 1}};
    struct Case {
        const char* what;
        Routine routine;
        float time;
    };
    // The traces are declared before the routines that hold their addresses, so they are also
    // destroyed after them.
    MoveTrace a, b, c;
    Case cases[] = {
        {"speed", Move2DUlts::JumpWithSpeed(input, MoveSetting::Default, 2, a.OnUpdate()),
         Move2DUlts::SpeedX2Time(input, 2, 1)},
        {"height", Move2DUlts::JumpWithMaxHeight(input, MoveSetting::Default, 3, b.OnUpdate()),
         Move2DUlts::GetTimeOfJumpWithMaxHeight(input, 3, 1)},
        {"angle", Move2DUlts::JumpToAngle(input, MoveSetting::Default, 60, c.OnUpdate()),
         Move2DUlts::Angle2Time(input, 60, 1)},
    };
    MoveTrace* traces[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        // A time of 0 would make the jump land at once, and the check would then say nothing about
        // the formula.
        ASSERT_GT(cases[i].time, 0) << cases[i].what;
        // The routine is handed over to the host, so the array entry must not be started again
        // afterwards.
        RoutineHandle h = host->StartRoutine(std::move(cases[i].routine));
        ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 1000)) << cases[i].what;
        // Equality without a tolerance holds because the last update carries the flight time
        // itself, not the sum of the frame steps.
        EXPECT_EQ(traces[i]->updates.back().currentTime, cases[i].time) << cases[i].what;
        EXPECT_TRUE(traces[i]->updates.back().currentPosition == input.endPos) << cases[i].what;
    }
}

TEST_F(MathUtilsTest, PullAcceleratesFromItsStartSpeedAndLandsOnTheEnd) {
    MoveTrace trace;
    // The end differs from the start in z too, so the jump from 3 to 9 at the last step can be
    // seen.
    const MoveInput input{{0, 0, 3}, {3, 4, 9}};
    RoutineHandle h = host->StartRoutine(
        Move2DUlts::Pull(input, {1, 0}, 0.5f, trace.OnUpdate(), trace.OnComplete(), trace.OnStart()));
    ASSERT_EQ(trace.starts.size(), 1u);
    EXPECT_TRUE(trace.starts[0].currentVelocity == Vector3(1, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 100));
    ASSERT_EQ(trace.completes.size(), 1u);
    // Half a second covers about 30 frames, so fewer updates would mean skipped frames.
    EXPECT_GE(trace.updates.size(), 30u);

    // acceleration = 2 * ((3, 4) - (1, 0) * 0.5) / 0.25 = (20, 32)
    for (size_t i = 1; i + 1 < trace.updates.size(); ++i) {
        const CurrentMoveInfo& u = trace.updates[i];
        // At t = 0.25 the speed is expected to be (6, 8): 1 + 20 * 0.25 along x and 32 * 0.25
        // along y.
        EXPECT_NEAR(u.currentVelocity.x, 1 + 20 * u.currentTime, 1e-3f);
        EXPECT_NEAR(u.currentVelocity.y, 32 * u.currentTime, 1e-3f);
        EXPECT_NEAR(u.currentPosition.z, 3, kTol) << "no motion along z";
        // The x speed starts at 1 and grows, so x has to increase from one update to the next.
        EXPECT_GT(u.currentPosition.x, trace.updates[i - 1].currentPosition.x);
    }
    EXPECT_TRUE(trace.completes[0].currentPosition == input.endPos);
    EXPECT_EQ(trace.completes[0].currentTime, 0.5f);

    MoveTrace instant;
    // With a time of 0 the acceleration formula would divide by 0, so the move has to land at once
    // with a finite speed.
    host->StartRoutine(Move2DUlts::Pull(input, {1, 0}, 0, instant.OnUpdate(), instant.OnComplete()));
    ASSERT_EQ(instant.completes.size(), 1u);
    EXPECT_TRUE(instant.completes[0].currentPosition == input.endPos);
    EXPECT_TRUE(instant.completes[0].currentVelocity.IsFinite());
}

TEST_F(MathUtilsTest, AThrowingCallbackIsLoggedAndTheMoveGoesOn) {
    MoveTrace trace;
    int calls = 0;
    // The counter is raised before the throw, so it includes the calls that fail, which here is
    // every one.
    auto throwing = [&](CurrentMoveInfo) {
        ++calls;
        throw std::runtime_error("bad step");
    };
    RoutineHandle h = host->StartRoutine(
        Move2DUlts::JumpWithTime({{0, 0}, {1, 0}}, MoveSetting::Default, 0.1f, throwing, trace.OnComplete()));
    // The jump lasts 0.1 seconds, about 6 frames, so 20 is ample if the exceptions do not stop it.
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 20));
    EXPECT_EQ(trace.completes.size(), 1u);
    // More than two calls show that updates went on after the first exception.
    EXPECT_GT(calls, 2);
    // Each throw is logged once, so the number of lines equals the number of calls.
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad step"), calls);
}
