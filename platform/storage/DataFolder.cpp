/*
 * Resolves one folder for the player's files and carries out operations on plain file names inside
 * it. The folder is the set root or else one derived from the environment, and it is looked up
 * again for every operation, so a new root applies from the next call. Names are checked before a
 * path is built from them. Writes make sure the folder exists first, while reads, deletes, renames
 * and listings do not create it. The root and the last folder known to exist are shared state
 * behind one mutex, which is not held during file work.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/WriteFailures.h"

namespace {

namespace fs = std::filesystem;

struct FolderState {
    std::mutex mutex;
    fs::path root;     // set root; empty: the default folder
    fs::path ensured;  // the folder last created or found present by a write
};

FolderState& State() {
    // A function-local static is built on first use, even when several threads arrive together, so
    // calls made during static initialisation work too.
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

// HOME wins when it holds an absolute path; otherwise the user's password entry is asked. Empty
// means neither gave an absolute path.
fs::path HomeFolder() {
    fs::path home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no fixed limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested. The
    // strings in `entry` live in `buffer`, and the returned path copies the text before the buffer
    // goes.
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
    // Runs outside the lock, so a slow disk does not hold up callers of Path. Two threads may both
    // get here for the same folder.
    FileResult result = FileIO::EnsureFolder(folder);
    if (result) {
        std::lock_guard lock(s.mutex);
        // Recorded on success only, so after a failure the next write tries again.
        s.ensured = folder;
    }
    return result;
}

FileResult Refused(std::string_view fileName) {
    Debug::LogError("DataFolder: refused the file name '" + std::string(fileName) +
                    "': a data file name is a single plain name inside the data folder");
    return FileResult::Failure("Refused the file name '" + std::string(fileName) + "'", EINVAL);
}

/// Why a folder that could not be made or written cannot hold the player's data, in a few words.
std::string Reason(const FileResult& failed) {
    switch (failed.code) {
        case ENOTDIR:
        case EEXIST:
            return "it is not a folder";
        case ELOOP:
            return "it is a link that loops";
        case EROFS:
            return "it is read-only";
        case EACCES:
        case EPERM:
            return "files cannot be made in it (permission denied)";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        default:
            return failed.error;
    }
}

/// The reason a folder path cannot be used as it stands, or empty when it is a folder or missing.
std::string CheckKind(const fs::path& folder) {
    // lstat looks at the link itself and stat follows it. A link whose target was deleted passes
    // the first and fails the second with ENOENT, which tells a dangling link from a missing
    // folder.
    struct stat link {};
    if (::lstat(folder.c_str(), &link) != 0) return {};  // missing: it is created
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno == ELOOP) return "it is a link that loops";
        if (S_ISLNK(link.st_mode) && errno == ENOENT) return "it is a link to nothing";
        return std::generic_category().message(errno);
    }
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    return {};
}

FileResult Unusable(const fs::path& folder, const std::string& reason, int code) {
    Debug::LogError("DataFolder: the data folder '" + folder.string() + "' cannot be used: " + reason);
    return FileResult::Failure("The data folder '" + folder.string() + "' cannot be used: " + reason,
                               code ? code : EINVAL);
}

}  // namespace

void DataFolder::SetRoot(const fs::path& root) {
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        s.root = root;
    }
    // Called after the block has released the folder mutex, so the two are not nested. `ensured`
    // needs no reset because it is compared with the folder in use.
    WriteFailures::Reset();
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
    // Last resort when no absolute base is found: a relative path, resolved against the working
    // directory.
    return fs::path("orchard-data");
}

// The order matters: the kind check names link problems precisely, creation comes next, and the
// probe needs an existing folder. Cleaning comes last and cannot make the start fail.
FileResult DataFolder::Start() {
    fs::path folder = Path();
    if (std::string why = CheckKind(folder); !why.empty()) return Unusable(folder, why, ENOTDIR);
    FileResult result = FileIO::EnsureFolder(folder);
    if (!result) {
        // A parent on the way that is a plain file, a link to nothing, read-only...
        std::string why = Reason(result);
        // CheckKind has already accepted the folder itself, so these codes are blamed on a parent.
        if (result.code == ENOTDIR || result.code == EEXIST) why = "a part of its path is not a folder";
        return Unusable(folder, why, result.code);
    }
    result = FileIO::ProbeWritable(folder);
    if (!result) return Unusable(folder, Reason(result), result.code);
    {
        FolderState& s = State();
        std::lock_guard lock(s.mutex);
        // Spares the first write from creating the folder again.
        s.ensured = folder;
    }
    int removed = 0;
    result = FileIO::RemoveLeftoverTemps(folder, removed);
    if (removed > 0)
        Debug::LogWarning("DataFolder: removed " + std::to_string(removed) +
                          " unfinished temporary file(s) of an interrupted write in '" + folder.string() +
                          "'");
    // Leftovers that cannot be removed are harmless: no save pattern matches their names.
    if (!result) Debug::LogWarning("DataFolder: could not clean the data folder: " + result.error);
    return FileResult::Success();
}

bool DataFolder::IsValidFileName(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    // The explicit length of 3 keeps the NUL in the set; built from the literal alone, the view
    // would end before it. A NUL inside a name would cut the path short at the system call.
    if (fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Start deletes leftover temporary files, so data stored under such a name could be lost.
    return !FileIO::IsTempName(fileName);
}

fs::path DataFolder::PathOf(std::string_view fileName) {
    if (!IsValidFileName(fileName)) {
        Refused(fileName);
        return {};
    }
    return Path() / fs::path(std::string(fileName));
}

FileResult DataFolder::Write(std::string_view fileName, std::string_view bytes,
                             FileIO::Durability durability) {
    if (!IsValidFileName(fileName)) return Refused(fileName);
    // The path is taken once, so the folder made ready is the one written to even if the root
    // changes in between.
    fs::path folder = Path();
    FileResult ready = EnsureForWrite(folder);
    if (!ready) return ready;
    return FileIO::ReplaceAtomic(folder / std::string(fileName), bytes, durability);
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
        // Assigns just the FileResult part of the ReadResult, leaving its other members as
        // constructed.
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
    // One lookup serves both names, so a root change midway cannot split the rename across two
    // folders.
    fs::path folder = Path();
    return FileIO::Rename(folder / std::string(fromName), folder / std::string(toName));
}

bool DataFolder::Exists(std::string_view fileName) {
    if (!IsValidFileName(fileName)) {
        // Called for its log line; the caller just sees false, as for a missing file.
        Refused(fileName);
        return false;
    }
    return FileIO::IsFile(Path() / std::string(fileName));
}

ListResult DataFolder::List() {
    return FileIO::ListFiles(Path());
}
