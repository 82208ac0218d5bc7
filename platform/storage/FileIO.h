// Plain file operations of the storage layer: durable atomic replace, whole-file reads, folder listings.
// Every call reports its outcome in a result value (with the system's message on failure) instead of
// logging, so each caller can write one line in its own format. Nothing here throws.
#pragma once

#include <filesystem>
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

/// Every temporary file of an atomic replace starts with this; no save or settings file name does.
inline constexpr std::string_view TempPrefix = ".orchard-tmp-";

/// Whether a file name is one of the temporary files of an atomic replace.
bool IsTempName(std::string_view name);

/// Replaces (or creates) `target` with `bytes` durably: a temporary file in the same folder is written,
/// flushed to disk, renamed over the target, and the folder is flushed. A failure before the rename leaves
/// the old content and no temporary file behind; a failure to flush the folder after it is still reported.
/// New files are readable and writable by their owner only.
FileResult ReplaceAtomic(const std::filesystem::path& target, std::string_view bytes);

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

/// Creates `folder` and its missing parents; an existing folder is fine, an existing non-folder fails.
FileResult EnsureFolder(const std::filesystem::path& folder);

/// Deletes the temporary files that an interrupted atomic replace left in `folder`; `removed` counts them.
FileResult RemoveLeftoverTemps(const std::filesystem::path& folder, int& removed);

}  // namespace FileIO
