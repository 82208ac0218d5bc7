// Plain file operations of the storage layer: durable atomic replace, whole-file reads, folder listings.
// Every call reports its outcome in a result value (with the system's message on failure) instead of
// logging, so each caller can write one line in its own format. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Outcome of a file operation: `ok`, or the failure's message and its errno value.
struct FileResult {
    bool ok = true;
    std::string error;  ///< "<what failed> '<path>': <system message>" when not ok
    int code = 0;       ///< the errno value of the failure (0 when ok, or when no system call failed)

    /// True when the operation succeeded.
    explicit operator bool() const { return ok; }
    /// A success.
    static FileResult Success() { return {}; }
    /// A failure with its message and errno value.
    static FileResult Failure(std::string message, int code) { return {false, std::move(message), code}; }
};

/// A whole file's bytes (which need not be text), or the failure.
struct ReadResult : FileResult {
    std::string bytes;
};

/// The names of a folder's files, or the failure.
struct ListResult : FileResult {
    std::vector<std::string> names;
};

namespace FileIO {

/// How far a replace goes to reach the disk.
enum class Durability {
    /// Flushed before and after the rename: once the call returns, a crash or power cut keeps it.
    Durable,
    /// Atomic (a reader sees the old or the new content, never a mix) but not flushed: a crash soon after
    /// may lose it, or leave the file empty. For values that are written again when found missing or
    /// unreadable, such as a key's default.
    Relaxed,
};

/// The steps of a write that a test seam can make fail.
enum class WriteStep {
    Create,  ///< creating the temporary (or probe) file next to the target
    Write,   ///< writing its bytes
    Flush,   ///< flushing the file to disk
    Rename,  ///< renaming it over the target
};

/// Test seams of the writer, installed for the whole process (empty members do nothing).
struct WriteSeams {
    /// Asked before each step of a write to `target` of `size` bytes: a non-zero errno makes that step fail
    /// as the system would with it (ENOSPC for a full disk, EROFS for a read-only one).
    std::function<int(WriteStep step, const std::filesystem::path& target, std::size_t size)> fault;
    /// Told after each replace, creation, rename or deletion has reached `target`: what a kill at this
    /// point leaves on disk is what the folder holds now.
    std::function<void(const std::filesystem::path& target)> done;
};

/// Installs the seams (an empty WriteSeams removes them). Tests only.
void SetSeams(WriteSeams seams);

/// How many times this process asked the system to flush a file or a folder to disk (fsync), counted by
/// every write of this layer; read it before and after an operation to see what the operation cost.
std::uint64_t SyncCount();

/// Every temporary file of an atomic replace starts with this; no save or settings file name does.
inline constexpr std::string_view TempPrefix = ".orchard-tmp-";

/// Whether a file name is one of the temporary files of an atomic replace.
bool IsTempName(std::string_view name);

/// Replaces (or creates) `target` with `bytes` durably: a temporary file in the same folder is written,
/// flushed to disk, renamed over the target, and the folder is flushed. A failure before the rename leaves
/// the old content and no temporary file behind; a failure to flush the folder after it is still reported.
/// New files are readable and writable by their owner only. `Relaxed` skips both flushes.
FileResult ReplaceAtomic(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::Durable);

/// Creates `target` with `bytes` durably only if it does not exist yet (code EEXIST when it does), so two
/// writers racing to create a file never replace each other's content.
FileResult CreateExclusive(const std::filesystem::path& target, std::string_view bytes);

/// Reads the whole regular file at `file`; a missing file fails with code ENOENT.
ReadResult ReadAll(const std::filesystem::path& file);

/// Whether `file` is an existing regular file (following links).
bool IsFile(const std::filesystem::path& file);

/// The names of the regular files directly in `folder`, sorted, without temporary files of atomic replaces.
/// A missing folder lists as empty.
ListResult ListFiles(const std::filesystem::path& folder);

/// Deletes the file at `file`; a file that is already gone counts as deleted.
FileResult Remove(const std::filesystem::path& file);

/// Renames `from` to `to` (replacing `to`), then flushes the folder of `to`.
FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to);

/// Checks that new files can be made in `folder`: creates a temporary file there, writes a few kilobytes
/// into it (a full disk refuses them) and removes it again. Nothing is flushed and nothing stays behind.
FileResult ProbeWritable(const std::filesystem::path& folder);

/// Creates `folder` and its missing parents; an existing folder is fine, an existing non-folder fails.
FileResult EnsureFolder(const std::filesystem::path& folder);

/// Deletes the temporary files that an interrupted atomic replace left in `folder`; `removed` counts them.
FileResult RemoveLeftoverTemps(const std::filesystem::path& folder, int& removed);

}  // namespace FileIO
