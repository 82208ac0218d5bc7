// What the step skips, and what it must not: events go only to components whose type handles them (a
// handler added or moved later still hears), bodies that stood still are passed over, and a body moved by
// hand while asleep, however deep under its ancestors, moves, wakes and writes its pose back again.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

// ---- which hooks a type handles -------------------------------------------------------------------------

class Silent : public MonoBehaviour {};
class HearsTriggerStay : public MonoBehaviour {
public:
    int stays = 0;
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
};
/// Overrides out of reach, as the game's fruit does: counted as handled.
class HearsEnterProtected : public MonoBehaviour {
public:
    int enters = 0;

protected:
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};
// Overrides nothing itself, so the hook lookup has to find the override its base class made.
class InheritsProtectedEnter : public HearsEnterProtected {};
// One handler comes from the base and one from this class, so the expected mask is the two hook
// bits or-ed together.
class AddsCollisionStay : public HearsTriggerStay {
public:
    int collisionStays = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++collisionStays; }
};

// The masks are asked of the types alone; no component is created. Types with no handler must give
// 0, and a handler counts whether the type overrides it or inherits it.
TEST(ContactHooksTest, EachTypeIsKnownByTheHooksItOverrides) {
    struct Case {
        const char* type;
        uint8_t hooks, expected;
    };
    const Case cases[] = {
        {"Silent", Component::ContactHooksOf<Silent>(), 0},
        {"Rigidbody2D", Component::ContactHooksOf<Rigidbody2D>(), 0},
        {"CircleCollider2D", Component::ContactHooksOf<CircleCollider2D>(), 0},
        {"HearsTriggerStay", Component::ContactHooksOf<HearsTriggerStay>(), TriggerStayHook},
        {"HearsEnterProtected", Component::ContactHooksOf<HearsEnterProtected>(), CollisionEnterHook},
        {"InheritsProtectedEnter", Component::ContactHooksOf<InheritsProtectedEnter>(), CollisionEnterHook},
        {"AddsCollisionStay", Component::ContactHooksOf<AddsCollisionStay>(),
         uint8_t(TriggerStayHook | CollisionStayHook)},
        {"ContactRecorder", Component::ContactHooksOf<ContactRecorder>(), AllContactHooks},
    };
    // The casts make a failure print the masks as numbers; gtest would show a uint8_t as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(int(c.hooks), int(c.expected)) << c.type;
}

// ---- delivery -------------------------------------------------------------------------------------------

class QuietStepTest : public PhysicsTest {};

TEST_F(QuietStepTest, AStayHandlerAddedLaterHearsStaysFromTheNextStep) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    Rigidbody2D* ball = Ball("Ball", {0, 0});
    // With no gravity the ball stays at the zone's centre, so the overlap lasts through the whole
    // test.
    ball->SetGravityScale(0);
    ball->gameObject()->AddComponent<Silent>();
    Step(5);  // enter and stays, heard by nobody
    // The overlap is already five steps old here, so the new handler can only hear stays if the
    // step looks again at who listens. Three steps must give exactly three stays.
    auto* late = zone->gameObject()->AddComponent<HearsTriggerStay>();
    Step(3);
    EXPECT_EQ(late->stays, 3);
    auto* onBall = ball->gameObject()->AddComponent<HearsTriggerStay>();
    Step(2);
    EXPECT_EQ(late->stays, 5);
    EXPECT_EQ(onBall->stays, 2);

    // The pointer must not be used once the frame below has ended, so the remaining checks read
    // only the ball's handler.
    Object::Destroy(late);
    Engine::Frame();  // the destroy lands at the frame's end (the frame may step too)
    // Read after the frame, since a step inside it would raise the count; the check then measures
    // just the two steps made by hand.
    int before = onBall->stays;
    Step(2);
    EXPECT_EQ(onBall->stays, before + 2) << "the other side keeps hearing";
}

TEST_F(QuietStepTest, TouchingBodiesReportStayToALateHandlerOnTheBodysObject) {
    Floor();
    // The ball's collider sits on a child: its events reach the child's object and the body's object.
    GameObject* holder = GameObject::Create("Holder");
    // Radius 0.5 at height 0.5 puts the ball's lowest point on the floor's top at y = 0, so it
    // touches from the start.
    holder->transform()->SetPosition({0, 0.5f});
    auto* body = holder->AddComponent<Rigidbody2D>();
    // Rules out sleep as a reason for a missing stay: the count below must be one for each of the
    // four steps.
    body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    GameObject* skin = GameObject::Create("Skin", holder->transform());
    skin->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Step(10);
    auto* late = holder->AddComponent<AddsCollisionStay>();
    Step(4);
    EXPECT_EQ(late->collisionStays, 4);
    EXPECT_EQ(late->stays, 0) << "a touch is no trigger";
}

TEST_F(QuietStepTest, AProtectedOverrideStillHearsItsEvent) {
    Floor();
    // The ball's bottom starts 1.5 above the floor. It has to land within the 60 steps and then
    // keep touching, which gives a single enter to each handler.
    Rigidbody2D* ball = Ball("Ball", {0, 2});
    auto* fruit = ball->gameObject()->AddComponent<HearsEnterProtected>();
    auto* heir = ball->gameObject()->AddComponent<InheritsProtectedEnter>();
    Step(60);
    EXPECT_EQ(fruit->enters, 1);
    EXPECT_EQ(heir->enters, 1);
}

TEST_F(QuietStepTest, AHandlerOnANearerBodyAddedLaterHearsTheChildCollidersEvents) {
    Box("Zone", {0, 0}, {4, 4}, true);
    GameObject* outer = GameObject::Create("Outer");
    outer->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* holder = GameObject::Create("Holder", outer->transform());
    // Added while Holder has no body, so the listener hears nothing at first. Who hears a collider
    // must be worked out again when the collider changes body, not only when a handler is added.
    auto* listener = holder->AddComponent<HearsTriggerStay>();
    GameObject* skin = GameObject::Create("Skin", holder->transform());
    skin->AddComponent<CircleCollider2D>();
    Step(3);
    EXPECT_EQ(listener->stays, 0) << "the collider's events go to its own object and Outer's";
    holder->AddComponent<Rigidbody2D>()->SetGravityScale(0);  // the collider moves onto this nearer body
    Step(3);
    EXPECT_EQ(listener->stays, 3) << "the body's object hears its colliders now";
}

// ---- bodies that stood still ----------------------------------------------------------------------------

struct HandMove {
    // Becomes the suffix of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    int depth;  // ancestors above the ball
    // Needs a depth of at least 1, because without ancestors there is no root to move.
    bool moveRoot;
};

class HandMoveTest : public PhysicsTest, public ::testing::WithParamInterface<HandMove> {};

TEST_P(HandMoveTest, ASleepingBodyMovedByHandWakesFallsAndWritesBack) {
    Floor();
    Transform* parent = nullptr;
    Transform* root = nullptr;
    // Level0 becomes the root and each later level hangs under the one before; parent ends as the
    // deepest. At depth 0 both pointers stay null and the ball is a top-level object.
    for (int i = 0; i < GetParam().depth; ++i) {
        parent = GameObject::Create("Level" + std::to_string(i), parent)->transform();
        if (!root) root = parent;
    }
    Rigidbody2D* ball = Ball("Ball", {2, 0.5f}, 0.5f, parent);
    Step(150);
    ASSERT_TRUE(ball->IsSleeping());
    Vector3 restingAt = ball->transform()->position();

    // Moving the root leaves the ball's own local position as it was, so the step has to notice a
    // change made several levels up.
    if (GetParam().moveRoot)
        root->SetPosition(root->position() + Vector3(0, 3, 0));
    else
        ball->transform()->SetPosition(restingAt + Vector3(0, 3, 0));
    Vector3 lifted = ball->transform()->position();
    EXPECT_NEAR(lifted.y, restingAt.y + 3, 1e-4f);
    Step();
    EXPECT_TRUE(ball->IsAwake());
    float previous = ball->transform()->position().y;
    // The body and its transform are compared after each step, so a pose written back only once,
    // on waking, would fail here.
    for (int i = 0; i < 20; ++i) {
        Step();
        float y = ball->transform()->position().y;
        EXPECT_TRUE(Near(ball->position(), ball->transform()->position(), 1e-3f)) << "step " << i;
        EXPECT_LE(y, previous + 1e-4f) << "it falls, and its transform with it";
        previous = y;
    }
    // The loop accepts a ball that hangs still, since equal heights pass; this check demands a
    // real drop of more than half a unit.
    EXPECT_LT(previous, lifted.y - 0.5f);
    Step(200);
    EXPECT_TRUE(ball->IsSleeping()) << "and rests again";
    EXPECT_TRUE(Near(ball->position(), ball->transform()->position(), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Physics, HandMoveTest,
                         ::testing::Values(HandMove{"OwnTransformAtTheTop", 0, false},
                                           HandMove{"OwnTransformUnderTwo", 2, false},
                                           HandMove{"RootOfTwo", 2, true}, HandMove{"RootOfSix", 6, true},
                                           HandMove{"OwnTransformUnderSix", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuietStepTest, AStaticBodyMovedAtTheStepWritesItsPoseBack) {
    GameObject* go = GameObject::Create("Post");
    auto* body = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    body->SetBodyType(RigidbodyType2D::Static);
    // Lets the static body go through a step unmoved first, so the move below reaches one that
    // already stood still.
    Step();
    body->MovePosition({3, -1});
    Step();
    EXPECT_TRUE(Near(body->position(), {3, -1}));
    EXPECT_TRUE(Near(go->transform()->position(), {3, -1}));
}

TEST_F(QuietStepTest, AResizedOrRelayeredBodyAtRestTakesTheChangeAtTheNextStep) {
    Floor();
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f});
    Step(150);
    ASSERT_TRUE(ball->IsSleeping());
    // The radius grows from 0.5 to 1. The probe 0.9 to the right of the centre misses the old
    // circle and hits the new one.
    ball->transform()->SetLocalScale({2, 2, 1});  // its own collider grows with it
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint(ball->position() + Vector2(0.9f, 0)),
              ball->GetComponent<CircleCollider2D>());
    // The grown ball reaches into the floor, so it needs time to be pushed out and fall asleep
    // before the second change is tried at rest.
    Step(150);
    ASSERT_TRUE(ball->IsSleeping());
    Physics2D::IgnoreLayerCollision(0, 7);
    ball->gameObject()->SetLayer(7);  // it no longer meets the floor: it falls through
    Step(30);
    // A ball of radius 1 held by the floor would keep its centre near y = 1, so a centre below
    // -0.5 shows that the contact was dropped and the sleeper woke.
    EXPECT_LT(ball->position().y, -0.5f);
}

}  // namespace
