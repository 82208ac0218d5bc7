// The tween library's per-frame cost: updating 10,000 running float tweens against a plain loop that
// evaluates the same easing shapes into the same floats (the tweens should cost at most 3 times the loop).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDuration = 1.0e6f;        // no tween ends while it is measured (60 steps a second)
constexpr float kHalfway = kDuration / 2;  // where the measured steps run: the middle of every curve
const Ease kEases[] = {Ease::Linear,  Ease::OutQuad, Ease::InQuad,
                       Ease::OutBack, Ease::InBack,  Ease::InOutBack};
constexpr int kEaseCount = int(sizeof(kEases) / sizeof(kEases[0]));

class Holder : public Component {};

/// Makes the tweens; with `targets`, each is bound to a component (as transform and UI tweens are).
void MakeTweens(std::vector<float>& values, bool targets) {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    values.assign(kTweens, 0.0f);
    std::vector<Holder*> holders;
    if (targets)
        for (int i = 0; i < kTweens / 10; ++i)
            holders.push_back(GameObject::Create("h")->AddComponent<Holder>());
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[size_t(i)];
        Object* target = targets ? holders[size_t(i / 10)] : nullptr;
        DOTween::To(
            target, [slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f + float(i % 7), kDuration)
            .SetEase(kEases[i % kEaseCount]);
    }
    DOTween::Update(kHalfway, kHalfway);  // every tween starts and goes half way
}

// One tween update of 10,000 running float tweens, without targets or each bound to a target whose
// liveness is checked each step.
void BM_TweenUpdate(benchmark::State& state, bool withTargets) {
    std::vector<float> values;
    MakeTweens(values, withTargets);
    for (auto _ : state) {
        DOTween::Update(kStep, kStep);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    if (DOTween::TotalActiveTweens() != kTweens) state.SkipWithError("tweens ended while being measured");
    DOTween::KillAll();
    Engine::Shutdown();
}
BENCHMARK_CAPTURE(BM_TweenUpdate, NoTargets, false);
BENCHMARK_CAPTURE(BM_TweenUpdate, WithTargets, true);

// The baseline: a plain loop advancing the same clocks and evaluating the same shapes into the same floats.
void BM_PlainEasingLoop(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f), start(kTweens, 0.0f), change(kTweens);
    std::vector<double> elapsed(kTweens, kHalfway);
    std::vector<Ease> eases(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        change[size_t(i)] = 1.0f + float(i % 7);
        eases[size_t(i)] = kEases[i % kEaseCount];
    }
    for (auto _ : state) {
        for (size_t i = 0; i < size_t(kTweens); ++i) {
            elapsed[i] += kStep;
            float t = float(elapsed[i] / kDuration);
            values[i] = start[i] + change[i] * Easing::Evaluate(eases[i], t);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEasingLoop);

}  // namespace

BENCHMARK_MAIN();
