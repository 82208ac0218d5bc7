// Start-up. Launch: the game run as a program to its first frame (orchard --headless --frames 1), its CPU
// time (user + system, read from the finished child), on a fresh data folder (a first launch) and again on
// the folder that launch left (a second launch); the median and the best of a few runs each.
// ArtAtStartUp: in-process, how many of the game's pictures the first frame draws and what they cost,
// against drawing every picture at start-up (STARTUP_BENCH_TRACE=1 lists the pictures).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "game/art/GameArt.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "orchard-startup-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

/// Runs the game to its first frame on `dataDir`; the child's CPU time in milliseconds (-1 on failure).
double LaunchCpuMs(const fs::path& dataDir) {
    const std::string data = dataDir.string();
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Quiet: the child's log goes nowhere.
        FILE* devnull = std::fopen("/dev/null", "w");
        if (devnull) {
            dup2(fileno(devnull), STDOUT_FILENO);
            dup2(fileno(devnull), STDERR_FILENO);
        }
        execl(ORCHARD_BIN, ORCHARD_BIN, "--headless", "--frames", "1", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Launch(benchmark::State& state) {
    constexpr int kRuns = 7;
    std::vector<double> first, second;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const fs::path folder = MakeFolder();
            const fs::path data = folder / "data";
            first.push_back(LaunchCpuMs(data));
            second.push_back(LaunchCpuMs(data));
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }
    if (std::count(first.begin(), first.end(), -1.0) + std::count(second.begin(), second.end(), -1.0) > 0)
        state.SkipWithError("a launch failed");
    state.counters["first_launch_cpu_ms"] = Median(first);
    state.counters["first_launch_best_cpu_ms"] = *std::min_element(first.begin(), first.end());
    state.counters["second_launch_cpu_ms"] = Median(second);
    state.counters["second_launch_best_cpu_ms"] = *std::min_element(second.begin(), second.end());
}
BENCHMARK(Launch)->Unit(benchmark::kMillisecond)->Iterations(1);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void ArtAtStartUp(benchmark::State& state) {
    using namespace LoomkitSample::Art;
    Debug::SetConsoleEcho(false);
    int firstFrame = 0;
    double everyMs = 0, firstFrameMs = 0;
    for (auto _ : state) {
        // The game to its first frame, in this process.
        SpriteRegistry::Clear();
        const fs::path folder = MakeFolder();
        Options options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = (folder / "data").string();
        RunGame(options);
        std::vector<std::string> drawn;
        for (const std::string& name : GameArtNames())
            if (SpriteRegistry::IsDrawn(name)) drawn.push_back(name);
        firstFrame = int(drawn.size());
        if (std::getenv("STARTUP_BENCH_TRACE"))
            for (const std::string& name : drawn)
                std::fprintf(stderr, "drawn by the first frame: %s\n", name.c_str());
        std::error_code ignored;
        fs::remove_all(folder, ignored);

        // What those pictures cost, and what every picture costs.
        SpriteRegistry::Clear();
        RegisterGameArt();
        double start = ThreadCpuMs();
        for (const std::string& name : drawn)
            SpriteRegistry::Find(name);
        firstFrameMs = ThreadCpuMs() - start;
        SpriteRegistry::Clear();
        RegisterGameArt();
        start = ThreadCpuMs();
        DrawGameArt();
        everyMs = ThreadCpuMs() - start;
        SpriteRegistry::Clear();
        TextRasterizer::Get().Reset();
    }
    state.counters["pictures"] = double(GameArtNames().size());
    state.counters["pictures_first_frame"] = firstFrame;
    state.counters["first_frame_art_cpu_ms"] = firstFrameMs;
    state.counters["every_picture_cpu_ms"] = everyMs;
}
BENCHMARK(ArtAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
