// Bodies and their transforms: moving a transform (or an ancestor) moves the body at the next step, moving
// bodies write their pose back after each step, kinematic moves and set rotations take effect at the next
// step and arrive exactly, body types switch at run time, sleeping, and non-finite poses are refused.
#include <limits>

#include "platform/engine/Engine.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

class BodyTest : public PhysicsTest {
protected:
    /// The z angle of a transform's world rotation, in degrees within (-180, 180].
    static float ZDegrees(const Transform* t) {
        // The angle comes from where the rotation sends the x axis: a quarter turn sends it to (0,
        // 1), and atan2 gives 90. Scale has no part in it.
        Vector3 r = t->rotation() * Vector3::right();
        return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
    }
    // Takes the difference of two angles to the nearest whole turn. A body's angle may run past
    // 180 while ZDegrees wraps, so -170 against 190 differs by -360, which becomes 0.
    static float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }
};

TEST_F(BodyTest, MovingBodiesWriteTheirPoseBackAfterEachStepThroughTheParentChain) {
    GameObject* parent = GameObject::Create("Board");
    // The parent is moved, turned and scaled, so a write-back that skipped any of the three would
    // put the ball in the wrong place.
    parent->transform()->SetPosition({1, 2, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    parent->transform()->SetLocalScale({2, 2, 1});
    Rigidbody2D* ball = Ball("Ball", {1, 5}, 0.5f, parent->transform());
    // Physics works in x and y only; the depth of 3 is set to show that the write-back leaves z
    // alone.
    ball->transform()->SetPosition({1, 5, 3});
    ball->SetAngularVelocity(90);
    for (int i = 0; i < 30; ++i) {
        Step();
        Vector3 p = ball->transform()->position();
        EXPECT_TRUE(Near(ball->position(), p)) << "step " << i;
        EXPECT_NEAR(Wrap(ZDegrees(ball->transform()) - ball->rotation()), 0.0f, 1e-2f) << "step " << i;
        EXPECT_NEAR(p.z, 3.0f, 1e-4f) << "the depth is kept";
    }
    EXPECT_LT(ball->position().y, 4.0f);
    EXPECT_GT(ball->rotation(), 30.0f);
}

// The name becomes the test's suffix through the generator at the end of the instantiation, so it
// must be unique and made of letters, digits or underscores.
struct MoveCase {
    const char* name;
    std::function<void(Transform* ball, Transform* parent)> move;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase; otherwise a failure prints the raw bytes of the parameter.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformMoveTest : public BodyTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TransformMoveTest, MovingATransformOrAnAncestorMovesTheBodyAtTheNextStep) {
    // Without gravity, any change of position comes from the move under test.
    Physics2D::SetGravity({0, 0});
    GameObject* parent = GameObject::Create("Parent");
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({-4, 1, 0});
    Rigidbody2D* ball = Ball("Ball", {1, 0}, 0.5f, parent->transform());
    BoxCollider2D* wall = Box("Wall", {1, 3}, {1, 1}, false, parent->transform());
    // One step first brings the bodies into the simulation at their old poses, so the move is a
    // change to a running body and not its first placement.
    Step();
    GetParam().move(ball->transform(), parent->transform());
    // The wanted places are read from the transforms before the step. Read afterwards, they could
    // already contain whatever the body wrote back, and the comparison would prove nothing.
    Vector3 wanted = ball->transform()->position();
    Vector3 wallWanted = wall->transform()->position();
    EXPECT_FALSE(Near(ball->position(), wanted)) << "nothing moves before the step";
    Step();
    EXPECT_TRUE(Near(ball->position(), wanted, 1e-3f));
    EXPECT_NEAR(Wrap(ball->rotation() - ZDegrees(ball->transform())), 0.0f, 1e-2f);
    EXPECT_TRUE(Near(ball->transform()->position(), wanted, 1e-3f)) << "and the body does not drag it back";
    // The wall has no body to carry it, so its shape itself must be placed anew when an ancestor
    // moves.
    EXPECT_EQ(Physics2D::OverlapPoint(wallWanted), wall) << "a collider without a body follows as well";
}

INSTANTIATE_TEST_SUITE_P(Physics, TransformMoveTest,
                         ::testing::Values(MoveCase{"Own",
                                                    [](Transform* b, Transform*) {
                                                        b->SetPosition({5, -2, 0});
                                                    }},
                                           MoveCase{"Parent",
                                                    [](Transform*, Transform* p) {
                                                        p->SetPosition({-3, 4, 0});
                                                    }},
                                           MoveCase{"ParentTurns",
                                                    [](Transform*, Transform* p) {
                                                        // The ball at (1, 0) swings to (0, 1) and turns by
                                                        // 90 degrees, so this case checks the angle as well
                                                        // as the place.
                                                        p->SetLocalEulerAngles({0, 0, 90});
                                                    }},
                                           MoveCase{"ParentScales",
                                                    [](Transform*, Transform* p) {
                                                        // Scaling doubles the offsets from the parent: the
                                                        // ball goes from (1, 0) to (2, 0) and the wall's
                                                        // centre from (1, 3) to (2, 6).
                                                        p->SetLocalScale({2, 2, 1});
                                                    }},
                                           MoveCase{"Reparented",
                                                    [](Transform* b, Transform*) {
                                                        // False keeps the local pose, so the ball's (1, 0)
                                                        // is now measured from Other at (-4, 1) and it lands
                                                        // at (-3, 1). Keeping the world pose would move
                                                        // nothing and fail the check made before the step.
                                                        b->SetParent(GameObject::Find("Other")->transform(),
                                                                     false);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Stands in for the box's shake animation: sways and tilts its object every frame.
class Sway : public MonoBehaviour {
public:
    float time = 0;
    void Update() override {
        time += Time::deltaTime();
        // The sway reaches 0.6 units and the tilt 8 degrees. Their rates differ, so the box passes
        // through many combinations of offset and angle.
        transform()->SetLocalPosition({0.6f * std::sin(time * 9.0f), 0, 0});
        transform()->SetLocalEulerAngles({0, 0, 8.0f * std::sin(time * 7.0f)});
    }
};

TEST_F(BodyTest, ABoardReparentedUnderAnAnimatedBoxStaysInSyncBothWays) {
    GameObject* box = GameObject::Create("Box");
    // These colliders have no body and follow the box's transform. The floor's top lies at y 0
    // (-0.5 plus half of 1) and the walls' inner faces at x -3 and 3.
    Box("Floor", {0, -0.5f}, {6, 1}, false, box->transform());
    Box("Left", {-3.5f, 3}, {1, 8}, false, box->transform());
    Box("Right", {3.5f, 3}, {1, 8}, false, box->transform());
    GameObject* board = GameObject::Create("Board");
    std::vector<Rigidbody2D*> fruits;
    // The fruits start at x -2 to 2 and y 1 to 2.5. Neighbours are about 0.85 apart, more than the
    // 0.7 of two radii, so none overlap at the start.
    for (int i = 0; i < 6; ++i)
        fruits.push_back(Ball("Fruit" + std::to_string(i), {-2.0f + 0.8f * float(i), 1.0f + 0.3f * float(i)},
                              0.35f, board->transform()));
    Engine::Frames(90);

    auto inSync = [&](const char* when) {
        for (Rigidbody2D* f : fruits) {
            EXPECT_TRUE(Near(f->position(), f->transform()->position(), 1e-3f)) << when << " " << f->name();
            // The limits are tested in the box's own space, so they hold while it sways and tilts.
            // A fruit resting on the floor has its centre at 0.35, which leaves 0.15 for sinking
            // in; one touching a wall is at 2.65.
            Vector3 inBox = box->transform()->InverseTransformPoint(f->transform()->position());
            EXPECT_GT(inBox.y, 0.2f) << when << " " << f->name() << " stays above the floor";
            EXPECT_LT(std::fabs(inBox.x), 3.0f) << when << " " << f->name() << " stays between the walls";
        }
    };
    inSync("at rest");
    // True keeps the world pose, so the fruits do not jump when the parent changes.
    board->transform()->SetParent(box->transform(), true);  // the shake begins: the board rides the box
    Sway* sway = box->AddComponent<Sway>();
    for (int frame = 0; frame < 90; ++frame) {
        Engine::Frame();  // the sway moved the box after this frame's steps
        Step();           // so one more step must carry the bodies along and write them back
        inSync("shaking");
    }
    // The box keeps the offset and tilt it had when the sway stopped, which is why the last check
    // still measures in box space.
    sway->SetEnabled(false);
    board->transform()->SetParent(nullptr, true);  // the shake ends: the board goes back to the root
    Engine::Frames(60);
    inSync("after");
}

TEST_F(BodyTest, KinematicMovesTakeEffectAtTheNextStepAndArriveExactly) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* pusher = Ball("Pusher", {0, 0});
    pusher->SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* ball = Ball("Ball", {1.5f, 0});
    pusher->MovePosition({0.9f, 0});
    pusher->MoveRotation(90);
    // A move is a request for the next step, so reading the pose back at once still gives the old
    // one.
    EXPECT_EQ(pusher->position(), Vector2(0, 0));
    EXPECT_EQ(pusher->rotation(), 0.0f);
    Step();
    // The comparison is exact on purpose: the body must land on the target itself, not on a
    // position rebuilt from a velocity and a step length.
    EXPECT_EQ(pusher->position().x, 0.9f);
    EXPECT_EQ(pusher->position().y, 0.0f);
    EXPECT_NEAR(pusher->rotation(), 90.0f, 1e-4f);
    EXPECT_TRUE(Near(pusher->transform()->position(), {0.9f, 0}));
    EXPECT_EQ(pusher->velocity(), Vector2(0, 0)) << "a move leaves the velocity as it was";
    Step(3);
    // At 0.9 the pusher's edge is at 1.4, and a ball of radius 0.5 clears it with its centre at
    // 1.9. The limit of 1.8 allows for a small remaining overlap.
    EXPECT_GT(ball->position().x, 1.8f) << "the sweep pushed the ball on its way";

    pusher->MovePosition({-20, 7});  // far beyond Box2D's 2 units per step, still there in one
    Step();
    // An exact result here rules out both a move cut to the engine's limit and one spread over
    // several steps.
    EXPECT_EQ(pusher->position(), Vector2(-20, 7));

    Rigidbody2D* still = Ball("Still", {5, 5});
    Step();
    still->SetRotation(45);  // a dynamic body turns when the step begins
    EXPECT_EQ(still->rotation(), 0.0f);
    Step();
    EXPECT_NEAR(still->rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(Wrap(ZDegrees(still->transform())), 45.0f, 1e-2f);
}

TEST_F(BodyTest, AGlideTowardATargetArrivesWhenTheLastStepIsClamped) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* fruit = Ball("Fruit", {0, 0});
    fruit->SetBodyType(RigidbodyType2D::Kinematic);
    // Freezing stops the simulation from turning the body; a rotation that is set still applies,
    // as the 30 degrees at the end show.
    fruit->SetFreezeRotation(true);
    const Vector2 target{2.03f, 1.01f};
    int frames = 0;
    // The cap of 200 ends the loop when the target is never reached, so a failure shows in the
    // checks below and not as a hang.
    while (!Near(fruit->transform()->position(), target, 1e-6f) && frames < 200) {
        Vector2 at = fruit->position();
        Vector2 toward = target - at;
        float stepLength = 12.0f * Physics2D::fixedStep();
        // A step covers 12 * 0.02 = 0.24 units and the way is about 2.27, so nine full steps leave
        // a rest shorter than one. The tenth takes the target itself, which makes the exact
        // comparison below possible and avoids overshooting.
        Vector2 next = toward.magnitude() <= stepLength ? target : at + toward.normalized() * stepLength;
        fruit->MovePosition(next);
        fruit->SetRotation(Quaternion::Euler(0, 0, 30));
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 20);
    EXPECT_EQ(fruit->position(), target);
    EXPECT_NEAR(fruit->rotation(), 30.0f, 1e-3f);
}

TEST_F(BodyTest, BodyTypesSwitchAtRunTime) {
    Floor();
    Rigidbody2D* ball = Ball("Ball", {0, 3});
    ball->SetBodyType(RigidbodyType2D::Kinematic);
    // From here on the ball's contact events go into the journal as text, such as the
    // collision-enter line counted below.
    Record(ball);
    Step(30);
    EXPECT_EQ(ball->position().y, 3.0f) << "gravity does not pull a kinematic body";
    ball->SetVelocity({0, -5});
    // 60 steps are 1.2 s, which at 5 units per second takes the ball from y 3 to about -3, right
    // through the floor.
    Step(60);
    EXPECT_LT(ball->position().y, -1.0f) << "a kinematic body passes through static shapes";
    EXPECT_TRUE(journal.empty());

    // The ball is below the floor by now, so it is lifted back before it turns dynamic and can
    // land from above.
    ball->transform()->SetPosition({0, 3});
    ball->SetVelocity({0, 0});
    ball->SetIsKinematic(false);
    EXPECT_EQ(ball->bodyType(), RigidbodyType2D::Dynamic);
    Step(60);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "dynamic again, it falls and lands";
    EXPECT_EQ(Count("Ball:collision-enter:Floor"), 1);

    ball->SetBodyType(RigidbodyType2D::Static);
    ball->SetVelocity({3, 3});
    EXPECT_EQ(ball->velocity(), Vector2(0, 0)) << "a static body does not move";
    Rigidbody2D* dropped = Ball("Dropped", {0, 3});
    Step(60);
    // The static ball's top is at about 1.0, and the radius of 0.5 puts the dropped ball's centre
    // at 1.5.
    EXPECT_NEAR(dropped->position().y, 1.5f, 0.05f) << "it lands on the now static ball";
}

TEST_F(BodyTest, FreezeRotationGravityScaleAndMass) {
    Physics2D::SetGravity({0, -10});
    Rigidbody2D* spinner = Ball("Spinner", {-5, 0});
    spinner->SetGravityScale(0);
    spinner->SetFreezeRotation(true);
    // The spin is set after the freeze, so the zero angle below shows that the freeze outlasts a
    // later angular velocity.
    spinner->SetAngularVelocity(360);
    Rigidbody2D* normal = Ball("Normal", {0, 0});
    Rigidbody2D* heavy = Ball("Heavy", {5, 0}, 2.0f);
    heavy->SetGravityScale(2);
    Step(20);
    EXPECT_EQ(spinner->rotation(), 0.0f);
    EXPECT_EQ(spinner->position(), Vector2(-5, 0));
    // Both balls start at y 0 and fall for the same steps, so the ratio of their heights is the
    // ratio of their gravity scales, whatever the integration error.
    EXPECT_NEAR(heavy->position().y / normal->position().y, 2.0f, 1e-3f);

    EXPECT_EQ(normal->mass(), 1.0f) << "a body weighs 1 whatever its size";
    EXPECT_EQ(heavy->mass(), 1.0f);
    heavy->SetUseAutoMass(true);
    // A radius of 2 gives an area of pi times 4, about 12.57, here with a density of 1.
    EXPECT_NEAR(heavy->mass(), Mathf::PI * 4.0f, 1e-3f) << "area times density";
    heavy->SetUseAutoMass(false);
    heavy->SetMass(3);
    EXPECT_EQ(heavy->mass(), 3.0f);
}

TEST_F(BodyTest, RestingBodiesSleepAsTheEngineAllows) {
    Floor();
    Rigidbody2D* sleeper = Ball("Sleeper", {-3, 0.5f});
    // The two balls lie 6 units apart. Box2D puts touching dynamic bodies to sleep together or not
    // at all, so contact with this one would keep the sleeper awake.
    Rigidbody2D* insomniac = Ball("Insomniac", {3, 0.5f});
    insomniac->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    Step(100);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(insomniac->IsSleeping());

    sleeper->transform()->SetPosition({-3, 3});  // moving its transform wakes it
    Step();
    EXPECT_FALSE(sleeper->IsSleeping());
    Step(100);
    ASSERT_TRUE(sleeper->IsSleeping());
    GameObject::Find("Floor")->SetActive(false);  // what it rested on is gone: it must fall
    // A sleeping body is not simulated, so it falls only if losing the floor woke it; otherwise it
    // would hang where it was.
    Step(30);
    EXPECT_LT(sleeper->position().y, 0.0f);

    Physics2D::SetAllowSleeping(false);
    Step(100);
    EXPECT_FALSE(sleeper->IsSleeping());
    Rigidbody2D* late = Ball("Late", {0, 5});
    // The start mode counts when the body is enabled, and this body is enabled already, so it is
    // switched off and on to start asleep.
    late->SetSleepMode(RigidbodySleepMode2D::StartAsleep);
    late->SetEnabled(false);
    late->SetEnabled(true);
    EXPECT_TRUE(late->IsSleeping());
}

TEST_F(BodyTest, ABodyThatStartsAsleepHangsUntilWoken) {
    GameObject* go = GameObject::Create("Lantern");
    go->transform()->SetPosition({0, 2});
    // The object stays inactive until the sleep mode is set, so the body first enters the
    // simulation asleep.
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>();
    body->SetSleepMode(RigidbodySleepMode2D::StartAsleep);
    go->SetActive(true);
    Step(20);
    // An exact match is right here, since a sleeping body is not moved at all.
    EXPECT_EQ(body->position(), Vector2(0, 2));
    body->WakeUp();
    Step(30);
    EXPECT_LT(body->position().y, 1.0f);
}

TEST_F(BodyTest, CollidersAttachToTheNearestBodyAndStandAloneWithoutOne) {
    Floor();
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition({0, 3});
    auto* body = go->AddComponent<Rigidbody2D>();
    auto* circle = go->AddComponent<CircleCollider2D>();
    GameObject* child = GameObject::Create("Lid", go->transform());
    auto* lid = child->AddComponent<BoxCollider2D>();
    // One is the crate's own circle; the other is the lid on the child, which has no body and so
    // attaches to the nearest one above it.
    EXPECT_EQ(body->attachedColliderCount(), 2);
    EXPECT_EQ(lid->attachedRigidbody(), body);

    circle->SetEnabled(false);  // each collider is switched on its own
    EXPECT_EQ(body->attachedColliderCount(), 1);
    Step(80);
    EXPECT_NEAR(body->position().y, 0.5f, 0.05f) << "the box alone holds it up";

    body->SetEnabled(false);  // without its body the lid stands as a static shape
    // With its body disabled the lid finds no other body up the chain. It stays where the crate
    // came to rest, its top at about 1.0, so the ball of radius 0.25 settles at 1.25.
    EXPECT_EQ(lid->attachedRigidbody(), nullptr);
    Rigidbody2D* ball = Ball("Ball", {0, 3}, 0.25f);
    Step(80);
    EXPECT_NEAR(ball->position().y, 1.25f, 0.05f);

    body->SetEnabled(true);
    EXPECT_EQ(lid->attachedRigidbody(), body);
    Rigidbody2D* carrier = Ball("Carrier", {6, 3});
    child->transform()->SetParent(carrier->transform(), false);  // moved under another body
    // The checks on the lid's new owner come after a step, so this test asks for the change by
    // then and not at the moment of reparenting.
    Step();
    EXPECT_EQ(lid->attachedRigidbody(), carrier);
    EXPECT_EQ(body->attachedColliderCount(), 0);

    // This destroys the body component and not its object, so the lid, a child of that object,
    // lives on. The flush carries the destruction out now, and the lid must then have a shape of
    // its own again.
    Object::Destroy(carrier);
    Engine::FlushDestroys();
    EXPECT_EQ(lid->attachedRigidbody(), nullptr);
    EXPECT_EQ(lid->shapeCount(), 1);

    GameObject* late = GameObject::Create("Late");  // a body added after its collider takes it over
    auto* lateCircle = late->AddComponent<CircleCollider2D>();
    EXPECT_EQ(lateCircle->attachedRigidbody(), nullptr);
    auto* lateBody = late->AddComponent<Rigidbody2D>();
    EXPECT_EQ(lateCircle->attachedRigidbody(), lateBody);
    EXPECT_EQ(lateBody->attachedColliderCount(), 1);
}

// Each case spoils either the ball's own transform or its parent's; the second kind reaches the
// ball only through the combined world pose.
struct BadPose {
    const char* name;
    std::function<void(Transform* ball, Transform* parent)> spoil;
};

void PrintTo(const BadPose& c, std::ostream* os) {
    *os << c.name;
}

class BadPoseTest : public BodyTest, public ::testing::WithParamInterface<BadPose> {};

TEST_P(BadPoseTest, ANonFinitePositionOrScaleIsRefusedAndTheBodyKeepsItsLastGoodPose) {
    Physics2D::SetGravity({0, 0});
    GameObject* parent = GameObject::Create("Parent");
    Rigidbody2D* ball = Ball("Ball", {1, 2}, 0.5f, parent->transform());
    auto* circle = ball->GetComponent<CircleCollider2D>();
    Step();
    Bounds before = circle->bounds();
    GetParam().spoil(ball->transform(), parent->transform());
    // Five steps see the same bad pose, yet a single log line is expected: a pose that stays bad
    // must not log again at each step.
    Step(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "non-finite or out-of-range"), 1) << "refused with one log line";
    EXPECT_EQ(ball->position(), Vector2(1, 2));
    // The collider must keep its old size as well, since a bad scale would otherwise spoil the
    // shape even with the body's position intact.
    EXPECT_EQ(circle->bounds().size(), before.size());
    EXPECT_EQ(circle->shapeCount(), 1);

    // The parent is repaired first: setting a child's world position works through the parent's
    // pose, and a NaN or infinity there would spoil the new local position too.
    parent->transform()->SetPosition(Vector3::zero());
    parent->transform()->SetLocalScale(Vector3::one());
    ball->transform()->SetLocalScale(Vector3::one());
    ball->transform()->SetPosition({4, 5, 0});
    Step();
    EXPECT_TRUE(Near(ball->position(), {4, 5})) << "a good pose is taken again";
}

// At namespace scope these constants can be used in the captureless lambdas of the tables below.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Physics, BadPoseTest,
                         ::testing::Values(BadPose{"NaNPosition",
                                                   [](Transform* b, Transform*) {
                                                       b->SetLocalPosition({NaN, 0, 0});
                                                   }},
                                           BadPose{"InfinitePosition",
                                                   [](Transform* b, Transform*) {
                                                       b->SetLocalPosition({0, Inf, 0});
                                                   }},
                                           BadPose{"FarPosition",
                                                   [](Transform* b, Transform*) {
                                                       // This value is finite, so a check for NaN and
                                                       // infinity alone would accept it; the range limit
                                                       // must refuse it.
                                                       b->SetLocalPosition({1e9f, 0, 0});
                                                   }},
                                           BadPose{"NaNParent",
                                                   [](Transform*, Transform* p) {
                                                       // The ball's own local position stays finite here;
                                                       // only its world position turns bad.
                                                       p->SetPosition({NaN, NaN, 0});
                                                   }},
                                           BadPose{"NaNScale",
                                                   [](Transform* b, Transform*) {
                                                       b->SetLocalScale({NaN, 1, 1});
                                                   }},
                                           BadPose{"InfiniteParentScale",
                                                   [](Transform*, Transform* p) {
                                                       p->SetLocalScale({Inf, Inf, 1});
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last field is a piece of the expected log line, searched for as a substring, so a reworded
// message needs a change here too.
struct BadCall {
    const char* name;
    std::function<void(Rigidbody2D* ball)> call;
    const char* logged;
};

void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.name;
}

class BadCallTest : public BodyTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(BadCallTest, BadArgumentsAreLoggedAndChangeNothing) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* ball = Ball("Ball", {1, 2});
    // A steady velocity of 1 makes the ball's path predictable, so a bad call that stopped, moved
    // or sped it up would show.
    ball->SetVelocity({1, 0});
    Step();
    Vector2 at = ball->position();
    GetParam().call(ball);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
    // Every case checks all these properties, not just the one its call aimed at, so side effects
    // on the others are caught as well.
    EXPECT_EQ(ball->velocity(), Vector2(1, 0));
    EXPECT_EQ(ball->mass(), 1.0f);
    EXPECT_EQ(ball->gravityScale(), 1.0f);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->radius(), 0.5f);
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, 0));
    Step();
    // One step at speed 1 moves the ball by 0.02. The start was read before the bad call, so a
    // refused Simulate that still advanced the world would show up here as extra distance.
    EXPECT_TRUE(Near(ball->position(), at + Vector2(0.02f, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BadCallTest,
    ::testing::Values(
        BadCall{"MovePosition",
                [](Rigidbody2D* b) {
                    b->MovePosition({NaN, 0});
                },
                "refused a non-finite"},
        BadCall{"Velocity",
                [](Rigidbody2D* b) {
                    b->SetVelocity({Inf, 0});
                },
                "refused a non-finite velocity"},
        BadCall{"Mass", [](Rigidbody2D* b) { b->SetMass(0); }, "refused a mass"},
        BadCall{"GravityScale", [](Rigidbody2D* b) { b->SetGravityScale(NaN); }, "non-finite gravity scale"},
        BadCall{"Rotation", [](Rigidbody2D* b) { b->SetRotation(Inf); }, "SetRotation on 'Ball' refused"},
        BadCall{"Radius", [](Rigidbody2D* b) { b->GetComponent<CircleCollider2D>()->SetRadius(-1); },
                "refused a negative or non-finite radius"},
        BadCall{"Gravity",
                [](Rigidbody2D*) {
                    Physics2D::SetGravity({0, NaN});
                },
                "refused a non-finite"},
        BadCall{"ZeroStep", [](Rigidbody2D*) { Physics2D::Simulate(0); }, "needs a positive, finite step"},
        BadCall{"NaNStep", [](Rigidbody2D*) { Physics2D::Simulate(NaN); }, "needs a positive, finite step"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
