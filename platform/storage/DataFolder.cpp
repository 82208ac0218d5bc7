#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;

struct FolderState {
    std::mutex mutex;
    fs::path root;     // set root; empty: the default folder
    fs::path ensured;  // the folder last created or found present by a write
};

FolderState& State() {
    static FolderState state;
    return state;
}

/// An environment variable that holds an absolute path, else empty (relative values are ignored).
fs::path AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

fs::path HomeFolder() {
    fs::path home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return {};
}

/// Creates the data folder the first time a write needs it (and again after the root changes).
FileResult EnsureForWrite(const fs::path& folder) {
    FolderState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.ensured == folder) return FileResult::Success();
    }
    FileResult result = FileIO::EnsureFolder(folder);
    if (result) {
        std::lock_guard lock(s.mutex);
        s.ensured = folder;
    }
    return result;
}

FileResult Refused(std::string_view fileName) {
    Debug::LogError("DataFolder: refused the file name '" + std::string(fileName) +
                    "': a data file name is a single plain name inside the data folder");
    return FileResult::Failure("Refused the file name '" + std::string(fileName) + "'", EINVAL);
}

}  // namespace

void DataFolder::SetRoot(const fs::path& root) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

fs::path DataFolder::Path() {
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.root.empty()) return s.root;
    }
    return DefaultPath();
}

fs::path DataFolder::DefaultPath() {
    fs::path xdg = AbsoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg / "orchard";
    fs::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "orchard";
    return fs::path("orchard-data");
}

FileResult DataFolder::Start() {
    fs::path folder = Path();
    FileResult result = FileIO::EnsureFolder(folder);
    if (!result) {
        Debug::LogError("DataFolder: the data folder is not usable: " + result.error);
        return result;
    }
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        s.ensured = folder;
    }
    int removed = 0;
    result = FileIO::RemoveLeftoverTemps(folder, removed);
    if (removed > 0)
        Debug::LogWarning("DataFolder: removed " + std::to_string(removed) +
                          " unfinished temporary file(s) of an interrupted write in '" + folder.string() +
                          "'");
    if (!result) Debug::LogError("DataFolder: could not clean the data folder: " + result.error);
    return result;
}

bool DataFolder::IsValidFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    if (fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return !FileIO::IsTempName(fileName);
}

fs::path DataFolder::PathOf(std::string_view fileName) {
    if (!IsValidFileName(fileName)) {
        Refused(fileName);
        return {};
    }
    return Path() / fs::path(std::string(fileName));
}

FileResult DataFolder::Write(std::string_view fileName, std::string_view bytes) {
    if (!IsValidFileName(fileName)) return Refused(fileName);
    fs::path folder = Path();
    FileResult ready = EnsureForWrite(folder);
    if (!ready) return ready;
    return FileIO::ReplaceAtomic(folder / std::string(fileName), bytes);
}

FileResult DataFolder::WriteNew(std::string_view fileName, std::string_view bytes) {
    if (!IsValidFileName(fileName)) return Refused(fileName);
    fs::path folder = Path();
    FileResult ready = EnsureForWrite(folder);
    if (!ready) return ready;
    return FileIO::CreateExclusive(folder / std::string(fileName), bytes);
}

ReadResult DataFolder::Read(std::string_view fileName) {
    if (!IsValidFileName(fileName)) {
        ReadResult out;
        static_cast<FileResult&>(out) = Refused(fileName);
        return out;
    }
    return FileIO::ReadAll(Path() / std::string(fileName));
}

FileResult DataFolder::Delete(std::string_view fileName) {
    if (!IsValidFileName(fileName)) return Refused(fileName);
    return FileIO::Remove(Path() / std::string(fileName));
}

FileResult DataFolder::Rename(std::string_view fromName, std::string_view toName) {
    if (!IsValidFileName(fromName)) return Refused(fromName);
    if (!IsValidFileName(toName)) return Refused(toName);
    fs::path folder = Path();
    return FileIO::Rename(folder / std::string(fromName), folder / std::string(toName));
}

bool DataFolder::Exists(std::string_view fileName) {
    if (!IsValidFileName(fileName)) {
        Refused(fileName);
        return false;
    }
    return FileIO::IsFile(Path() / std::string(fileName));
}

ListResult DataFolder::List() {
    return FileIO::ListFiles(Path());
}
