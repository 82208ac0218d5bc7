// Colliders: circle, box, edge and polygon shapes under their transform's scale and rotation, materials,
// point and circle queries, and picking the collider under a screen point unless the UI covers it.
#include "platform/physics/PhysicsMaterial2D.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

// Adds nothing to the fixture but a suite name, and gives the parameterised ShapeTest and the
// plain tests below one common base.
class ColliderTest : public PhysicsTest {};

// One row of the shape table. The points and the bounds size are in world units, while the
// collider's own size, offset or path are in local units, so each row states what the transform
// must do to them.
struct ShapeCase {
    const char* name;
    // Sets up the transform as well as the collider, and returns the very component that the
    // queries are compared against.
    std::function<Collider2D*(GameObject*)> make;
    Vector2 boundsSize;
    std::vector<Vector2> inside;
    std::vector<Vector2> outside;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase; without it a failure would print the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface carries the parameter only. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class ShapeTest : public ColliderTest, public ::testing::WithParamInterface<ShapeCase> {};

// No step is taken between building the collider and asking it, so every setter used in the table
// has to show in the shapes, the bounds and the queries straight away.
TEST_P(ShapeTest, ShapesFollowSizeOffsetScaleAndRotation) {
    GameObject* go = GameObject::Create("Shape");
    Collider2D* c = GetParam().make(go);
    // A collider without shapes would pass all the outside points for the wrong reason, so this is
    // checked first.
    EXPECT_GT(c->shapeCount(), 0);
    Vector3 size = c->bounds().size();
    EXPECT_NEAR(size.x, GetParam().boundsSize.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().boundsSize.y, 1e-3f);
    for (Vector2 p : GetParam().inside) {
        EXPECT_TRUE(c->OverlapPoint(p)) << p.x << "," << p.y;
        // The world query must find the same collider that answered for itself. This works because
        // each row puts just one collider in the world; a second one over an inside point could be
        // returned instead.
        EXPECT_EQ(Physics2D::OverlapPoint(p), c) << p.x << "," << p.y;
    }
    for (Vector2 p : GetParam().outside)
        EXPECT_FALSE(c->OverlapPoint(p)) << p.x << "," << p.y;
}

// Counter-clockwise, with a lower arm over x 0..2, y 0..1 and an upright over x 0..1, y 1..2. The
// corner at {1, 1} turns inward, which leaves a notch at the upper right that the tests probe.
const std::vector<Vector2> LShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Spaces n points evenly from angle 0 and does not repeat the first one at the end. With n = 20
// they are 18 degrees apart, and i = 0, 5, 10 and 15 fall on the axes, so the bounds are exactly
// 2r each way.
std::vector<Vector2> RoundPath(int n, float r) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i)
        out.push_back({r * std::cos(2 * Mathf::PI * float(i) / float(n)),
                       r * std::sin(2 * Mathf::PI * float(i) / float(n))});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeTest,
    ::testing::Values(ShapeCase{"CircleTakesTheLargerScale",
                                [](GameObject* go) {
                                    // The x scale of 2 wins over the y scale of 1 and makes the
                                    // radius 1 in both directions: {0, 0.9} is inside although y
                                    // is not scaled. {0.8, 0.8} is about 1.13 from the centre, so
                                    // it lies within the bounds but outside the circle.
                                    go->transform()->SetLocalScale({2, 1, 1});
                                    return go->AddComponent<CircleCollider2D>();
                                },
                                {2, 2},
                                {{0.9f, 0}, {0, 0.9f}},
                                {{1.1f, 0}, {0.8f, 0.8f}}},
                      ShapeCase{"BoxTurnsWithItsTransform",
                                [](GameObject* go) {
                                    // The quarter turn swaps the sides: 2 by 1 becomes 1 wide and
                                    // 2 tall, so y = 0.9 is inside while x = 0.6 is past the half
                                    // width of 0.5.
                                    go->transform()->SetLocalEulerAngles({0, 0, 90});
                                    auto* b = go->AddComponent<BoxCollider2D>();
                                    b->SetSize({2, 1});
                                    return b;
                                },
                                {1, 2},
                                {{0, 0.9f}, {0.4f, -0.9f}},
                                {{0.9f, 0}, {0.6f, 0}}},
                      ShapeCase{"BoxOffsetUnderAScaledParent",
                                [](GameObject* go) {
                                    GameObject* parent = GameObject::Create("Parent");
                                    parent->transform()->SetLocalScale({3, 3, 1});
                                    // Passing false keeps the child's local scale of 1, so the
                                    // parent's 3 applies to both size and offset. The unit box
                                    // becomes 3 by 3 around {3, 0} and spans x 1.5..4.5, which is
                                    // why 1.4 and 4.6 just miss.
                                    go->transform()->SetParent(parent->transform(), false);
                                    auto* b = go->AddComponent<BoxCollider2D>();
                                    b->SetOffset({1, 0});
                                    return b;
                                },
                                {3, 3},
                                {{3, 0}, {4.4f, 1.4f}},
                                {{1.4f, 0}, {4.6f, 0}}},
                      ShapeCase{"ConcavePolygon",
                                [](GameObject* go) {
                                    auto* p = go->AddComponent<PolygonCollider2D>();
                                    // {1.5, 1.5} sits in the notch, within the bounds of the path
                                    // but not within the path, so a collider that merely filled
                                    // its bounds would fail here.
                                    p->SetPoints(LShape);
                                    return p;
                                },
                                {2, 2},
                                {{0.5f, 1.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}},
                                {{1.5f, 1.5f}, {2.5f, 0.5f}}},
                      ShapeCase{"MirroredPolygon",
                                [](GameObject* go) {
                                    // A negative scale on one axis turns the counter-clockwise
                                    // path clockwise, and the shapes must still be solid. {0.5,
                                    // 0.5} is where the L would stand without the mirroring.
                                    go->transform()->SetLocalScale({-1, 1, 1});
                                    auto* p = go->AddComponent<PolygonCollider2D>();
                                    p->SetPoints(LShape);
                                    return p;
                                },
                                {2, 2},
                                {{-0.5f, 1.5f}, {-1.5f, 0.5f}},
                                {{-1.5f, 1.5f}, {0.5f, 0.5f}}},
                      ShapeCase{"PolygonOfManyPointsAndTwoPaths",
                                [](GameObject* go) {
                                    auto* p = go->AddComponent<PolygonCollider2D>();
                                    p->SetPoints(RoundPath(20, 1));
                                    // The second path needs its slot before SetPath(1, ...) fills
                                    // it. The round path covers x -1..1 and the square x 3..4,
                                    // giving a width of 5, and {2, 0} in the gap between them must
                                    // stay empty.
                                    p->SetPathCount(2);
                                    p->SetPath(1, {{3, -0.5f}, {4, -0.5f}, {4, 0.5f}, {3, 0.5f}});
                                    return p;
                                },
                                {5, 2},
                                {{0.9f, 0}, {-0.6f, -0.6f}, {3.5f, 0}},
                                {{0.8f, 0.8f}, {2, 0}}},
                      ShapeCase{"EdgeChainHasNoInside",
                                [](GameObject* go) {
                                    auto* e = go->AddComponent<EdgeCollider2D>();
                                    // A chain is a line without area: neither the point under its
                                    // peak nor the peak itself, {0, 1}, counts as overlapped. The
                                    // list of inside points is therefore empty.
                                    e->SetPoints({{-2, 0}, {0, 1}, {2, 0}});
                                    return e;
                                },
                                {4, 1},
                                {},
                                {{0, 0.5f}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, ABallLandsOnAnEdgeChainAndOnAConcavePolygon) {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {-1, 0}});
    GameObject* step = GameObject::Create("Step");
    // Puts the top of the L's lower arm at y = 0 over x 3..4, with the upright over x 2..3. The
    // ball of radius 0.4 at x = 3.5 spans 3.1..3.9 and fits into the notch; on a filled-in hull it
    // would come to rest higher.
    step->transform()->SetPosition({2, -1});
    step->AddComponent<PolygonCollider2D>()->SetPoints(LShape);
    Rigidbody2D* onEdge = Ball("OnEdge", {-3, 2});
    Rigidbody2D* inNotch = Ball("InNotch", {3.5f, 2}, 0.4f);
    Step(100);
    EXPECT_NEAR(onEdge->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(inNotch->position().y, 0.4f, 0.05f) << "it rests on the lower arm of the L";
}

TEST_F(ColliderTest, ACrossedPathStandsAsItsHullWithAWarning) {
    GameObject* go = GameObject::Create("Bow");
    auto* p = go->AddComponent<PolygonCollider2D>();
    // The first and third edges cross at {1, 1}, leaving one triangle on the left and one on the
    // right. {1, 0.2} lies below the crossing, outside both triangles, so only the hull can
    // contain it; {0.2, 1} is in the left triangle as well.
    p->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_TRUE(log.Contains("crosses itself"));
    EXPECT_TRUE(p->OverlapPoint({1, 0.2f}));
    EXPECT_TRUE(p->OverlapPoint({0.2f, 1}));
}

TEST_F(ColliderTest, AColliderScaledToNothingHasNoShapeUntilItGrows) {
    GameObject* go = GameObject::Create("Seed");
    go->transform()->SetLocalScale(Vector3::zero());
    for (Collider2D* c :
         std::vector<Collider2D*>{go->AddComponent<CircleCollider2D>(), go->AddComponent<BoxCollider2D>(),
                                  go->AddComponent<PolygonCollider2D>(), go->AddComponent<EdgeCollider2D>()})
        EXPECT_EQ(c->shapeCount(), 0) << c->TypeName();
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->bounds().size(), Vector3::zero());
    go->transform()->SetLocalScale(Vector3::one());
    // The colliders take up the new scale during the step, so the shape counts are read after it.
    Step();
    EXPECT_EQ(go->GetComponent<CircleCollider2D>()->shapeCount(), 1);
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->shapeCount(), 1);
    EXPECT_NEAR(go->GetComponent<BoxCollider2D>()->bounds().size().x, 1.0f, 1e-4f);
}

TEST_F(ColliderTest, MaterialsSetBouncinessAndFriction) {
    Floor();
    // The arguments after the name are friction, then bounciness.
    auto bouncy = PhysicsMaterial2D::Create("Bouncy", 0.4f, 1.0f);
    Rigidbody2D* bouncer = Ball("Bouncer", {-4, 3});
    bouncer->GetComponent<CircleCollider2D>()->SetSharedMaterial(bouncy);
    Rigidbody2D* dull = Ball("Dull", {4, 3});
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Step();
        // The ball starts from rest and only falls, so the first upward velocity marks the bounce.
        // Heights before that are ignored, since the starting height of 3 would already satisfy
        // the check.
        landed = landed || bouncer->velocity().y > 0;
        if (landed) highest = std::max(highest, bouncer->position().y);
    }
    EXPECT_GT(highest, 2.5f) << "a bounciness of 1 gives the height back";
    EXPECT_NEAR(dull->position().y, 0.5f, 0.02f);

    bouncy->SetBounciness(0);  // a change to a shared material reaches its colliders at the next step
    Step(150);
    EXPECT_NEAR(bouncer->position().y, 0.5f, 0.05f);

    GameObject* slope = GameObject::Create("Slope");
    slope->transform()->SetPosition({0, -10});
    slope->transform()->SetLocalEulerAngles({0, 0, 20});
    slope->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    auto slide = [&](float friction) {
        GameObject* crate = GameObject::Create("Crate");
        // The crate is tilted like the slope and starts just clear of it: 0.8 above the slope's
        // centre is about 0.752 along the normal, against half thicknesses of 0.5 + 0.25 = 0.75.
        crate->transform()->SetPosition({0, -9.2f});
        crate->transform()->SetLocalEulerAngles({0, 0, 20});
        auto* body = crate->AddComponent<Rigidbody2D>();
        auto* box = crate->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetSharedMaterial(PhysicsMaterial2D::Create("M", friction, 0));
        // Lets the crate settle first, so that only the travel along the slope during the next 50
        // steps is measured.
        Step(30);
        Vector2 start = body->position();
        Step(50);
        float moved = Vector2::Distance(start, body->position());
        // Clears the place for the next call, which puts its crate at the same spot.
        crate->SetActive(false);
        return moved;
    };
    // Holding still at 20 degrees takes a friction of at least tan 20, about 0.36, so 0 slides and
    // 1 stays put.
    EXPECT_GT(slide(0.0f), 1.0f);
    EXPECT_LT(slide(1.0f), 0.01f);

    // Both values are out of range and are clamped to the nearest limit, -1 to 0 and 3 to 1, with
    // one warning for each.
    auto odd = PhysicsMaterial2D::Create("Odd", -1, 3);
    EXPECT_EQ(odd->friction(), 0.0f);
    EXPECT_EQ(odd->bounciness(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "PhysicsMaterial2D 'Odd'"), 2);
}

TEST_F(ColliderTest, PointAndCircleQueriesRespectDepthLayersAndTriggers) {
    BoxCollider2D* back = Box("Back", {0, 0}, {4, 4});
    // The z order (front -1, zone 0, back 5) differs from the order of creation, so the sorted
    // results cannot come from creation order by chance.
    back->transform()->SetPosition({0, 0, 5});
    BoxCollider2D* front = Box("Front", {0, 0}, {2, 2});
    front->transform()->SetPosition({0, 0, -1});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {6, 6}, true);
    zone->gameObject()->SetLayer(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front) << "the lowest z comes first";
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{front, zone, back}));
    // The half widths are 1, 2 and 3, so x = 1.5 misses the front box and x = 2.5 is in the zone
    // alone. The default mask includes layer 2; DefaultRaycastLayers leaves it out, and the back
    // box is found instead.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}, Physics2D::DefaultRaycastLayers), back);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}), zone);

    // The circle reaches left to 1.9, just over the back box's edge at 2, though its centre is
    // outside. The next one only reaches 3.1.
    EXPECT_EQ(Physics2D::OverlapCircle({2.4f, 0}, 0.5f, 1 << 0), back);
    EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 0.4f, 1 << 0), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 3u);

    front->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), zone) << "a collider switched off is not found";
    // A point that is not finite and a negative radius each give null and log one error, which
    // makes the count of 2 below.
    EXPECT_EQ(Physics2D::OverlapPoint({Mathf::Infinity, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Physics2D.Overlap"), 2);
}

class PickingTest : public UITest {};

TEST_F(PickingTest, PicksTheColliderUnderAScreenPointUnlessTheUICoversIt) {
    MakeCamera();  // 100 pixels per unit, the world origin at the screen's centre
    GameObject* fruit = GameObject::Create("Fruit");
    fruit->transform()->SetPosition({1, 2});
    auto* circle = fruit->AddComponent<CircleCollider2D>();
    GameObject* zone = GameObject::Create("Zone");
    zone->SetLayer(2);  // "Ignore Raycast": zones do not take taps
    zone->AddComponent<BoxCollider2D>()->SetSize({20, 20});
    // One unit right and two up from the screen's centre at {540, 960}. That centre itself is
    // inside the zone, so picking nothing there shows that the zone's layer is skipped.
    const Vector2 overFruit{640, 1160};
    EXPECT_EQ(Physics2D::PickAtScreenPoint(overFruit), circle);
    EXPECT_EQ(Physics2D::PickAtScreenPoint({540, 960}), nullptr);

    Canvas* canvas = MakeCanvas("Hud");
    Image* button = MakeImage(canvas->transform(), "Button", {100, 200}, {100, 100});
    EXPECT_EQ(Physics2D::PickAtScreenPoint(overFruit), nullptr) << "a raycast target covers the fruit";
    // The image stays in place and active; only its raycast flag decides whether it blocks the
    // pick.
    button->SetRaycastTarget(false);
    EXPECT_EQ(Physics2D::PickAtScreenPoint(overFruit), circle);
}

}  // namespace
