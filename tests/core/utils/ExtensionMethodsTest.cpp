// The older extension-method set: the operations it shares with the current helpers give the same answers;
// its own jumps, motion routines and deep child search; every routine lands exactly on its target before
// its completion runs, degenerate inputs included.
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/ExtensionMethods/Animation2DUlts.h"
#include "core/utils/ExtensionMethods/IListExtensions.h"
#include "core/utils/ExtensionMethods/Math2DUlts.h"
#include "core/utils/ExtensionMethods/TranformExtensions.h"
#include "core/utils/Math2DUlts.h"
#include "core/utils/TransformUlts.h"
#include "tests/support/EngineTest.h"

namespace {

namespace Older = Loomkit::Assistants::ExtensionMethods;

// Holds an older set of helper functions against the current one and tests the jumps and motion
// routines separately. Shared operations are run under both names from the same random seed and
// must give identical results. Routines are started on a host component and advanced by engine
// frames, while callbacks count completions and record where the transform stood at that moment.
// The expected durations and heights are worked out from motion formulas at 60 frames a second,
// with a tolerance of about a frame, whereas landing positions are compared exactly. Host and
// moving transform are created anew for each test, but within one test several cases may reuse
// them.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An empty component that exists to run routines, since StartRoutine needs a live component to be
// called on.
class Host : public MonoBehaviour {};

class ExtensionMethodsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
        mover = GameObject::Create("Mover")->transform();
    }
    /// Runs frames until `done` is set, at most `limit`; the number of frames run.
    int RunUntilDone(const int& done, int limit = 2000) {
        int frames = 0;
        while (done == 0 && frames < limit) {
            Engine::Frame();
            ++frames;
        }
        return frames;
    }
    Host* host = nullptr;
    Transform* mover = nullptr;
};

// ---- what is the same as the current helpers ----

static_assert(std::is_same_v<Older::IListExtensions, ::IListExtensions>,
              "the list helpers are the current ones");
// A base-class check rather than an identity check, because the older class adds jumps of its own
// to what it takes from the current one.
static_assert(std::is_base_of_v<::Math2DUlts, Older::Math2DUlts>,
              "the geometry helpers forward to the current ones");

TEST_F(ExtensionMethodsTest, SharedGeometryOperationsAnswerAsTheCurrentOnesOnTheSameDraws) {
    const std::vector<Vector2> points{{0, 0}, {3, 1}, {-2, 4}, {5, -3}};
    // One operation under its two names. Both sides return plain numbers, so vectors, rotations
    // and transforms go through the same exact comparison.
    struct Pair {
        const char* name;
        std::function<std::vector<float>()> older, current;
    };
    auto v2 = [](Vector2 v) { return std::vector<float>{v.x, v.y}; };
    auto v3 = [](Vector3 v) { return std::vector<float>{v.x, v.y, v.z}; };
    auto q4 = [](Quaternion q) { return std::vector<float>{q.x, q.y, q.z, q.w}; };
    // One transform for each point, for the overloads that take transforms instead of positions.
    std::vector<Transform*> marks;
    for (Vector2 p : points) {
        marks.push_back(GameObject::Create("Mark")->transform());
        marks.back()->SetPosition({p.x, p.y, 0});
    }
    // The transform overloads return one of the marks. The four points differ, so its position
    // tells which one was picked.
    auto at = [](const Transform* t) {
        return std::vector<float>{t->position().x, t->position().y, t->position().z};
    };
    // The lambdas capture the locals by reference and are called further down in this same test,
    // while those locals are alive.
    const std::vector<Pair> pairs{
        {"LookAt",
         [&] {
             return q4(Older::Math2DUlts::LookAt({-1, 1}));
         },
         [&] {
             return q4(::Math2DUlts::LookAt({-1, 1}));
         }},
        {"RotateTowards",
         [&] {
             return q4(Older::Math2DUlts::RotateTowards(Quaternion::Euler(0, 0, 10), {0, 1}, 15));
         },
         [&] {
             return q4(::Math2DUlts::RotateTowards(Quaternion::Euler(0, 0, 10), {0, 1}, 15));
         }},
        {"GetDirectionByAngle", [&] { return v2(Older::Math2DUlts::GetDirectionByAngle(135)); },
         [&] { return v2(::Math2DUlts::GetDirectionByAngle(135)); }},
        {"GetRandomPositionCircle, radius",
         [&] {
             return v2(Older::Math2DUlts::GetRandomPositionCircle({1, 2}, 3));
         },
         [&] {
             return v2(::Math2DUlts::GetRandomPositionCircle({1, 2}, 3));
         }},
        {"GetRandomPositionCircle, ring",
         [&] {
             return v2(Older::Math2DUlts::GetRandomPositionCircle({1, 2}, 1, 3));
         },
         [&] {
             return v2(::Math2DUlts::GetRandomPositionCircle({1, 2}, 1, 3));
         }},
        {"GetRandomPositionCircle, arc",
         [&] {
             return v2(Older::Math2DUlts::GetRandomPositionCircle({1, 2}, 10, 80, 2));
         },
         [&] {
             return v2(::Math2DUlts::GetRandomPositionCircle({1, 2}, 10, 80, 2));
         }},
        {"MaxDistance, points",
         [&] {
             return v2(Older::Math2DUlts::MaxDistance({1, 1}, points));
         },
         [&] {
             return v2(::Math2DUlts::MaxDistance({1, 1}, points));
         }},
        {"MinDistance, points",
         [&] {
             return v2(Older::Math2DUlts::MinDistance({1, 1}, points));
         },
         [&] {
             return v2(::Math2DUlts::MinDistance({1, 1}, points));
         }},
        {"MaxDistance, transforms", [&] { return at(Older::Math2DUlts::MaxDistance(marks[0], marks)); },
         [&] { return at(::Math2DUlts::MaxDistance(marks[0], marks)); }},
        {"MinDistance, transforms", [&] { return at(Older::Math2DUlts::MinDistance(marks[1], marks)); },
         [&] { return at(::Math2DUlts::MinDistance(marks[1], marks)); }},
        {"MaxDistanceMidPointOfPolygon",
         [&] {
             return v2(Older::Math2DUlts::MaxDistanceMidPointOfPolygon({1, 1}, points));
         },
         [&] {
             return v2(::Math2DUlts::MaxDistanceMidPointOfPolygon({1, 1}, points));
         }},
        {"AddAngle",
         [&] {
             return v2(Older::Math2DUlts::AddAngle({2, 0}, 30));
         },
         [&] {
             return v2(::Math2DUlts::AddAngle({2, 0}, 30));
         }},
        {"Random, unit", [&] { return v2(Older::Math2DUlts::Random()); },
         [&] { return v2(::Math2DUlts::Random()); }},
        {"LookEuler",
         [&] {
             return v3(Older::Math2DUlts::LookEuler({1, 2}, EDirection::X));
         },
         [&] {
             return v3(::Math2DUlts::LookEuler({1, 2}, EDirection::X));
         }},
        {"GetPositionByAngle",
         [&] {
             return v2(Older::Math2DUlts::GetPositionByAngle(30, {1, 1}, 2));
         },
         [&] {
             return v2(::Math2DUlts::GetPositionByAngle(30, {1, 1}, 2));
         }},
        {"GetRandomPositionCircle",
         [&] {
             return v2(Older::Math2DUlts::GetRandomPositionCircle({1, 2}, 10, 80, 1, 3));
         },
         [&] {
             return v2(::Math2DUlts::GetRandomPositionCircle({1, 2}, 10, 80, 1, 3));
         }},
        {"GetCenter", [&] { return v2(Older::Math2DUlts::GetCenter(points)); },
         [&] { return v2(::Math2DUlts::GetCenter(points)); }},
        {"MinDistanceMidPointOfPolygon",
         [&] {
             return v2(Older::Math2DUlts::MinDistanceMidPointOfPolygon({1, 1}, points));
         },
         [&] {
             return v2(::Math2DUlts::MinDistanceMidPointOfPolygon({1, 1}, points));
         }},
        {"MinCircleCut",
         [&] {
             return v2(Older::Math2DUlts::MinCircleCut({0, 0}, 4, points));
         },
         [&] {
             return v2(::Math2DUlts::MinCircleCut({0, 0}, 4, points));
         }},
        {"Random", [&] { return v2(Older::Math2DUlts::Random(-1, -2, 3, 4)); },
         [&] { return v2(::Math2DUlts::Random(-1, -2, 3, 4)); }},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        // Both calls start from the same seed. Without the second reset the current version would
        // draw the numbers following those the older one used, and the random entries would
        // differ. Entries that draw nothing are not affected.
        Random::SetFixedSeed(777u);
        // Stored before the seed is set again, so the two calls cannot interleave their draws.
        const std::vector<float> older = pair.older();
        Random::SetFixedSeed(777u);
        EXPECT_EQ(older, pair.current());
    }
    EXPECT_THROW(Older::Math2DUlts::GetCenter({}), std::invalid_argument) << "the same failure too";

    // The bounce routine: two transforms bounced by the two names move alike, frame by frame.
    Transform* older = GameObject::Create("Older")->transform();
    Transform* current = GameObject::Create("Current")->transform();
    // Both bounces run on one host and with the same arguments, so they see the same frames and
    // time steps.
    host->StartRoutine(Older::Math2DUlts::Shrink(older, 3, 1));
    host->StartRoutine(::Math2DUlts::Shrink(current, 3, 1));
    for (int frame = 0; frame < 50; ++frame) {
        Engine::Frame();
        // Positions are compared exactly, and the test stops at the first frame that differs,
        // because later differences would just follow from it.
        ASSERT_EQ(older->position(), current->position()) << "frame " << frame;
    }
}

TEST_F(ExtensionMethodsTest, SharedListAndHierarchyOperationsAnswerAsTheCurrentOnes) {
    std::vector<int> empty;
    // Caught by hand because the message matters as well as the type, and EXPECT_THROW checks the
    // type alone.
    try {
        Older::IListExtensions::RandomItem(empty);
        FAIL() << "an empty list has no random item";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    // The second list is a copy, so equal draws must lead to the same order in both.
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a;
    Random::SetFixedSeed(99u);
    Older::IListExtensions::Shuffle(a);
    Random::SetFixedSeed(99u);
    ::IListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);

    // A small tree for the comparisons: names that differ in case, a grandchild, and an inactive
    // child.
    Transform* root = GameObject::Create("Root")->transform();
    Transform* item1 = GameObject::Create("Item_1", root)->transform();
    GameObject::Create("item_2", item1);
    GameObject::Create("Other", root)->SetActive(false);
    EXPECT_EQ(Older::TranformExtensions::FindDeepChildWithStartName(root, "ITEM_2"),
              ::TransformUlts::FindDeepChildWithStartName(root, "ITEM_2"));
    EXPECT_EQ(Older::TranformExtensions::FindDeepChildsWithStartName(root, "item"),
              ::TransformUlts::FindDeepChildsWithStartName(root, "item"));
    EXPECT_EQ(Older::TranformExtensions::GetChildCount(root, false),
              ::TransformUlts::GetChildCount(root, false));
    // Checked against a number instead of the other helper: the root has two direct children, one
    // of them inactive.
    EXPECT_EQ(Older::TranformExtensions::GetChildCount(root, true), 2);
    EXPECT_EQ(Older::TranformExtensions::FindChildsSameDeep(root, "item", false),
              ::TransformUlts::FindChildsSameDeep(root, "item", false));
    EXPECT_EQ(Older::TranformExtensions::GetComponentsInChildrenFD<Transform>(root),
              ::TransformUlts::GetComponentsInChildrenFD<Transform>(root));
}

// ---- the deep child search ----

TEST_F(ExtensionMethodsTest, FindDeepChildIgnoresCaseAndLooksAtEachLevelBeforeGoingDown) {
    // Root: Header (Logo, PANEL (Panel)), Body (Inner), panel, Hidden (inactive) (Secret)
    Transform* root = GameObject::Create("Root")->transform();
    Transform* header = GameObject::Create("Header", root)->transform();
    GameObject::Create("Logo", header);
    // Met first by a search that goes down branch by branch, since Header comes before the direct
    // child named panel. The order of creation here is what makes the first case meaningful.
    Transform* deepPanel = GameObject::Create("PANEL", header)->transform();
    GameObject::Create("Panel", deepPanel);
    Transform* body = GameObject::Create("Body", root)->transform();
    Transform* inner = GameObject::Create("Inner", body)->transform();
    Transform* directPanel = GameObject::Create("panel", root)->transform();
    GameObject* hidden = GameObject::Create("Hidden", root);
    Transform* secret = GameObject::Create("Secret", hidden->transform())->transform();
    hidden->SetActive(false);

    struct Case {
        const char* from;
        Transform* parent;
        const char* name;
        Transform* found;
    };
    // Each entry is a start, a name to look for and the transform that must come back, with null
    // standing for no match.
    const Case cases[] = {
        {"root", root, "Panel", directPanel},  // a direct child wins over a deeper one met first
        {"header", header, "panel", deepPanel}, {"root", root, "inner", inner},
        {"root", root, "SECRET", secret},  // inactive children count
        {"root", root, "Root", nullptr},   // never the start itself
        {"root", root, "missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " / " + c.name);
        EXPECT_EQ(Older::TranformExtensions::FindDeepChild(c.parent, c.name), c.found);
        // The second search gets the name in the same mixed case, so it too has to cope with
        // capitals in its argument.
        EXPECT_EQ(Older::TranformExtensions::FindDeepChildLower(c.parent, c.name), c.found);
    }
    EXPECT_EQ(Older::TranformExtensions::FindDeepChild(nullptr, "panel"), nullptr);
    // One error for the null parent, counted over the whole test, so the fruitless searches above
    // must not log one.
    EXPECT_EQ(log.Count(LogLevel::Error, "FindDeepChild"), 1);
}

// ---- jumps ----

TEST_F(ExtensionMethodsTest, JumpToTimeFliesTheBallisticArcAndLandsExactlyBeforeItsCallback) {
    // Start and end differ in both axes, so the arc has to cover distance and height at once: 2
    // units across and 0.5 up in one second.
    const Vector3 start{-1, 0, 0}, end{1, 0.5f, 0};
    int done = 0;
    Vector3 atCallback;
    float highest = start.y, xAtHighest = 0;
    host->StartRoutine(Older::Math2DUlts::JumpToTime(mover, start, end, 1.0f, 1.0f, [&] {
        ++done;
        // Copied inside the callback, which is the one moment that shows whether the landing comes
        // before it.
        atCallback = mover->position();
    }));
    EXPECT_EQ(mover->position(), start) << "placed on the start inside the start call";
    int frames = 0;
    // Written out instead of using RunUntilDone because the peak has to be sampled after each
    // frame.
    while (done == 0 && frames < 200) {
        Engine::Frame();
        ++frames;
        if (mover->position().y > highest) {
            highest = mover->position().y;
            xAtHighest = mover->position().x;
        }
    }
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(frames, 60, 1) << "one second of frames";
    EXPECT_EQ(atCallback, end) << "exactly on the end when the callback runs";
    // vy = (0.5 + 4.905) / 1 leaves; the top is vy^2 / (2 * 9.81) above the start.
    const float vy = 5.405f;
    // 5.405 squared over 19.62 is about 1.49. The peak is read from whole frames and can fall
    // between two of them, hence the tolerance.
    EXPECT_NEAR(highest, vy * vy / (2 * 9.81f), 0.06f);
    // The top comes after 5.405 / 9.81 = 0.551 seconds, at 2 units a second sideways, so near x =
    // 0.10.
    EXPECT_NEAR(xAtHighest, start.x + 2 * vy / 9.81f, 0.06f);
    // Runs on past the landing to catch a second callback.
    Engine::Frames(5);
    EXPECT_EQ(done, 1) << "called back once";
}

TEST_F(ExtensionMethodsTest, JumpTimesAndLeavingSpeedsFollowTheirFormulas) {
    const Vector3 start{0, 0, 0};
    struct Case {
        const char* name;
        Vector3 end;
        // An expected time of 0 stands for a jump that cannot be made: a top below the start or
        // the end, or no gravity to bring it down.
        float maxHeight, scaleG, expected;
    };
    // t solves -4.905 g t^2 + u t + (start y - end y) = 0 with u = sqrt(2 * 9.81 * g * maxHeight).
    const Case cases[] = {
        {"level landing", {3, 0, 0}, 1.2f, 1, 2 * std::sqrt(2 * 9.81f * 1.2f) / 9.81f},
        {"landing lower",
         {3, -2, 0},
         1,
         1,
         (std::sqrt(2 * 9.81f) + std::sqrt(2 * 9.81f + 4 * 4.905f * 2)) / 9.81f},
        {"top below the end", {3, 5, 0}, 2, 1, 0},
        {"top below the start", {3, 0, 0}, -1, 1, 0},
        {"no gravity, no rise", {3, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time wanted is the later root, when the jump is on its way down. A level landing
        // with u = 4.85 takes 0.989 seconds; landing 2 lower with u = 4.43 takes (4.43 + 7.67) /
        // 9.81 = 1.23.
        EXPECT_NEAR(Older::Math2DUlts::GetTimeOfJump(mover, start, c.end, c.maxHeight, c.scaleG, {}),
                    c.expected, 1e-4f);
    }
    const Older::JumpInfo info = Older::Math2DUlts::GetJumpInfoByTime({2, 1, 0}, {-2, 3, 0}, 2, 0.5f);
    EXPECT_NEAR(info.initVelocity.x, -2, 1e-5f) << "toward the end";
    // Height gained plus what gravity takes, divided by the time: (2 + 9.81) / 2 = 5.905. Half
    // gravity over two seconds costs 4.905 * 0.5 * 4 = 9.81.
    EXPECT_NEAR(info.initVelocity.y, (2 + 4.905f * 0.5f * 4) / 2, 1e-5f);
    EXPECT_EQ(info.initVelocity.z, 0);
    const Older::JumpInfo none = Older::Math2DUlts::GetJumpInfoByTime(start, {1, 1, 0}, 0, 1);
    // A time of zero would mean dividing by zero; the answer is a zero velocity and one warning.
    EXPECT_EQ(none.initVelocity, Vector3{});
    EXPECT_EQ(log.Count(LogLevel::Warning, "GetJumpInfoByTime"), 1);
}

TEST_F(ExtensionMethodsTest, JumpToAngleAndJumpToHeightFlyTheTimesTheirFormulasGive) {
    struct Case {
        const char* name;
        // Makes the routine when the loop reaches it, so that each jump is created and started on
        // its own with that round's callback.
        std::function<Routine(Transform*, std::function<void()>)> jump;
        float expectedSeconds;
    };
    const Vector3 start{0, 0, 0}, end{4, 0, 0};
    const std::vector<Case> cases{
        // 45 degrees over 4 units: t = sqrt(4 / 4.905).
        {"angle",
         [&](Transform* t, std::function<void()> cb) {
             return Older::Math2DUlts::JumpToAngle(t, start, end, 45, 1, std::move(cb));
         },
         std::sqrt(4 / 4.905f)},
        {"height",
         [&](Transform* t, std::function<void()> cb) {
             return Older::Math2DUlts::JumpToHeight(t, start, end, 2, 1, std::move(cb));
         },
         2 * std::sqrt(2 * 9.81f * 2) / 9.81f},
        {"speed",
         [&](Transform* t, std::function<void()> cb) {
             // The speed is given as -8 though the end lies to the right. The sign is not used as
             // a direction: the jump still goes to the end, 4 units at 8 a second.
             return Older::Math2DUlts::JumpTo(t, start, end, -8, 1, std::move(cb));
         },
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int done = 0;
        // The same transform serves all three jumps. The previous one left it on the end point, so
        // each jump has to begin by going back to its own start.
        host->StartRoutine(c.jump(mover, [&] { ++done; }));
        const int frames = RunUntilDone(done);
        EXPECT_EQ(done, 1);
        // Frames are turned into seconds and may be off by one and a half frames, because a
        // landing falls on a whole frame.
        EXPECT_NEAR(frames / 60.0f, c.expectedSeconds, 1.5f / 60);
        EXPECT_EQ(mover->position(), end);
    }
}

// ---- degenerate inputs: every routine lands at once on its target, then calls back ----

struct AtOnceCase {
    const char* name;
    std::function<Routine(Transform*, std::function<void()>)> make;
    // The state expected after landing. In most rows the scale also sets the starting value, as
    // the loop below shows.
    Vector3 position, scale;
    float angle;
};

TEST_F(ExtensionMethodsTest, RoutinesThatCannotRunLandOnTheirTargetAtOnceThenCallBack) {
    // Start and end share their x, so a jump defined by its horizontal speed has no flight time to
    // work with.
    const Vector3 start{1, 1, 0}, end{1, 3, 0}, one{1, 1, 1};
    const std::vector<AtOnceCase> cases{
        {"JumpTo, no horizontal distance",
         [&](Transform* t, auto cb) { return Older::Math2DUlts::JumpTo(t, start, end, 5, 1, cb); }, end, one,
         0},
        {"JumpTo, no speed",
         [&](Transform* t, auto cb) {
             return Older::Math2DUlts::JumpTo(t, start, {4, 1, 0}, 0, 1, cb);
         },
         {4, 1, 0},
         one,
         0},
        {"JumpToTime, zero time",
         [&](Transform* t, auto cb) {
             return Older::Math2DUlts::JumpToTime(t, start, {4, 1, 0}, 0, 1, cb);
         },
         {4, 1, 0},
         one,
         0},
        {"JumpToTime, no number",
         [&](Transform* t, auto cb) {
             // NaN compares false with everything, so a test such as time <= 0 would not catch it
             // on its own.
             return Older::Math2DUlts::JumpToTime(t, start, {4, 1, 0}, kNaN, 1, cb);
         },
         {4, 1, 0},
         one,
         0},
        {"JumpToAngle, negative root",
         [&](Transform* t, auto cb) {
             // From (1, 1) to (5, 9) the target is 8 units higher, but a 10-degree line rises just
             // 0.7 over the 4 units across. The squared time would be negative.
             return Older::Math2DUlts::JumpToAngle(t, start, {5, 9, 0}, 10, 1, cb);
         },
         {5, 9, 0},
         one,
         0},
        {"JumpToHeight, top too low",
         [&](Transform* t, auto cb) {
             // The top is asked for at 2 while the end is at 5, so the arc cannot reach it.
             return Older::Math2DUlts::JumpToHeight(t, {0, 0, 0}, {3, 5, 0}, 2, 1, cb);
         },
         {3, 5, 0},
         one,
         0},
        {"MoveFast, zero speed sum",
         [&](Transform* t, auto cb) {
             // The duration is twice the distance over the sum of the speeds, and 2 - 2 is zero.
             return Older::Animation2DUlts::MoveFast(t, 2, -2, {6, 1, 0}, cb, {});
         },
         {6, 1, 0},
         one,
         0},
        {"MoveFast, already there",
         [&](Transform* t, auto cb) {
             // The end is the position the loop resets the mover to, so there is no distance to
             // divide by.
             return Older::Animation2DUlts::MoveFast(t, 2, 3, {0, 0, 0}, cb, {});
         },
         {0, 0, 0},
         one,
         0},
        {"MoveFastTime, zero time",
         [&](Transform* t, auto cb) {
             return Older::Animation2DUlts::MoveFastTime(t, 2, 0, {6, 1, 0}, cb, {});
         },
         {6, 1, 0},
         one,
         0},
        {"RotateFastTime, zero time",
         [&](Transform* t, auto cb) { return Older::Animation2DUlts::RotateFastTime(t, 10, 0, 90, cb, {}); },
         {0, 0, 0},
         one,
         90},
        {"Pull, zero time",
         [&](Transform* t, auto cb) {
             // The start speed of 1 along x has no time to act, so the landing point is the given
             // end and not one reached by the motion.
             return Older::Animation2DUlts::Pull(t, start, {7, 7, 0}, {1, 0, 0}, 0, cb, {});
         },
         {7, 7, 0},
         one,
         0},
        {"Elastic, zero time",
         [&](Transform* t, auto cb) {
             // Scales instead of moving: the position stays at the origin and the scale lands on
             // the given start scale, not on the 1.5 multiple.
             return Older::Animation2DUlts::Elastic(t, 0, {2, 2, 2}, 1.5f, cb, {}, {});
         },
         {0, 0, 0},
         {2, 2, 2},
         0},
    };
    for (const AtOnceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The mover is shared by the cases, so position, scale and rotation are reset before each
        // one.
        mover->SetPosition({0, 0, 0});
        mover->SetLocalScale({3, 3, 3});
        mover->SetEulerAngles({0, 0, 0});
        // The Elastic case keeps the scale of 3, so arriving at 2 has to be the routine's work.
        // The others begin at their expected scale, which shows that they leave it alone.
        if (std::string(c.name).rfind("Elastic", 0) != 0) mover->SetLocalScale(c.scale);
        int done = 0;
        Vector3 atCallback;
        host->StartRoutine(c.make(mover, [&] {
            ++done;
            atCallback = mover->position();
        }));
        // No frame has run yet, so the landing and the callback both happened within StartRoutine.
        EXPECT_EQ(done, 1) << "inside the start call";
        EXPECT_EQ(atCallback, c.position);
        EXPECT_EQ(mover->localScale(), c.scale);
        EXPECT_NEAR(mover->eulerAngles().z, c.angle, 1e-3f);
        // Two frames on, a routine that was still alive would have had the chance to call back
        // again.
        Engine::Frames(2);
        EXPECT_EQ(done, 1);
    }
    // Counted after the loop, over all cases together.
    EXPECT_EQ(log.Count(LogLevel::Warning, "JumpToHeight"), 1) << "the jump with no solution says so";
}

TEST_F(ExtensionMethodsTest, RoutinesForAMissingTransformDoNothingAndSaySo) {
    int done = 0;
    auto count = [&] { ++done; };
    // The null transform is noticed without an exception, whether it belongs to a jump or to a
    // motion routine.
    host->StartRoutine(Older::Math2DUlts::JumpToTime(nullptr, {}, {1, 1, 0}, 1, 1, count));
    host->StartRoutine(Older::Animation2DUlts::Pull(nullptr, {}, {1, 1, 0}, {}, 1, count, {}));

    // Made for a live transform that is destroyed before the routine starts.
    GameObject* gone = GameObject::Create("Gone");
    // Held without being started, so the transform is valid when the routine is made and gone when
    // it runs. Checking it at creation alone would not be enough.
    Routine late = Older::Animation2DUlts::Elastic(gone->transform(), 1, {1, 1, 1}, 2, count, {}, {});
    Object::Destroy(gone);
    // Gives the destruction a frame to take effect before the routine starts.
    Engine::Frame();
    host->StartRoutine(std::move(late));

    // Destroyed mid-flight: the routine ends without calling back.
    GameObject* flyer = GameObject::Create("Flyer");
    host->StartRoutine(Older::Math2DUlts::JumpToTime(flyer->transform(), {}, {2, 0, 0}, 1, 1, count));
    // Ten frames into a flight of about sixty, so the routine is well under way when its transform
    // goes.
    Engine::Frames(10);
    Object::Destroy(flyer);
    // Long enough to pass the moment of landing, so a routine still running would have called back
    // by now.
    Engine::Frames(80);
    EXPECT_EQ(done, 0);
    // Four routines were started and three errors are expected in total, so the count also catches
    // one that logs twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// ---- motion routines ----

TEST_F(ExtensionMethodsTest, ElasticPeaksAtItsMultipleHalfWayAndEndsOnTheStartScale) {
    // The sides are unequal so that a routine ending on a uniform scale would fail; the factor is
    // measured on x.
    const Vector3 startScale{2, 1, 1};
    int maxes = 0, updates = 0, done = 0;
    float factorAtMax = 0, peak = 0;
    long long maxFrame = 0;
    host->StartRoutine(Older::Animation2DUlts::Elastic(
        mover, 0.4f, startScale, 1.2f, [&] { ++done; },
        [&] {
            ++updates;
            // Dividing by the start scale gives the multiple: a scale of 2.4 on x reads as 1.2.
            peak = std::max(peak, mover->localScale().x / startScale.x);
        },
        [&] {
            ++maxes;
            maxFrame = Time::frameCount();
            factorAtMax = mover->localScale().x / startScale.x;
        }));
    const int frames = RunUntilDone(done);
    EXPECT_EQ(maxes, 1);
    // The frame count is absolute, so this holds only while the test starts at frame zero and runs
    // none before the routine: the turn at 0.2 seconds is frame 12.
    EXPECT_NEAR(maxFrame / 60.0f, 0.2f, 1.5f / 60) << "the turn comes half way";
    // The factor gains 0.2 over some 12 frames, about 0.017 a frame on average, so the tolerance
    // allows for the turn falling between two of them.
    EXPECT_NEAR(factorAtMax, 1.2f, 0.025f);
    EXPECT_NEAR(peak, 1.2f, 0.025f);
    EXPECT_NEAR(frames / 60.0f, 0.4f, 1.5f / 60);
    EXPECT_EQ(updates, frames) << "after each stepped frame, the landing's included";
    EXPECT_EQ(mover->localScale(), startScale) << "exactly the start scale at the end";
}

TEST_F(ExtensionMethodsTest, MoveFastTimeCoversTheDistanceUnderConstantAccelerationWithoutPassingTheEnd) {
    mover->SetPosition({0, 0, 0});
    const Vector3 end{3, 4, 0};  // 5 units away
    int done = 0;
    float farthest = 0;
    std::vector<float> covered;
    host->StartRoutine(Older::Animation2DUlts::MoveFastTime(
        mover, 2, 1, end, [&] { ++done; },
        [&] {
            // The mover starts at the origin, so the length of its position is the distance
            // covered so far.
            covered.push_back(mover->position().magnitude());
            farthest = std::max(farthest, covered.back());
        }));
    const int frames = RunUntilDone(done);
    EXPECT_NEAR(frames, 61, 1) << "a second of steps, landing in the frame after the last";
    // Stops the test before the sample at index 30 would be read past the end.
    ASSERT_GE(covered.size(), 31u);
    // s(t) = 2 t + (2 * (5 - 2) / 1) t^2 / 2 = 2 t + 3 t^2; after 30 steps, t = 0.5: 1.75.
    EXPECT_NEAR(covered[30], 1.75f, 0.1f);
    // At t = 1 the formula gives 2 + 3 = 5, the full distance. A step too many would overshoot,
    // which this would show.
    EXPECT_LE(farthest, 5.0f + 1e-4f);
    EXPECT_EQ(mover->position(), end);
}

TEST_F(ExtensionMethodsTest, MoveFastTakesTheTimeOfItsTwoSpeeds) {
    mover->SetPosition({0, 0, 0});
    int done = 0;
    // Start speed 1 and end speed 3 average 2 units a second, so the 4 units take two seconds.
    host->StartRoutine(Older::Animation2DUlts::MoveFast(mover, 1, 3, {4, 0, 0}, [&] { ++done; }, {}));
    const int frames = RunUntilDone(done);
    // The extra sixtieth is the frame in which the routine lands after its last step.
    EXPECT_NEAR(frames / 60.0f, 2 * 4 / (1 + 3.0f) + 1 / 60.0f, 1.5f / 60);
    EXPECT_EQ(mover->position(), Vector3(4, 0, 0));
}

TEST_F(ExtensionMethodsTest, RotateFastTimeTurnsZOnlyAndEndsOnTheAngle) {
    // Starts at 10 degrees, not 0, so the turn has to count from the current angle to reach 100.
    mover->SetEulerAngles({0, 0, 10});
    int done = 0, updates = 0;
    host->StartRoutine(Older::Animation2DUlts::RotateFastTime(
        mover, 0, 0.5f, 100, [&] { ++done; }, [&] { ++updates; }));
    const int frames = RunUntilDone(done);
    // Half a second is 30 steps, plus the landing frame.
    EXPECT_NEAR(frames, 31, 1);
    EXPECT_GT(updates, 25);
    EXPECT_NEAR(mover->eulerAngles().z, 100, 1e-3f);
    // Rotation about the other two axes must stay at zero, as the routine is meant for the plane.
    EXPECT_NEAR(mover->eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(mover->eulerAngles().y, 0, 1e-3f);
}

TEST_F(ExtensionMethodsTest, PullAcceleratesInThePlaneAndEndsOnItsEndPoint) {
    int done = 0;
    std::vector<Vector3> path;
    // Arguments after the transform are the start, the end, the start velocity and the time. The y
    // speed points up while the end lies below, which makes the path turn round.
    host->StartRoutine(Older::Animation2DUlts::Pull(
        mover, {0, 0, 0}, {2, -1, 0}, {0, 3, 1}, 1, [&] { ++done; },
        [&] { path.push_back(mover->position()); }));
    const int frames = RunUntilDone(done);
    EXPECT_NEAR(frames, 61, 1);
    // Guards the read at index 30 below.
    ASSERT_GE(path.size(), 31u);
    // y(t) = 3 t + a t^2 / 2 with a = 2 (-1 - 3) = -8: the pull rises first, then comes back down; after
    // 30 steps, t = 0.5: y = 0.5.
    EXPECT_NEAR(path[30].y, 0.5f, 0.1f);
    EXPECT_NEAR(path[30].z, 0.5f, 1e-3f) << "z moves at the start speed's z";
    // The z speed of 1 carries the transform to about 1 by the end of the second; the landing then
    // puts it on the end point, z = 0 included.
    EXPECT_EQ(mover->position(), Vector3(2, -1, 0));
}

}  // namespace
