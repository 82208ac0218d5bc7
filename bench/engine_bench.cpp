// The engine's per-frame overheads: update dispatch over many behaviours, and resuming many routines.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/World.h"

namespace {

class Spinner : public MonoBehaviour {
public:
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

std::vector<Spinner*> MakeSpinners(int n) {
    std::vector<Spinner*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(GameObject::Create("s")->AddComponent<Spinner>());
    Engine::Frame();  // every spinner starts
    return out;
}

// The engine's update pass over 1,000 behaviours.
void BM_UpdateDispatch(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    MakeSpinners(1000);
    for (auto _ : state)
        World::Get().HookPass(World::Hook::Update);
    Engine::Shutdown();
}
BENCHMARK(BM_UpdateDispatch);

// The baseline: a plain loop of virtual calls over the same objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    std::vector<Component*> objects;
    for (Spinner* s : MakeSpinners(1000))
        objects.push_back(s);
    for (auto _ : state)
        for (Component* c : objects)
            c->Update();
    Engine::Shutdown();
}
BENCHMARK(BM_PlainVirtualLoop);

// One frame that resumes 10,000 routines waiting for the next frame.
void BM_Resume10kRoutines(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    auto* host = GameObject::Create("host")->AddComponent<Spinner>();
    auto loop = []() -> Routine {
        for (;;)
            co_await NextFrame();
    };
    for (int i = 0; i < 10000; ++i)
        host->StartRoutine(loop());
    Engine::Frame();
    for (auto _ : state)
        World::Get().RunRoutines();
    Engine::Shutdown();
}
BENCHMARK(BM_Resume10kRoutines);

}  // namespace

BENCHMARK_MAIN();
