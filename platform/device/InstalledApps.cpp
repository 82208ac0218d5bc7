/*
 * Answers launch-intent queries from a settable set of package ids, with an optional failure that
 * overrides the set.
 */
#include "platform/device/InstalledApps.h"

#include <utility>

InstalledApps::Answer InstalledApps::GetLaunchIntentForPackage(const std::string& packageId) {
    // Recorded before the failure check, so failed queries appear in the list too.
    _queries.push_back(packageId);
    Answer answer;
    if (_failure) {
        // `found` stays false here, even for a package marked as installed.
        answer.failure = _failure;
        return answer;
    }
    answer.found = _installed.count(packageId) > 0;
    return answer;
}

void InstalledApps::SetInstalled(const std::string& packageId, bool installed) {
    if (installed)
        _installed.insert(packageId);
    else
        _installed.erase(packageId);
}

void InstalledApps::SetFailure(std::optional<std::string> message) {
    _failure = std::move(message);
}

void InstalledApps::Reset() {
    _installed.clear();
    _failure.reset();
    _queries.clear();
}
