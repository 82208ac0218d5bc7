/*
 * Performs the storage layer's file work with POSIX calls and turns each failure into a result
 * carrying a message and an errno value. New content goes to a temporary file beside the target
 * first, is flushed if asked, and only then takes the target's name by rename or hard link, so a
 * reader never meets a half-written target. Flushing the folder afterwards makes the new name
 * itself durable. Writers consult process-wide test seams, which can inject an errno before a step
 * or be told of a finished change.
 */
#include "platform/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// `err` is taken by value, so errno is captured at the call, before building the message can
// change it.
FileResult Fail(std::string_view what, const fs::path& path, int err) {
    return FileResult::Failure(
        std::string(what) + " '" + path.string() + "': " + std::generic_category().message(err), err);
}

// A bare name such as "a.txt" has an empty parent, which open() would reject; "." stands for the
// current folder.
fs::path FolderOf(const fs::path& target) {
    fs::path parent = target.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

std::atomic<std::uint64_t> syncCount{0};

// `installed` mirrors whether `seams` is set, so ordinary writes can skip the mutex.
struct SeamState {
    std::mutex mutex;
    std::shared_ptr<const FileIO::WriteSeams> seams;  // null: none installed
    std::atomic<bool> installed{false};
};

SeamState& Seams() {
    static SeamState state;
    return state;
}

// Returns a shared copy and releases the lock, so the seams stay alive while they run even if
// SetSeams replaces them meanwhile, and a seam may itself call SetSeams without deadlock.
std::shared_ptr<const FileIO::WriteSeams> CurrentSeams() {
    SeamState& s = Seams();
    if (!s.installed.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard lock(s.mutex);
    return s.seams;
}

/// The errno a test seam makes this step fail with, or 0.
int InjectedFault(FileIO::WriteStep step, const fs::path& target, size_t size) {
    auto seams = CurrentSeams();
    return seams && seams->fault ? seams->fault(step, target, size) : 0;
}

/// Tells a test seam that a change of `target` has reached the disk.
void Done(const fs::path& target) {
    if (auto seams = CurrentSeams(); seams && seams->done) seams->done(target);
}

int Fsync(int fd) {
    // Counted before the call, so a failed flush counts too. Relaxed order is enough because no
    // other data depends on the counter.
    syncCount.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd);
}

/// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    /// Closes now and reports the close's own failure (some file systems report write errors there).
    int Close() {
        int rc = ::close(_fd);
        // Reset even when the close failed: the destructor must not close the number again, as
        // another thread may have been given it since.
        _fd = -1;
        return rc;
    }

private:
    int _fd;
};

// `path` is the file really written and appears in messages; `target` is the final name, which the
// seams see. Empty `bytes` skip the loop but still pass the fault check.
FileResult WriteAllTo(int fd, std::string_view bytes, const fs::path& path, const fs::path& target) {
    if (int err = InjectedFault(FileIO::WriteStep::Write, target, bytes.size()))
        return Fail("Could not write", path, err);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // A write may be partial: if 4096 of 10000 bytes go out, the next turn starts at offset
        // 4096 with 5904 left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("Could not write", path, errno);
        }
        // Treated as an I/O error, since retrying without progress could loop forever.
        if (n == 0) return Fail("Could not write", path, EIO);
        p += n;
        left -= static_cast<size_t>(n);
    }
    return FileResult::Success();
}

FileResult SyncFolder(const fs::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return Fail("Could not open folder", folder, errno);
    // Some file systems cannot flush a folder (EINVAL); the rename itself has still happened.
    if (Fsync(dir.Get()) != 0 && errno != EINVAL) return Fail("Could not flush folder", folder, errno);
    return FileResult::Success();
}

/// Writes `bytes` into a new temporary file next to `target`, flushed when `flush`; `tempPath` receives
/// its path.
FileResult WriteTemp(const fs::path& target, std::string_view bytes, fs::path& tempPath, bool flush = true) {
    if (int err = InjectedFault(FileIO::WriteStep::Create, target, bytes.size()))
        return Fail("Could not create a temporary file for", target, err);
    // The temporary file must share the target's folder because rename and link cannot cross file
    // systems. mkostemp overwrites the X's in this string, so it then holds the real name.
    std::string pattern = (FolderOf(target) / (std::string(FileIO::TempPrefix) + "XXXXXX")).string();
    Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0) return Fail("Could not create a temporary file for", target, errno);
    // Set only once the file exists; after a failed creation the caller's path stays as it was and
    // there is nothing to remove.
    tempPath = pattern;
    FileResult result = WriteAllTo(fd.Get(), bytes, tempPath, target);
    // The flush has to come before the caller's rename; otherwise a crash could leave the new name
    // pointing at content that never reached the disk.
    if (result && flush) {
        if (int err = InjectedFault(FileIO::WriteStep::Flush, target, bytes.size()))
            result = Fail("Could not flush", tempPath, err);
        else if (Fsync(fd.Get()) != 0)
            result = Fail("Could not flush", tempPath, errno);
    }
    // The close is always attempted, but its error is reported only if no earlier step failed, so
    // the first cause survives.
    if (fd.Close() != 0 && result) result = Fail("Could not close", tempPath, errno);
    if (!result) ::unlink(tempPath.c_str());
    return result;
}

}  // namespace

namespace FileIO {

bool IsTempName(std::string_view name) {
    return name.starts_with(TempPrefix);
}

void SetSeams(WriteSeams seams) {
    SeamState& s = Seams();
    std::lock_guard lock(s.mutex);
    // Worked out before the move below, which may leave both members empty.
    const bool any = seams.fault || seams.done;
    s.seams = any ? std::make_shared<const WriteSeams>(std::move(seams)) : nullptr;
    s.installed.store(any, std::memory_order_release);
}

std::uint64_t SyncCount() {
    return syncCount.load(std::memory_order_relaxed);
}

FileResult ReplaceAtomic(const fs::path& target, std::string_view bytes, Durability durability) {
    const bool durable = durability == Durability::Durable;
    fs::path temp;
    FileResult result = WriteTemp(target, bytes, temp, durable);
    if (!result) return result;
    int err = InjectedFault(WriteStep::Rename, target, bytes.size());
    // An injected error skips the real rename, so both kinds of failure share the cleanup below.
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Fail("Could not replace", target, err);
    }
    // By now the target already has the new content, so a failure from here on does not mean the
    // old content is still there.
    result = durable ? SyncFolder(FolderOf(target)) : FileResult::Success();
    Done(target);
    return result;
}

FileResult ProbeWritable(const fs::path& folder) {
    // A few blocks' worth: a disk without room for them cannot hold a game's saves either.
    static const std::string probe(8192, '\0');
    // This name is only passed to the seams; the file really created gets a random suffix.
    const fs::path target = folder / (std::string(TempPrefix) + "probe");
    if (int err = InjectedFault(WriteStep::Create, target, probe.size()))
        return Fail("Could not create a file in", folder, err);
    std::string pattern = (folder / (std::string(TempPrefix) + "XXXXXX")).string();
    Fd fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0) return Fail("Could not create a file in", folder, errno);
    const fs::path made = pattern;
    FileResult result = WriteAllTo(fd.Get(), probe, made, target);
    if (fd.Close() != 0 && result) result = Fail("Could not close", made, errno);
    // Deletion is tried even after a failed write or close, and its own error counts only if
    // nothing failed before.
    if (::unlink(made.c_str()) != 0 && result) result = Fail("Could not delete", made, errno);
    return result;
}

FileResult CreateExclusive(const fs::path& target, std::string_view bytes) {
    fs::path temp;
    FileResult result = WriteTemp(target, bytes, temp);
    if (!result) return result;
    // A hard link appears atomically and never replaces an existing name.
    int rc = ::link(temp.c_str(), target.c_str());
    // Saved at once, because later calls may change errno. It means something only when `rc` is
    // not 0.
    int err = errno;
    if (rc != 0 && (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP)) {
        // File systems without hard links: check, then rename (a small window, but no torn content).
        struct stat st {};
        // lstat does not follow links, so a dangling symbolic link also counts as an existing
        // name, just as it does for link(). `rc` keeps its failure value, so the function ends
        // with EEXIST.
        if (::lstat(target.c_str(), &st) == 0) {
            err = EEXIST;
        } else {
            rc = ::rename(temp.c_str(), target.c_str());
            err = errno;
        }
    }
    ::unlink(temp.c_str());
    // The unlink above removes just the temporary name: after a link the data lives on under
    // `target`, and after a rename nothing is left to unlink, so its result is ignored.
    if (rc != 0) return Fail("Could not create", target, err);
    result = SyncFolder(FolderOf(target));
    Done(target);
    return result;
}

ReadResult ReadAll(const fs::path& file) {
    ReadResult out;
    // Non-blocking open, so a stray pipe under a data file's name cannot hang the reader.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // Assigns only the outcome part of the result; `bytes` stays empty.
        static_cast<FileResult&>(out) = Fail("Could not open", file, errno);
        return out;
    }
    struct stat st {};
    // Inspects the open descriptor rather than the path, so the file checked is the very one read
    // below, even if the name is replaced in between.
    if (::fstat(fd.Get(), &st) != 0) {
        static_cast<FileResult&>(out) = Fail("Could not inspect", file, errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        static_cast<FileResult&>(out) = Fail("Could not read", file, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return out;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            static_cast<FileResult&>(out) = Fail("Could not read", file, errno);
            // A failed read never hands out the part already collected.
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        out.bytes.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

bool IsFile(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ListResult ListFiles(const fs::path& folder) {
    ListResult out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return out;
        static_cast<FileResult&>(out) = Fail("Could not list", folder, ec.value());
        return out;
    }
    // On an error increment() sets `ec` and turns the iterator into the end, so the loop stops and
    // the check after it tells a failure from a complete listing.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        // A separate error code: an entry that cannot be inspected is skipped without failing the
        // whole listing.
        if (!it->is_regular_file(kind)) continue;
        std::string name = it->path().filename().string();
        if (!IsTempName(name)) out.names.push_back(std::move(name));
    }
    if (ec) {
        static_cast<FileResult&>(out) = Fail("Could not list", folder, ec.value());
        out.names.clear();
        return out;
    }
    std::sort(out.names.begin(), out.names.end());
    return out;
}

FileResult Remove(const fs::path& file) {
    if (::unlink(file.c_str()) != 0) {
        // Succeeds without telling the seam, as nothing changed.
        if (errno == ENOENT) return FileResult::Success();
        return Fail("Could not delete", file, errno);
    }
    Done(file);
    return FileResult::Success();
}

FileResult Rename(const fs::path& from, const fs::path& to) {
    // The size is 0 because a rename writes no content.
    if (int err = InjectedFault(WriteStep::Rename, to, 0)) return Fail("Could not rename", from, err);
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail("Could not rename", from, errno);
    FileResult result = SyncFolder(FolderOf(to));
    Done(to);
    return result;
}

FileResult EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail("Could not create folder", folder, ec.value());
    // Settles whether the path really is a folder; an error during this check also ends as
    // ENOTDIR.
    if (!fs::is_directory(folder, ec)) return Fail("Could not create folder", folder, ENOTDIR);
    return FileResult::Success();
}

// Goes by name alone and cannot tell a leftover from a write in progress, so it must not run while
// something is writing to `folder`.
FileResult RemoveLeftoverTemps(const fs::path& folder, int& removed) {
    removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return FileResult::Success();
        return Fail("Could not list", folder, ec.value());
    }
    // Paths are collected first and deleted afterwards, since it is unspecified whether a running
    // directory iterator notices deletions.
    std::vector<fs::path> temps;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code kind;
        if (IsTempName(it->path().filename().string()) && it->is_regular_file(kind))
            temps.push_back(it->path());
    }
    if (ec) return Fail("Could not list", folder, ec.value());
    FileResult result = FileResult::Success();
    for (const fs::path& temp : temps) {
        // One failure does not stop the rest; the first one is returned, while `removed` still
        // counts the successes, including files already gone.
        FileResult one = Remove(temp);
        if (one)
            ++removed;
        else if (result)
            result = one;
    }
    return result;
}

}  // namespace FileIO
