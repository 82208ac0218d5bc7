/*
 * Gives the harnesses a temporary folder per run and helpers to fill it. TempRoot makes the folder
 * on first use and FreshFolder builds on it. Setup failures print a message and abort instead of
 * letting a run continue without its files.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace Fuzz {

namespace {

std::filesystem::path MakeRoot() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "orchard-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards `pattern` holds the real path.
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a temporary folder");
        std::abort();
    }
    return pattern;
}

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(TempRoot(), ec);
}

}  // namespace

void QuietLogs() {
    Debug::SetConsoleEcho(false);
}

const std::filesystem::path& TempRoot() {
    static const std::filesystem::path root = [] {
        std::filesystem::path made = MakeRoot();
        std::atexit(RemoveRoot);
        return made;
    }();
    return root;
}

std::filesystem::path FreshFolder(std::string_view name) {
    std::filesystem::path folder = TempRoot() / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "fuzz: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        std::abort();
    }
    return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error code is not read here: if the folder is missing, the stream fails to open and the
    // check below aborts.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

}  // namespace Fuzz
