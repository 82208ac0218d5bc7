// One fixed physics step of the box holding 100 fruits, through the engine's components (transform sync,
// the Box2D step, pose write-back, contact pairs and their stay events) and on a raw Box2D world with the
// same bodies stepped the same way. Awake (sleeping disabled) and at rest (sleeping allowed).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int FruitCount = 100;
constexpr float Step = 0.02f;
constexpr int SettleSteps = 1500;

struct Fruit {
    b2Vec2 at;
    float radius;
};

/// The same pile for both worlds: ten rows of ten fruits of five sizes.
std::vector<Fruit> Fruits() {
    std::vector<Fruit> out;
    for (int i = 0; i < FruitCount; ++i)
        out.push_back({{-3.0f + 0.6f * float(i % 10) + 0.01f * float(i / 10), 0.5f + 0.6f * float(i / 10)},
                       0.2f + 0.02f * float(i % 5)});
    return out;
}

// The box: a floor 7 wide and two walls 12 high.
struct Wall {
    b2Vec2 center, size;
};
const Wall Walls[] = {{{0, -0.25f}, {7, 0.5f}}, {{-3.75f, 6}, {0.5f, 12}}, {{3.75f, 6}, {0.5f, 12}}};

// ---- through the engine's components --------------------------------------------------------------------

std::vector<Rigidbody2D*> g_bodies;

void BuildScene(bool sleeping) {
    g_bodies.clear();
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    Physics2D::SetAllowSleeping(sleeping);
    GameObject* box = GameObject::Create("Box");
    for (const Wall& w : Walls) {
        GameObject* go = GameObject::Create("Wall", box->transform());
        go->transform()->SetPosition({w.center.x, w.center.y});
        go->AddComponent<BoxCollider2D>()->SetSize({w.size.x, w.size.y});
    }
    GameObject* board = GameObject::Create("Board");
    for (const Fruit& f : Fruits()) {
        GameObject* go = GameObject::Create("Fruit", board->transform());
        go->SetTag("Fruit");
        go->transform()->SetPosition({f.at.x, f.at.y});
        g_bodies.push_back(go->AddComponent<Rigidbody2D>());
        go->AddComponent<CircleCollider2D>()->SetRadius(f.radius);
    }
    for (int i = 0; i < SettleSteps; ++i)
        Physics2D::Simulate(Step);
}

void RunEngine(benchmark::State& state, bool sleeping) {
    BuildScene(sleeping);
    for (auto _ : state)
        Physics2D::Simulate(Step);
    int awake = 0;
    for (Rigidbody2D* b : g_bodies)
        awake += b->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    Engine::Shutdown();
}

// ---- raw Box2D ------------------------------------------------------------------------------------------

/// Mass 1 per body with the shape's spread, as the components set it (a body weighs 1 whatever its size).
void UnitMass(b2Body* b) {
    b2MassData data;
    b->GetMassData(&data);
    float c2 = b2Dot(data.center, data.center);
    float spread = data.I - data.mass * c2;
    data.I = spread / data.mass + c2;
    data.mass = 1;
    b->SetMassData(&data);
}

void RunRaw(benchmark::State& state, bool sleeping) {
    b2World world(b2Vec2(0, -9.81f));
    world.SetAllowSleeping(sleeping);
    for (const Wall& w : Walls) {
        b2BodyDef def;
        def.position = w.center;
        b2PolygonShape shape;
        shape.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    for (const Fruit& f : Fruits()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = f.at;
        def.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = f.radius;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
        UnitMass(b);
    }
    for (int i = 0; i < SettleSteps; ++i)
        world.Step(Step, 8, 3);
    for (auto _ : state)
        world.Step(Step, 8, 3);
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += b->IsAwake() ? 1 : 0;
    state.counters["awake"] = awake;
    state.counters["contacts"] = world.GetContactCount();
}

void BM_EngineStepAwake(benchmark::State& state) {
    RunEngine(state, false);
}
void BM_RawBox2DStepAwake(benchmark::State& state) {
    RunRaw(state, false);
}
void BM_EngineStepAtRest(benchmark::State& state) {
    RunEngine(state, true);
}
void BM_RawBox2DStepAtRest(benchmark::State& state) {
    RunRaw(state, true);
}

BENCHMARK(BM_EngineStepAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStepAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStepAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
