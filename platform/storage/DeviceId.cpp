/*
 * Hands out one identifier per data folder from process-wide state behind a mutex. Get answers
 * from the override if one is set, else from the cache, and goes to the file only when nothing is
 * cached for the current folder. Loading validates what it reads and makes random digits only if
 * the file is missing. A failure gives the empty identifier, which is cached like a good one until
 * Reload or a folder change.
 */
#include "platform/storage/DeviceId.h"

#include <sys/random.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

// The mutex guards every other field. `override` wins over the cache but leaves it untouched.
struct IdState {
    std::mutex mutex;
    std::optional<std::string> override;
    bool cached = false;
    std::filesystem::path cachedFolder;
    std::string cachedId;
};

IdState& State() {
    static IdState state;
    return state;
}

/// 16 random bytes from the kernel as 32 hex digits; empty when the kernel gives none.
std::string NewIdentifier() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        // The call may give fewer bytes than asked, so `got` moves the start forward until all 16
        // are filled.
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        got += static_cast<size_t>(n);
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: 0xa7 becomes 'a', then '7'.
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 0x0f]);
    }
    return id;
}

std::string TrimLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string Unusable(const std::string& why) {
    Debug::LogError("DeviceId: " + why +
                    "; using the empty device identifier (the file is kept, since every save file name "
                    "depends on it)");
    return {};
}

/// Reads the folder's identifier, creating it when the file does not exist.
std::string LoadOrCreate() {
    // Only losing a creation race leads to the second pass, which reads the winner's file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ReadResult read = DataFolder::Read(DeviceId::FileName);
        if (read) {
            std::string id = TrimLineEnd(read.bytes);
            if (!DeviceId::IsValid(id))
                return Unusable("the file '" + DataFolder::PathOf(DeviceId::FileName).string() +
                                "' holds no valid identifier");
            return id;
        }
        // Only a missing file may lead to a new identifier; any other failure could hide an
        // existing one.
        if (read.code != ENOENT) return Unusable("could not read the identifier: " + read.error);

        std::string id = NewIdentifier();
        if (id.empty()) return Unusable("the system gave no random bytes for a new identifier");
        FileResult created = DataFolder::WriteNew(DeviceId::FileName, id + "\n");
        if (created) return id;
        // Another process created it first: read theirs.
        if (created.code == EEXIST) continue;
        return Unusable("could not store a new identifier: " + created.error);
    }
    return Unusable("the identifier file appeared but could not be read back");
}

}  // namespace

std::string DeviceId::Get() {
    IdState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
    std::filesystem::path folder = DataFolder::Path();
    if (!s.cached || s.cachedFolder != folder) {
        // The mutex stays held during the file work, so concurrent first calls get the same
        // identifier. Nothing called from here may call back into this class, as the mutex is not
        // recursive.
        s.cachedId = LoadOrCreate();
        s.cachedFolder = folder;
        s.cached = true;
    }
    return s.cachedId;
}

void DeviceId::Override(std::optional<std::string> id) {
    IdState& s = State();
    std::lock_guard lock(s.mutex);
    s.override = std::move(id);
}

void DeviceId::Reload() {
    IdState& s = State();
    std::lock_guard lock(s.mutex);
    s.cached = false;
    s.cachedId.clear();
}

bool DeviceId::IsValid(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}
