// The cost of the game data's save files against plain file access:
//   - loading all 91 existing keys (read, unscramble, parse, per key) vs reading the same 91 files raw;
//   - saving one key (JSON, scramble, durable atomic replace) vs the same write, fsync, rename and folder
//     fsync done by hand.
//   - a first launch of the game (headless, on an empty data folder) and the flushes (fsync) it costs,
//     reported as counters: "syncs_start" up to the first frame, "syncs_run" for a whole one-second run
//     (the first game started, the board saved on the way out).
// The files live in a temporary folder (ORCHARD_BENCH_DIR chooses its parent, e.g. a disk instead of a
// memory file system); the ratios are what matter, since fsync costs depend on the file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "framework/data/DataField.h"
#include "framework/data/GameDataControl.h"
#include "framework/data/eData.h"
#include "framework/save/SaveGameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/FileIO.h"

namespace {

namespace fs = std::filesystem;
using namespace LoomkitSample::GameDataScripts::Scripts;
using Loomkit::GameDataScripts::SaveGameData;

/// A fresh data folder holding every key's file, with a fixed device identifier.
class SaveFolder {
public:
    SaveFolder() {
        Debug::SetConsoleEcho(false);
        const char* parent = std::getenv("ORCHARD_BENCH_DIR");
        std::string pattern =
            ((parent ? fs::path(parent) : fs::temp_directory_path()) / "orchard-bench-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
        DataFolder::SetRoot(_path);
        DeviceId::Override(std::string("5b0c3e9d1a7f4c28b6e0d2a4f8c1e3b7"));
        DataField defaults;
        defaults.ListIdSkinSpin = {1, 2, 3};
        defaults.DictStoryLevelUnlocked.Add(1, 4);
        GameDataControl::SaveAllData(defaults);
        for (eData key : kGameDataKeys)
            _files.push_back(_path / SaveGameData::FileNameOf(key));
    }
    ~SaveFolder() {
        DeviceId::Override(std::nullopt);
        DataFolder::SetRoot({});
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }
    const std::vector<fs::path>& Files() const { return _files; }

private:
    fs::path _path;
    std::vector<fs::path> _files;
};

/// Reads a whole file with open/read/close; the bytes are appended to `out`.
void ReadFileRaw(const fs::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(fd);
}

// The load pass over all 91 existing keys.
void BM_LoadAllKeys(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state) {
        DataField data;
        GameDataControl::LoadAllData(data);
        benchmark::DoNotOptimize(data.Coin);
    }
    state.SetItemsProcessed(state.iterations() * kGameDataKeyCount);
}
BENCHMARK(BM_LoadAllKeys);

// The baseline: the same 91 files read raw.
void BM_ReadAllKeysRaw(benchmark::State& state) {
    SaveFolder folder;
    std::string bytes;
    for (auto _ : state) {
        for (const fs::path& file : folder.Files()) {
            bytes.clear();
            ReadFileRaw(file, bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kGameDataKeyCount);
}
BENCHMARK(BM_ReadAllKeysRaw);

// Saving one key, as a property setter does.
void BM_SaveOneKey(benchmark::State& state) {
    SaveFolder folder;
    int32_t coin = 0;
    for (auto _ : state)
        SaveGameData::SaveData(eData::Coin, ++coin);
}
BENCHMARK(BM_SaveOneKey);

// The baseline: the same bytes written durably by hand (temporary file, fsync, rename, folder fsync).
void BM_SaveOneKeyByHand(benchmark::State& state) {
    SaveFolder folder;
    const fs::path target = folder.Path() / SaveGameData::FileNameOf(eData::Coin);
    const fs::path temp = folder.Path() / ".orchard-tmp-bench";
    const std::string bytes = "{\"value\":123456}";  // the size of a scrambled coin file
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::fsync(fd);
        ::close(fd);
        if (::rename(temp.c_str(), target.c_str()) != 0) std::abort();
        int dir = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
}
BENCHMARK(BM_SaveOneKeyByHand);

/// A fresh, empty folder for one launch, removed afterwards.
class EmptyFolder {
public:
    EmptyFolder() {
        const char* parent = std::getenv("ORCHARD_BENCH_DIR");
        std::string pattern =
            ((parent ? fs::path(parent) : fs::temp_directory_path()) / "orchard-launch-XXXXXX");
        if (!::mkdtemp(pattern.data())) std::abort();
        _path = pattern;
    }
    ~EmptyFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// A first launch: every key's default written, the launch counted, the first game started, the board
// saved on the way out. The flushes are what a busy disk makes the player wait for.
void BM_FirstLaunch(benchmark::State& state) {
    Debug::SetConsoleEcho(false);
    DeviceId::Override(std::nullopt);
    std::uint64_t startSyncs = 0, runSyncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder folder;
        DeviceId::Reload();
        Options options;
        options.headless = true;
        options.frames = 360;  // the splash's 300 frames, then a second of the first game
        options.dataDir = folder.Path().string();
        options.dataDirGiven = true;
        std::uint64_t atFirstFrame = 0;
        RunHooks hooks;
        hooks.beforeFrame = [&](int frame) {
            if (frame == 1) atFirstFrame = FileIO::SyncCount();
        };
        state.ResumeTiming();
        const std::uint64_t before = FileIO::SyncCount();
        if (RunGame(options, hooks) != kExitOk) std::abort();
        runSyncs = FileIO::SyncCount() - before;
        startSyncs = atFirstFrame - before;
    }
    state.counters["syncs_start"] = benchmark::Counter(double(startSyncs));
    state.counters["syncs_run"] = benchmark::Counter(double(runSyncs));
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
