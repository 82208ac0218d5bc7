// What the game's sounds cost: registering them at start-up (each clip is made on its first play), making
// every clip at once (what start-up paid when it synthesized them all), and the first play of the clips
// that cost most (the music tracks) and of a typical effect and voice.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/audio/GameSounds.h"
#include "platform/audio/AudioClip.h"

namespace {

using Loomkit::Audio::Scripts::GameSoundNames;
using Loomkit::Audio::Scripts::RegisterGameSounds;

// Start-up's share: every clip registered, none made.
void BM_RegisterGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        AudioClipRegistry::Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RegisterGameSounds());
    }
    AudioClipRegistry::Clear();
}
BENCHMARK(BM_RegisterGameSounds)->Unit(benchmark::kMillisecond);

// Every clip made: what a start-up that synthesizes all the sounds pays.
void BM_SynthesizeEverySound(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AudioClipRegistry::Clear();
        state.ResumeTiming();
        RegisterGameSounds();
        samples = 0;
        for (const std::string& name : GameSoundNames())
            samples += AudioClipRegistry::Find(name)->data().size();
    }
    state.counters["samples"] = double(samples);
    AudioClipRegistry::Clear();
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond);

// The first play of one clip: its synthesis.
void BM_FirstPlay(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        state.PauseTiming();
        AudioClipRegistry::Clear();
        RegisterGameSounds();
        AudioClipPtr clip = AudioClipRegistry::Find(name);
        state.ResumeTiming();
        benchmark::DoNotOptimize(clip->data().data());
    }
    AudioClipRegistry::Clear();
}
BENCHMARK_CAPTURE(BM_FirstPlay, BG_Home, "Audio/Music/BG_Home")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlay, BG_Gameplay, "Audio/Music/BG_Gameplay")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlay, FruitDrop, "Audio/Sound/FruitDrop1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlay, Voice, "Audio/Voice/Theme1/Fruit05")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
