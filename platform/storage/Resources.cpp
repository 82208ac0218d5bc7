/*
 * Turns resource names into paths under the assets folder and reads the files there as text or
 * JSON. LoadJson builds on LoadText, which builds on PathOf, so name and extension are checked
 * before the disk is touched. Each step logs its own failure and returns nothing, and the callers
 * pass that on without a second log line. The root is the only shared state and is guarded by a
 * mutex.
 */
#include "platform/storage/Resources.h"

#include <cstdlib>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/storage/FileIO.h"

namespace {

namespace fs = std::filesystem;

struct ResourcesState {
    std::mutex mutex;
    // Empty means no root was set, and Root then falls back to DefaultRoot.
    fs::path root;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

// One leading dot is optional, so ".json" and "json" both pass, while "." and ".tar.gz" do not.
bool IsValidExtension(std::string_view extension) {
    if (extension.starts_with('.')) extension.remove_prefix(1);
    if (extension.empty()) return false;
    // The explicit length 4 keeps the NUL in the set; without it the literal would end before that
    // character.
    return extension.find_first_of(std::string_view("/\\.\0", 4)) == std::string_view::npos;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    ResourcesState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

fs::path Resources::Root() {
    {
        ResourcesState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.root.empty()) return s.root;
    }
    return DefaultRoot();
}

fs::path Resources::DefaultRoot() {
    const char* env = std::getenv("ORCHARD_ASSETS");
    // A variable that is set but empty counts as unset.
    if (env && *env) return fs::path(env);
    return fs::path("assets");
}

bool Resources::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: for "SO/", start becomes 3,
    // equal to the size, and the name is refused. A leading slash gives an empty first part, so
    // "/x" is refused too.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::PathOf(std::string_view name, std::string_view extension) {
    if (!IsValidName(name)) {
        Debug::LogError("Resources: refused the name '" + std::string(name) +
                        "': a resource name is a relative path inside the assets folder");
        return std::nullopt;
    }
    if (!IsValidExtension(extension)) {
        Debug::LogError("Resources: refused the extension '" + std::string(extension) + "' for '" +
                        std::string(name) + "'");
        return std::nullopt;
    }
    // The extension is appended and never replaces part of the name, so "a.b" with "json" gives
    // "a.b.json".
    std::string file(name);
    if (!extension.starts_with('.')) file += '.';
    file += extension;
    return Root() / file;
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string_view extension) {
    std::optional<fs::path> path = PathOf(name, extension);
    if (!path) return std::nullopt;
    ReadResult read = FileIO::ReadAll(*path);
    if (!read) {
        Debug::LogError("Resources: could not load '" + std::string(name) + "': " + read.error);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return, so std::move spares a copy of the
    // whole text.
    return std::move(read.bytes);
}

std::optional<Json> Resources::LoadJson(std::string_view name) {
    std::optional<std::string> text = LoadText(name, ".json");
    if (!text) return std::nullopt;
    std::string error;
    std::optional<Json> table = ParseJsonObject(*text, error);
    if (!table) Debug::LogError("Resources: the table '" + std::string(name) + "' is damaged: " + error);
    return table;
}

void Resources::LogUnreadable(std::string_view name, const std::string& error) {
    Debug::LogError("Resources: the table '" + std::string(name) + "' does not fit its record: " + error);
}
