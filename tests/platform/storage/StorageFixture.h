// Test helpers of the storage layer: a temporary folder made with mkdtemp, a scoped environment variable,
// raw file access, and a fixture that points the data folder at a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/WriteFailures.h"

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "orchard-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

/// Sets (or with nullopt unsets) an environment variable for the scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name.c_str(), _old->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

inline void WriteRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Every entry name directly in `folder`, sorted (temporary files included, unlike FileIO::ListFiles).
inline std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Installs the writer's test seams for the scope, then removes them.
class ScopedSeams {
public:
    explicit ScopedSeams(FileIO::WriteSeams seams) { FileIO::SetSeams(std::move(seams)); }
    ~ScopedSeams() { FileIO::SetSeams({}); }
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;
};

/// A seam that fails every step `step` of writes whose target's file name contains `part` (all writes
/// when empty) with `err`, as a full (ENOSPC) or read-only (EROFS) disk would.
inline FileIO::WriteSeams FailingWrites(int err, FileIO::WriteStep step = FileIO::WriteStep::Write,
                                        std::string part = {}) {
    FileIO::WriteSeams seams;
    seams.fault = [=](FileIO::WriteStep s, const fs::path& target, std::size_t) {
        if (s != step) return 0;
        if (!part.empty() && target.filename().string().find(part) == std::string::npos) return 0;
        return err;
    };
    return seams;
}

/// The data folder points at a fresh temporary "data" folder; preferences and the device id start cold.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_temp.Path().empty()) << "mkdtemp failed";
        DataFolder::SetRoot(Data());
        DeviceId::Override(std::nullopt);
        DeviceId::Reload();
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        FileIO::SetSeams({});
        PlayerPrefs::Reload();
        DeviceId::Override(std::nullopt);
        DeviceId::Reload();
        DataFolder::SetRoot({});
    }
    fs::path Temp() const { return _temp.Path(); }
    fs::path Data() const { return _temp.Path() / "data"; }

    TempFolder _temp;
    LogCapture log;
};
