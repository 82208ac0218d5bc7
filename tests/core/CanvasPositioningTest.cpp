// Canvas positions: viewport, screen, world and local points against a rectangle's centre and size, the
// random point inside a (turned) rectangle, and the position-copy record.
#include <cmath>
#include <type_traits>

#include "core/utils/CanvasPositioningExtensions.h"
#include "core/utils/InvertRectTransform.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

// Checks the canvas conversions against results worked out by hand on a 200 x 100 rectangle that
// the fixture builds anew for each test. Points go from viewport, screen or world space into the
// rectangle's local space, and some come back again. Random points are compared with the corner
// formula by replaying a seed, and bad input is checked through both the returned value and the
// count of logged messages. The assertions here make sure that the short and the qualified names
// mean the same types.
static_assert(std::is_same_v<QuorrinUlts::Ults::CanvasPositioningExtensions, CanvasPositioningExtensions>);
static_assert(std::is_same_v<QuorrinUlts::Ults::InvertRectTransform, InvertRectTransform>);

namespace {

::testing::AssertionResult Near3(Vector3 v, Vector3 e, float tol = 1e-3f) {
    // Written as "within tolerance" on each axis, so a NaN component fails the comparison instead
    // of slipping through.
    if (std::fabs(v.x - e.x) <= tol && std::fabs(v.y - e.y) <= tol && std::fabs(v.z - e.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ") is not (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}

class CanvasPositioningTest : public EngineTest {
protected:
    // The base set-up runs first, before the test creates any engine object.
    void SetUp() override {
        EngineTest::SetUp();
        rect = UIObject::CreateRect("Board");
        // With the centre at the local origin, the corners lie at (-100, -50) and (100, 50), the
        // numbers the tests expect.
        rect->SetSizeDelta({200, 100});
    }
    Camera* MakeCamera(float x, float y) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag is what lets a conversion that was given no camera find this one.
        go->SetTag("MainCamera");
        go->transform()->SetPosition({x, y, -10});
        return go->AddComponent<Camera>();
    }
    RectTransform* rect = nullptr;
};

}  // namespace

TEST_F(CanvasPositioningTest, ViewportAndLocalPositionsMapThroughTheRectanglesCentre) {
    struct Case {
        Vector3 viewport;
        Vector3 local;
    };
    // Local is (viewport - 0.5) times the size: (0.25, 0.75) gives (-0.25 * 200, 0.25 * 100) =
    // (-50, 25). Each row is read in both directions, so the two conversions must be inverses of
    // each other.
    const Case cases[] =
        {
            {{0.5f, 0.5f, 0}, {0, 0, 0}},       {{1, 1, 0}, {100, 50, 0}},
            {{0, 0, 0}, {-100, -50, 0}},        {{0.25f, 0.75f, 0}, {-50, 25, 0}},
            {{1.5f, -0.5f, 0}, {200, -100, 0}},  // outside the rectangle is not clamped
        };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near3(CanvasPositioningExtensions::ViewportToCanvasPosition(rect, c.viewport), c.local));
        EXPECT_TRUE(Near3(CanvasPositioningExtensions::LocalPositionToViewport(rect, c.local), c.viewport));
    }
    // The viewport's depth is dropped on the way in; the local depth is kept on the way out.
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::ViewportToCanvasPosition(rect, {0.5f, 0.5f, 9}), {0, 0, 0}));
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::LocalPositionToViewport(rect, {0, 0, 9}), {0.5f, 0.5f, 9}));

    // The pivot moves the rectangle's own rect, so the same viewport point lands elsewhere.
    rect->SetPivot({0, 0});
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::ViewportToCanvasPosition(rect, {1, 1, 0}), {100, 50, 0}));
}

TEST_F(CanvasPositioningTest, AZeroSizedRectangleGivesItsCentreInsteadOfDividingByZero) {
    // Only the width is zero, so the axes show that they are handled apart: x falls back to 0.5
    // whatever the local 30 says, while y is still 50 / 100 + 0.5 = 1.
    rect->SetSizeDelta({0, 100});
    Vector3 v = CanvasPositioningExtensions::LocalPositionToViewport(rect, {30, 50, 0});
    EXPECT_TRUE(Near3(v, {0.5f, 1, 0}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no width"), 1);
}

TEST_F(CanvasPositioningTest, WorldPositionToViewportFollowsTheRectanglesTransform) {
    GameObject* parent = GameObject::Create("Holder");
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetPosition({10, 20, 0});
    // The rectangle is parented first and then placed at the parent's origin, so its centre is at
    // (10, 20) in the world and it takes on the doubled scale.
    rect->SetParent(parent->transform(), false);
    rect->SetAnchoredPosition3D({0, 0, 0});
    // The rectangle is 200 x 100 local units, 400 x 200 world units: its right edge is 200 to the right.
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::WorldPositionToViewport(rect, {10 + 200, 20, 0}), {1, 0.5f, 0}));
    // The world offset (-100, -50) is (-50, -25) in local units after the scale of 2, so x is -50
    // / 200 + 0.5 = 0.25 and y is -25 / 100 + 0.5 = 0.25.
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::WorldPositionToViewport(rect, {10 - 100, 20 - 50, 0}),
                      {0.25f, 0.25f, 0}));
}

TEST_F(CanvasPositioningTest, ScreenPositionsUseTheCurrentScreenSize) {
    // The reference screen is 1080 x 1920, so (540, 960) is its middle.
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::ScreenToCanvasPosition(rect, {540, 960, 0}), {0, 0, 0}));
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::ScreenToCanvasPosition(rect, {1080, 1920, 0}), {100, 50, 0}));
    // The size is looked up at each call: x = 540 was the middle before and is the right edge now,
    // giving 100 instead of 0.
    Screen::SetSize(540, 960);
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::ScreenToCanvasPosition(rect, {540, 0, 0}), {100, -50, 0}));
}

TEST_F(CanvasPositioningTest, WorldToCanvasPositionGoesThroughTheGivenOrTheMainCamera) {
    // Without a camera there is nothing to see the point with.
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::WorldToCanvasPosition(rect, {1, 1, 0}), {0, 0, 0}));
    // This part has to come before MakeCamera, since a tagged camera would then be found.
    EXPECT_EQ(log.Count(LogLevel::Error, "no camera"), 1);

    MakeCamera(0, 0);  // half height 9.6, half width 5.4 at the reference screen
    EXPECT_TRUE(Near3(CanvasPositioningExtensions::WorldToCanvasPosition(rect, {0, 0, 0}), {0, 0, 0}));
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::WorldToCanvasPosition(rect, {5.4f, 9.6f, 0}), {100, 50, 0}));

    // This camera carries no tag and is reached only by being passed in. It is centred on x = 5.4,
    // so the point sits in the middle of its view; the main camera would put the same point at the
    // right edge.
    GameObject* other = GameObject::Create("Side Camera");
    other->transform()->SetPosition({5.4f, 0, -10});
    auto* side = other->AddComponent<Camera>();
    EXPECT_TRUE(
        Near3(CanvasPositioningExtensions::WorldToCanvasPosition(rect, {5.4f, 0, 0}, side), {0, 0, 0}));
}

TEST_F(CanvasPositioningTest, RandomWorldPositionFollowsTheCornerFormulaInATurnedRectangle) {
    rect->SetPosition({300, 400, 0});
    rect->SetLocalEulerAngles({0, 0, 90});

    // The formula with the engine's draws in order: r1 along the bottom edge, then r2 up the left edge.
    Random::InitState(77);
    // Separate declarators are evaluated left to right, so r1 is surely the first draw. As two
    // arguments of one call their order would be unspecified.
    const float r1 = Random::Range(0.0f, 1.0f), r2 = Random::Range(0.0f, 1.0f);
    // Seeding again makes the call below consume the same two draws.
    Random::InitState(77);
    Vector3 p = CanvasPositioningExtensions::GetRandomWorldPositionInside(rect);
    Vector3 c[4];
    rect->GetWorldCorners(c);
    EXPECT_TRUE(Near3(p, c[0] + (c[3] - c[0]) * r1 + (c[1] - c[0]) * r2));
    // The corner buffer is static and shared between calls, so it is compared before the loop
    // below calls the function again.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near3(CanvasPositioningExtensions::corners[i], c[i]))
            << "the shared buffer holds corner " << i;

    // Every draw lies inside the rectangle, which is turned: 100 wide and 200 tall in the world.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 500; ++i) {
        Vector3 q = CanvasPositioningExtensions::GetRandomWorldPositionInside(rect);
        // Going back to local space undoes the turn, so the limits are the plain half sizes 100
        // and 50, with 0.01 left for rounding.
        Vector3 local = rect->InverseTransformPoint(q);
        ASSERT_LE(std::fabs(local.x), 100.01f);
        ASSERT_LE(std::fabs(local.y), 50.01f);
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    // The spread must come close to the full 100 by 200, so draws that cluster or cover only part
    // of the rectangle fail even though they lie inside it.
    EXPECT_GT(maxX - minX, 90);
    EXPECT_LT(maxX - minX, 100.01f);
    EXPECT_GT(maxY - minY, 180);
}

TEST_F(CanvasPositioningTest, NullRectanglesLogAndGiveZero) {
    EXPECT_EQ(CanvasPositioningExtensions::ViewportToCanvasPosition(nullptr, {1, 1, 0}), Vector3::zero());
    EXPECT_EQ(CanvasPositioningExtensions::LocalPositionToViewport(nullptr, {1, 1, 0}), Vector3::zero());
    EXPECT_EQ(CanvasPositioningExtensions::WorldPositionToViewport(nullptr, {1, 1, 0}), Vector3::zero());
    EXPECT_EQ(CanvasPositioningExtensions::ScreenToCanvasPosition(nullptr, {1, 1, 0}), Vector3::zero());
    EXPECT_EQ(CanvasPositioningExtensions::WorldToCanvasPosition(nullptr, {1, 1, 0}), Vector3::zero());
    EXPECT_EQ(CanvasPositioningExtensions::GetRandomWorldPositionInside(nullptr), Vector3::zero());
    // Exactly one message per call: a conversion that builds on another must not report the same
    // null twice. WorldToCanvasPosition has no camera here either, yet it is the rectangle that
    // gets reported.
    EXPECT_EQ(log.Count(LogLevel::Error, "the rectangle is null"), 6);
}

TEST_F(CanvasPositioningTest, InvertRectTransformCopiesTheWorldPositionAcrossParents) {
    // The target's parent is moved and scaled while the follower has no parent, so copying local
    // or anchored values would give (10, 20). The world position is 100 + 3 * 10 = 130 and 3 * 20
    // = 60.
    GameObject* holderA = GameObject::Create("A");
    holderA->transform()->SetPosition({100, 0, 0});
    holderA->transform()->SetLocalScale({3, 3, 1});
    RectTransform* target = UIObject::CreateRect("Target", holderA->transform());
    target->SetAnchoredPosition({10, 20});
    RectTransform* follower = UIObject::CreateRect("Follower");

    InvertRectTransform copy(follower, target);
    EXPECT_EQ(copy.RectTfCurrent(), follower);
    copy.Refresh();
    EXPECT_TRUE(Near3(follower->position(), target->position()));
    EXPECT_TRUE(Near3(follower->position(), {130, 60, 0}));

    Object::Destroy(target->gameObject());
    // Destruction is deferred until this flush. After it the record still refers to the target,
    // and Refresh has to notice that it is gone, leave the follower where it is and warn.
    Engine::FlushDestroys();
    const Vector3 before = follower->position();
    copy.Refresh();
    EXPECT_EQ(follower->position(), before);
    EXPECT_EQ(log.Count(LogLevel::Warning, "a rectangle is missing"), 1);
}
