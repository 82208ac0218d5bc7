// The phone's installed-applications query, as the package manager answers it: whether an application with
// a package id has a launch intent. The desktop has no such applications, so the answers are what a test
// (or the run) sets: nothing is installed until marked, and the bridge can be made to fail as the native
// call may. Every query is recorded, so tests can assert on it. Main thread only.
//
//   InstalledApps::SetInstalled("com.other.game", true);
//   InstalledApps::Answer a = InstalledApps::GetLaunchIntentForPackage("com.other.game");   // a.found
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

class InstalledApps {
public:
    /// One answer of the bridge: whether a launch intent exists, or the bridge's failure message.
    struct Answer {
        bool found = false;
        std::optional<std::string> failure;
    };

    /// Asks for the launch intent of `packageId` (recorded).
    static Answer GetLaunchIntentForPackage(const std::string& packageId);
    /// Marks `packageId` as installed or not.
    static void SetInstalled(const std::string& packageId, bool installed);
    /// Makes every later query fail with `message` (none: the bridge works again).
    static void SetFailure(std::optional<std::string> message);
    /// Every package id asked for since the last Reset, in order.
    static const std::vector<std::string>& Queries() { return _queries; }
    /// Nothing installed, no failure, no queries.
    static void Reset();

private:
    static inline std::set<std::string> _installed;
    static inline std::optional<std::string> _failure;
    static inline std::vector<std::string> _queries;
};
