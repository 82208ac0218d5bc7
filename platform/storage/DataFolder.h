// The player's data folder: where saves, preferences and the device identifier live.
// `$XDG_DATA_HOME/orchard/` (or `$HOME/.local/share/orchard/`) unless a root is set (the `--data-dir`
// option, or a test's temporary folder). File names given to it are single names inside the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/FileIO.h"

class DataFolder {
public:
    /// Uses `root` as the data folder from now on; an empty path goes back to the default folder. The
    /// write failures recorded so far are forgotten (they belonged to the folder used until now).
    static void SetRoot(const std::filesystem::path& root);
    /// The data folder in use (the set root, else the default). Does not create it.
    static std::filesystem::path Path();
    /// The default data folder from the environment, ignoring any set root.
    static std::filesystem::path DefaultPath();

    /// Start-up step, before anything else writes there: creates the folder (with parents) when it is
    /// missing, checks that files can be made in it (not a plain file, a broken or looping link, read-only
    /// or full), and deletes temporary files that an interrupted atomic write left behind. A folder that
    /// cannot be used logs one error line naming it and the reason, writes nothing, and fails.
    static FileResult Start();

    /// Whether `fileName` is a plain name inside the folder (not empty, no '/', not "." or "..", not a
    /// temporary file's name).
    static bool IsValidFileName(std::string_view fileName);
    /// The full path of `fileName` in the data folder; an invalid name logs an error and gives an empty path.
    static std::filesystem::path PathOf(std::string_view fileName);

    /// Replaces (or creates) the file atomically (durably unless `Relaxed`), creating the folder on first
    /// use.
    static FileResult Write(std::string_view fileName, std::string_view bytes,
                            FileIO::Durability durability = FileIO::Durability::Durable);
    /// Creates the file durably only when it does not exist yet (code EEXIST when it does).
    static FileResult WriteNew(std::string_view fileName, std::string_view bytes);
    /// Reads the whole file; a missing file fails with code ENOENT.
    static ReadResult Read(std::string_view fileName);
    /// Deletes the file; a missing file counts as deleted.
    static FileResult Delete(std::string_view fileName);
    /// Renames a file of the folder to another name of the folder, replacing that one.
    static FileResult Rename(std::string_view fromName, std::string_view toName);
    /// Whether the file exists as a regular file.
    static bool Exists(std::string_view fileName);
    /// The names of the folder's files, sorted; a missing folder lists as empty.
    static ListResult List();
};
