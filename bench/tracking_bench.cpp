// The duplicate-impression filter's cost per impression: a full cache (100 keys) taking a new key each
// time, so every call stores, prunes and drops the oldest; and a repeat refused within the cooldown.
// Every advertisement impression and revenue record pays this once per tracker.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sdk/tracking/CRVImpressionFilter.h"

namespace {

using Corvane::CRVImpressionFilter;

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(
            CRVImpressionFilter::Key("TrackAdImpression", "applovin", "unit-" + std::to_string(i)));
    return keys;
}

void BM_NewKeyIntoAFullCache(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(1000);
    CRVImpressionFilter filter;
    double now = 0;
    size_t next = 0;
    for (auto _ : state) {
        now += 1e-6;  // all within one cooldown: the bound, not the age, prunes
        benchmark::DoNotOptimize(filter.IsDuplicateImpression(keys[next], now));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_NewKeyIntoAFullCache);

void BM_RepeatWithinTheCooldown(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(100);
    CRVImpressionFilter filter;
    for (const std::string& key : keys)
        filter.IsDuplicateImpression(key, 0.0);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filter.IsDuplicateImpression(keys[next], 0.5));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_RepeatWithinTheCooldown);

}  // namespace

BENCHMARK_MAIN();
