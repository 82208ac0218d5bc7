// One fixed physics step of a box of N fruits (60 to 400), through the engine's components (transform
// sync, the Box2D step, pose write-back, contact pairs and their events) and on a raw Box2D world holding
// copies of the same bodies, stepped the same way. Awake (sleeping disabled, the pile keeps jostling) and
// at rest (sleeping allowed, the pile settled asleep).
//
// Each fruit carries what the game's fruits carry: a body, a circle collider, a picture and a behaviour
// that handles collision enter only (no stay, no trigger).
//
// BM_Engine* and BM_RawBox2D* time each on a world of its own, built alike. BM_Overhead* alternates a step
// through the components with a straight Box2D step of the same world and reports the engine's time over
// raw Box2D's as `ratio` (the figure to hold at 1.10 or below); alternating keeps clock drift and the
// machine's load out of the comparison.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float Step = 0.02f;
constexpr int SettleSteps = 1500;
constexpr int MaxSettleSteps = 20000;
constexpr int PerRow = 10;

struct Fruit {
    b2Vec2 at;
    float radius;
};

/// The same pile for both worlds: rows of ten fruits of five sizes.
std::vector<Fruit> Fruits(int count) {
    std::vector<Fruit> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            {{-3.0f + 0.6f * float(i % PerRow) + 0.01f * float(i / PerRow), 0.5f + 0.6f * float(i / PerRow)},
             0.2f + 0.02f * float(i % 5)});
    return out;
}

// The box: a floor 7 wide and two walls high enough for the pile.
struct Wall {
    b2Vec2 center, size;
};
std::vector<Wall> Walls(int count) {
    float height = 2.0f + 0.6f * float((count + PerRow - 1) / PerRow);
    return {{{0, -0.25f}, {7, 0.5f}},
            {{-3.75f, height / 2}, {0.5f, height}},
            {{3.75f, height / 2}, {0.5f, height}}};
}

// ---- through the engine's components --------------------------------------------------------------------

/// Stands for the fruit's sprite: a component with no physics hooks.
class Picture : public Component {};

/// Stands for the fruit's behaviour: it listens to collision enter only, as the game's fruits do.
class FruitBehaviour : public MonoBehaviour {
public:
    int touches = 0;

protected:
    void OnCollisionEnter2D(const Collision2D&) override { benchmark::DoNotOptimize(++touches); }
};

class EngineScene {
public:
    EngineScene(int count, bool sleeping) {
        Debug::SetConsoleEcho(false);
        Engine::Init({});
        Physics2D::SetAllowSleeping(sleeping);
        GameObject* box = GameObject::Create("Box");
        for (const Wall& w : Walls(count)) {
            GameObject* go = GameObject::Create("Wall", box->transform());
            go->transform()->SetPosition({w.center.x, w.center.y});
            go->AddComponent<BoxCollider2D>()->SetSize({w.size.x, w.size.y});
        }
        GameObject* board = GameObject::Create("Board");
        for (const Fruit& f : Fruits(count)) {
            GameObject* go = GameObject::Create("Fruit", board->transform());
            go->SetTag("Fruit");
            go->transform()->SetPosition({f.at.x, f.at.y});
            go->AddComponent<Picture>();
            _bodies.push_back(go->AddComponent<Rigidbody2D>());
            go->AddComponent<CircleCollider2D>()->SetRadius(f.radius);
            go->AddComponent<FruitBehaviour>();
        }
        for (int i = 0; i < SettleSteps || (sleeping && Awake() > 0 && i < MaxSettleSteps); ++i)
            Step();
    }
    ~EngineScene() { Engine::Shutdown(); }
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    void Step() { Physics2D::Simulate(::Step); }
    /// The timed step, apart from the settling ones so that a profiler can pick it out.
    [[gnu::noinline]] void TimedStep() { Step(); }
    int Awake() const {
        int awake = 0;
        for (Rigidbody2D* b : _bodies)
            awake += b->IsAwake() ? 1 : 0;
        return awake;
    }
    b2World& world() const { return physics_detail::PhysicsWorld::Instance().world(); }
    int contacts() const { return world().GetContactCount(); }
    int bodies() const { return world().GetBodyCount(); }

private:
    std::vector<Rigidbody2D*> _bodies;
};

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

/// The same box and fruits built straight on a Box2D world of its own, settled the same way.
class RawScene {
public:
    RawScene(int count, bool sleeping) : _world(b2Vec2(0, -9.81f)) {
        _world.SetAllowSleeping(sleeping);
        for (const Wall& w : Walls(count)) {
            b2BodyDef def;
            def.position = w.center;
            b2PolygonShape shape;
            shape.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.friction = 0.4f;
            _world.CreateBody(&def)->CreateFixture(&fd);
        }
        for (const Fruit& f : Fruits(count)) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = f.at;
            def.angularDamping = 0.05f;
            b2Body* b = _world.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = f.radius;
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            UnitMass(b);
        }
        for (int i = 0; i < SettleSteps || (sleeping && Awake() > 0 && i < MaxSettleSteps); ++i)
            Step();
    }

    void Step() { _world.Step(::Step, 8, 3); }
    int Awake() const {
        int awake = 0;
        for (const b2Body* b = _world.GetBodyList(); b; b = b->GetNext())
            awake += b->GetType() == b2_dynamicBody && b->IsAwake() ? 1 : 0;
        return awake;
    }
    int contacts() const { return _world.GetContactCount(); }

private:
    b2World _world;
};

// ---- the benchmarks -------------------------------------------------------------------------------------

void RunEngine(benchmark::State& state, bool sleeping) {
    EngineScene scene(int(state.range(0)), sleeping);
    for (auto _ : state)
        scene.TimedStep();
    state.counters["awake"] = scene.Awake();
    state.counters["contacts"] = scene.contacts();
    state.counters["bodies"] = scene.bodies();
}

void RunRaw(benchmark::State& state, bool sleeping) {
    RawScene scene(int(state.range(0)), sleeping);
    for (auto _ : state)
        scene.Step();
    state.counters["awake"] = scene.Awake();
    state.counters["contacts"] = scene.contacts();
}

/// Steps the engine's own Box2D world in turn through the components and straight through Box2D, so both
/// see the very same bodies, contacts and broad phase (two worlds built alike still settle into piles of
/// different contact counts, which would weigh more than the wrapper). The straight steps keep the
/// engine's contact listener, whose begin/end bookkeeping is thus on both sides; the components catch up
/// with the bodies' poses at their next step, as they would after any step.
void RunOverhead(benchmark::State& state, bool sleeping) {
    using Clock = std::chrono::steady_clock;
    EngineScene engine(int(state.range(0)), sleeping);
    b2World& world = engine.world();
    Clock::duration engineTime{}, rawTime{};
    bool engineFirst = true;  // which goes first alternates, so neither always finds the other's cache
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (engineFirst)
            engine.TimedStep();
        else
            world.Step(Step, 8, 3);
        auto t1 = Clock::now();
        if (engineFirst)
            world.Step(Step, 8, 3);
        else
            engine.TimedStep();
        auto t2 = Clock::now();
        engineTime += engineFirst ? t1 - t0 : t2 - t1;
        rawTime += engineFirst ? t2 - t1 : t1 - t0;
        engineFirst = !engineFirst;
    }
    double e = std::chrono::duration<double, std::micro>(engineTime).count();
    double r = std::chrono::duration<double, std::micro>(rawTime).count();
    double n = double(state.iterations());
    state.counters["engine_us"] = e / n;
    state.counters["raw_us"] = r / n;
    state.counters["ratio"] = r > 0 ? e / r : 0;
    state.counters["awake"] = engine.Awake();
    state.counters["contacts"] = engine.contacts();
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
void BM_OverheadAwake(benchmark::State& state) {
    RunOverhead(state, false);
}
void BM_OverheadAtRest(benchmark::State& state) {
    RunOverhead(state, true);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("fruits")->Arg(60)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_EngineStepAwake)->Apply(Sizes);
BENCHMARK(BM_RawBox2DStepAwake)->Apply(Sizes);
BENCHMARK(BM_EngineStepAtRest)->Apply(Sizes);
BENCHMARK(BM_RawBox2DStepAtRest)->Apply(Sizes);
BENCHMARK(BM_OverheadAwake)->Apply(Sizes);
BENCHMARK(BM_OverheadAtRest)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
