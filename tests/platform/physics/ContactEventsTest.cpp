// Contact and trigger events: sent after the step to both objects; trigger stay every step while
// overlapping (asleep too); exits at once when a collider or its object is switched off; enters after the
// next step when one is switched on over an overlap; scaling (from 0) never reports spurious pairs; the
// layer matrix decides who collides.
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

// The tests read a journal with entries of the form listener:event:other. Only objects passed to
// Record write to it; Count matches a whole entry and CountPrefix its beginning, so an expected 0
// means something only for an object that is recorded.
class ContactEventsTest : public PhysicsTest {};

TEST_F(ContactEventsTest, CollisionReachesBothObjectsAfterTheStepWithItsData) {
    BoxCollider2D* floor = Floor();
    floor->gameObject()->SetTag("Ground");
    Rigidbody2D* ball = Ball("Ball", {0, 3});
    auto* ballShape = ball->GetComponent<CircleCollider2D>();
    ContactRecorder* ballRecorder = Record(ball);
    Record(floor);
    bool checked = false;
    // The collision is described from the listener's side: collider, gameObject and rigidbody
    // belong to the other party, and the accessors starting with other belong to the ball itself.
    // The floor has no body, so rigidbody() is null.
    ballRecorder->onCollisionEnter = [&](const Collision2D& c) {
        // The step is over: the pose is written back, and the world refuses to step from inside a callback.
        EXPECT_TRUE(Near(ball->position(), ball->transform()->position()));
        // The refused call returns false and logs an error, which the last line of the test looks
        // for.
        EXPECT_FALSE(Physics2D::Simulate(0.02f));
        EXPECT_EQ(c.collider(), floor);
        EXPECT_TRUE(c.collider()->CompareTag("Ground"));
        EXPECT_EQ(c.otherCollider(), ballShape);
        EXPECT_EQ(c.gameObject(), floor->gameObject());
        EXPECT_EQ(c.rigidbody(), nullptr);
        EXPECT_EQ(c.otherRigidbody(), ball);
        EXPECT_GT(c.relativeVelocity().y, 1.0f);  // the floor rises toward the falling ball
        // An ASSERT inside a lambda leaves only the lambda. The flag then stays false, so RunUntil
        // gives up after its limit and the ASSERT_TRUE around it stops the test.
        ASSERT_GE(c.contactCount(), 1);
        ContactPoint2D p = c.GetContact(0);
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        checked = true;
    };
    ASSERT_TRUE(RunUntil([&] { return checked; }, 200));  // the engine's fixed steps drive the world
    EXPECT_EQ(Count("Floor:collision-enter:Ball"), 1);
    EXPECT_EQ(Count("Ball:collision-enter:Floor"), 1);
    // The collider made first hears first.
    EXPECT_EQ(journal.front(), "Floor:collision-enter:Ball");
    EXPECT_TRUE(log.Contains("cannot be called during a physics step"));
}

TEST_F(ContactEventsTest, TriggerStayEveryStepWhileOverlappingEvenAsleep) {
    Floor();
    // The zone spans y 0..2 and the ball rests at 0.5, so the ball touches the floor and overlaps
    // the zone at the same time. That allows both kinds of stay to be compared once it sleeps.
    BoxCollider2D* zone = Box("Zone", {0, 1}, {4, 2}, true);
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f});
    Record(zone);
    Record(ball);
    Step();
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    EXPECT_EQ(Count("Ball:trigger-enter:Zone"), 1);
    EXPECT_EQ(CountPrefix("Zone:trigger-stay"), 0);  // stay starts with the step after the enter
    Step(100);
    EXPECT_EQ(Count("Zone:trigger-stay:Ball"), 100);
    EXPECT_EQ(Count("Ball:trigger-stay:Zone"), 100);
    // The checks that follow mean nothing for a body that is awake, so the test stops here if it
    // has not fallen asleep.
    ASSERT_TRUE(ball->IsSleeping());
    // Asleep, the trigger still reports every step; the resting touch on the floor goes quiet.
    journal.clear();
    Step(10);
    EXPECT_EQ(Count("Zone:trigger-stay:Ball"), 10);
    EXPECT_EQ(CountPrefix("Ball:collision-stay"), 0);
    EXPECT_EQ(CountPrefix("Zone:trigger-exit"), 0);
}

// One way to take the ball out of the simulation and its exact reverse. The test body is the same
// for all of them, so on must fully undo off.
struct SwitchCase {
    const char* name;
    std::function<void(Rigidbody2D* ball)> off;
    std::function<void(Rigidbody2D* ball)> on;
    bool ballHearsItself;  // the ball's own object is still active, so its recorder hears the exit too
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchingTest : public ContactEventsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchingTest, SwitchingOffReportsExitAtOnceAndOnAgainReportsEnterAfterTheStep) {
    // Without gravity the ball floats at the centre of the zone, so only the switching can begin
    // or end the overlap.
    Physics2D::SetGravity({0, 0});
    // Needed for the ParentDeactivated case, which reaches it through the ball's parent; the other
    // cases leave it alone.
    GameObject* holder = GameObject::Create("Holder");
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    Rigidbody2D* ball = Ball("Ball", {0, 0}, 0.5f, holder->transform());
    Record(zone);
    Record(ball);
    Step(3);
    ASSERT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    journal.clear();

    GetParam().off(ball);
    // Checked before any step, so the exit has to come from the switch itself.
    EXPECT_EQ(Count("Zone:trigger-exit:Ball"), 1) << "the exit goes out at once";
    EXPECT_EQ(Count("Ball:trigger-exit:Zone"), GetParam().ballHearsItself ? 1 : 0);
    // A few steps while switched off show that the exit is not repeated by the step and that no
    // stay or enter follows it.
    Step(5);
    EXPECT_EQ(Count("Zone:trigger-exit:Ball"), 1);
    EXPECT_EQ(CountPrefix("Zone:trigger-stay"), 0);
    EXPECT_EQ(CountPrefix("Zone:trigger-enter"), 0);

    journal.clear();
    GetParam().on(ball);
    EXPECT_TRUE(journal.empty()) << "an enter waits for the step";
    Step();
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    EXPECT_EQ(Count("Ball:trigger-enter:Zone"), 1);
    // The step after switching on brought the enter, so three more bring exactly three stays and
    // no second enter.
    Step(3);
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    EXPECT_EQ(Count("Zone:trigger-stay:Ball"), 3);
}

// The last value is true where only the collider or the body is switched and the ball's object
// stays active. It is false where the object or its parent is deactivated, as the recorder on it
// then no longer hears anything.
INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchingTest,
    ::testing::Values(
        SwitchCase{"ColliderSwitched",
                   [](Rigidbody2D* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(false); },
                   [](Rigidbody2D* b) { b->GetComponent<CircleCollider2D>()->SetEnabled(true); }, true},
        SwitchCase{"ObjectDeactivated", [](Rigidbody2D* b) { b->gameObject()->SetActive(false); },
                   [](Rigidbody2D* b) { b->gameObject()->SetActive(true); }, false},
        SwitchCase{"ParentDeactivated",
                   [](Rigidbody2D* b) { b->transform()->parent()->gameObject()->SetActive(false); },
                   [](Rigidbody2D* b) { b->transform()->parent()->gameObject()->SetActive(true); }, false},
        SwitchCase{"BodyNotSimulated", [](Rigidbody2D* b) { b->SetSimulated(false); },
                   [](Rigidbody2D* b) { b->SetSimulated(true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, DestroyingAnObjectReportsItsExitsBeforeItGoes) {
    Physics2D::SetGravity({0, 0});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    Rigidbody2D* ball = Ball("Ball", {0, 0});
    Record(zone);
    Step();
    Object::Destroy(ball->gameObject());
    EXPECT_EQ(CountPrefix("Zone:trigger-exit"), 0);  // destroys wait for the end of the frame
    // Carries out the waiting destroys by hand, as the end of a frame would. The zone still gets
    // the exit with the ball's name in it.
    Engine::FlushDestroys();
    EXPECT_EQ(Count("Zone:trigger-exit:Ball"), 1);
    Step(3);
    // Compares the whole journal: the only step before the destroy brought the enter, so there is
    // no stay, and the three steps afterwards add nothing for the vanished ball.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone:trigger-enter:Ball", "Zone:trigger-exit:Ball"}));
}

TEST_F(ContactEventsTest, TurningATouchIntoATriggerEndsTheTouchAndBeginsAnOverlap) {
    Floor();
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f});
    Record(ball);
    Step(5);
    ASSERT_EQ(Count("Ball:collision-enter:Floor"), 1);
    journal.clear();
    ball->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    // The collision exit is sent from within SetIsTrigger, before any step, and nothing else with
    // it. The trigger enter needs the next step, when the ball has hardly moved and still overlaps
    // the floor.
    EXPECT_EQ(journal, (std::vector<std::string>{"Ball:collision-exit:Floor"}));
    Step();
    EXPECT_EQ(Count("Ball:trigger-enter:Floor"), 1);
}

TEST_F(ContactEventsTest, ZoneSwitchedOnOverASleepingBodyReportsTheEnter) {
    Floor();
    BoxCollider2D* zone = Box("Zone", {0, 1}, {4, 2}, true);
    // Switched off before the first step, so the ball comes to rest inside the zone without an
    // enter. Later nothing moves, and switching the zone on has to be enough to find the pair.
    zone->SetEnabled(false);
    Rigidbody2D* ball = Ball("Ball", {0, 0.5f});
    Record(zone);
    Step(120);
    ASSERT_TRUE(ball->IsSleeping());
    zone->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
}

TEST_F(ContactEventsTest, ScalingFromZeroReportsOneEnterAndNoSpuriousPairs) {
    Physics2D::SetGravity({0, 0});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {6, 6}, true);
    Rigidbody2D* ball = Ball("Ball", {0, 0});
    Transform* t = ball->transform();
    // Set before the first step, so the full-sized circle is never simulated inside the zone.
    t->SetLocalScale(Vector3::zero());
    Record(zone);
    Step(3);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->shapeCount(), 0);
    EXPECT_TRUE(journal.empty()) << "a collider scaled to nothing overlaps nothing";
    for (int i = 1; i <= 60; ++i) {  // grows from 0, then breathes: a new shape every step
        // Grows by 0.05 a step to reach 1.0 at i = 20, then swings between 0.7 and 1.3. Even at
        // 1.3 the radius is 0.65, far inside the 6 by 6 zone, so any exit on the way would be a
        // false one.
        float s = i <= 20 ? 0.05f * float(i) : 1.0f + 0.3f * std::sin(float(i) * 0.5f);
        t->SetLocalScale(Vector3(s, s, 1));
        Step();
    }
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    EXPECT_EQ(CountPrefix("Zone:trigger-exit"), 0);
    // Of the 60 steps the first brings the enter, and the other 59 bring one stay each.
    EXPECT_EQ(Count("Zone:trigger-stay:Ball"), 59);
    t->SetLocalScale(Vector3::zero());  // shrinking to nothing is a real exit
    Step();
    EXPECT_EQ(Count("Zone:trigger-exit:Ball"), 1);
}

TEST_F(ContactEventsTest, ReshapingABodyRestingOnTheFloorKeepsItsTouch) {
    Floor();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 0.5f});
    auto* body = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    Record(crate);
    Step(60);
    ASSERT_EQ(Count("Crate:collision-enter:Floor"), 1);
    for (int i = 0; i < 40; ++i) {  // widens and narrows on its resting face
        // Only x changes, between 1 and 1.5, so the bottom face stays at y = 0 and the touch never
        // really ends. Replacing the shape must not show up as an exit and a new enter, nor push
        // the crate up or let it sink.
        crate->transform()->SetLocalScale(Vector3(1.0f + 0.5f * std::fabs(std::sin(float(i) * 0.3f)), 1, 1));
        Step();
    }
    EXPECT_EQ(Count("Crate:collision-enter:Floor"), 1);
    EXPECT_EQ(CountPrefix("Crate:collision-exit"), 0);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
}

TEST_F(ContactEventsTest, AHandlerThatSwitchesTheOtherOffEndsThePairForEveryoneAfterIt) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* first = Ball("First", {0, 0});
    Rigidbody2D* second = Ball("Second", {3, 0});
    second->SetVelocity({-10, 0});
    ContactRecorder* firstRecorder = Record(first);
    Record(second);
    // Here c.gameObject() is the second ball. Deactivating it sends the exit from inside the
    // handler, yet the journal has the enter first, because the recorder notes an event before it
    // calls the handler.
    firstRecorder->onCollisionEnter = [&](const Collision2D& c) { c.gameObject()->SetActive(false); };
    Step(30);
    // The older collider decided first; the pair ended there, so the second never heard its enter.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"First:collision-enter:Second", "First:collision-exit:Second"}));
}

TEST_F(ContactEventsTest, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    Physics2D::SetGravity({0, 0});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    GameObject* fruit = GameObject::Create("Fruit");
    auto* body = fruit->AddComponent<Rigidbody2D>();
    // The collider sits on the child and the body on the parent. Both objects hear the event,
    // while the zone is told of the collider's own object, hence Shape and not Fruit in its entry.
    GameObject* shape = GameObject::Create("Shape", fruit->transform());
    auto* circle = shape->AddComponent<CircleCollider2D>();
    Record(zone);
    Record(fruit);
    Record(shape);
    Step();
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(Count("Zone:trigger-enter:Shape"), 1);
    EXPECT_EQ(Count("Shape:trigger-enter:Zone"), 1);
    EXPECT_EQ(Count("Fruit:trigger-enter:Zone"), 1);
}

// Stands in for a faulty game script; the text it throws is what the log is searched for.
class Thrower : public MonoBehaviour {
public:
    void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("boom"); }
};

TEST_F(ContactEventsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    Physics2D::SetGravity({0, 0});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4}, true);
    // Added ahead of the recorder on the same object, so the test covers a later listener on that
    // object as well as the one on the ball.
    zone->gameObject()->AddComponent<Thrower>();
    Record(zone);
    Rigidbody2D* ball = Ball("Ball", {0, 0});
    Record(ball);
    Step();
    EXPECT_EQ(Count("Zone:trigger-enter:Ball"), 1);
    EXPECT_EQ(Count("Ball:trigger-enter:Zone"), 1);
    EXPECT_EQ(log.Count(LogLevel::Exception, "boom"), 1);
}

TEST_F(ContactEventsTest, LayerMatrixDecidesWhoCollides) {
    BoxCollider2D* floor = Floor();
    floor->gameObject()->SetLayer(8);
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers the other way round, because a pair is ignored regardless of order.
    // Layer 8 against itself is a separate entry and still collides.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);

    Rigidbody2D* ghost = Ball("Ghost", {-3, 2});
    ghost->gameObject()->SetLayer(9);
    Rigidbody2D* ball = Ball("Ball", {3, 2});
    Record(ghost);
    Record(ball);
    Step(120);
    EXPECT_LT(ghost->position().y, -5.0f) << "layer 9 falls through layer 8";
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
    // An ignored pair makes no events at all, so the ghost passes through without even an enter.
    EXPECT_EQ(CountPrefix("Ghost:"), 0);
    EXPECT_EQ(Count("Ball:collision-enter:Floor"), 1);

    ball->gameObject()->SetLayer(9);  // a layer change takes effect at the next step, even asleep
    Step();
    EXPECT_EQ(Count("Ball:collision-exit:Floor"), 1);
    Step(30);
    EXPECT_LT(ball->position().y, 0.0f);

    Physics2D::SetGravity({0, 0});
    ball->SetVelocity({0, 0});
    // The floor's top is at y = 0, so a ball of radius 0.5 centred at -0.3 reaches 0.2 above it
    // and overlaps. With gravity and velocity at zero it stays there through two steps while the
    // pair is still ignored.
    ball->transform()->SetPosition({3, -0.3f});
    Step(2);
    Physics2D::IgnoreLayerCollision(8, 9, false);  // overlapping now: they meet at the next step
    Step();
    // Two in total, as the journal was not cleared: the landing at the start and this new meeting.
    EXPECT_EQ(Count("Ball:collision-enter:Floor"), 2);

    Physics2D::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.Contains("layer 40 is outside 0..31"));
}

TEST_F(ContactEventsTest, TheLayerMatrixStartsOverWithAFreshEngine) {
    Physics2D::IgnoreLayerCollision(3, 4);
    Physics2D::SetGravity({0, -1});
    // The matrix and gravity are set through static calls and belong to no object of the test, so
    // starting the engine again has to put both back to their defaults.
    Engine::Init({});
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    EXPECT_EQ(Physics2D::gravity().y, Physics2D::DefaultGravity.y);
}

}  // namespace
