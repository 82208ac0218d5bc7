// What the player's data folder could not take during this run: each piece of data (a save key, the
// preference file) whose last write failed. A writer reports every failure and every success here; the
// first failure of a piece is the one it logs, so a full disk gives one line per piece instead of one per
// write, and the program's exit code says at the end whether anything stayed unsaved.
// Cleared whenever the data folder is set (a new run, a test's fresh folder). Safe to call from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class WriteFailures {
public:
    /// Records that the latest write of `what` failed; true only for its first failure since the folder
    /// was set (the caller logs that one).
    static bool Failed(std::string_view what);
    /// Records that the latest write of `what` reached the disk: it no longer counts as unsaved.
    static void Written(std::string_view what);
    /// Whether the latest write of `what` failed.
    static bool IsUnsaved(std::string_view what);
    /// The pieces whose latest write failed, in the order they first failed.
    static std::vector<std::string> Unsaved();
    /// Forgets every failure.
    static void Reset();
};
