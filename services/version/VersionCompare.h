// Version texts compared as numbers, part by part, so that "1.10.0" is newer than "1.9.3" and "1.2" is the
// same version as "1.2.0". The update prompt asks for an update only when the store lists a version newer
// than the app's own:
//
//   VersionCompare::IsOlderThanListed("1.0.0", {"1.0.0", "1.1.0"})   // true: 1.1.0 is out
//   VersionCompare::IsOlderThanListed("1.2.0", {"1.0.0", "1.1.0"})   // false: this build is newer
//
// A version is one or more runs of digits separated by dots, with an optional leading 'v' and surrounding
// spaces ("v1.4", " 2.0 "); anything after the numbers (a "-beta" tag) is not part of it and is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Loomkit::APIs::Scripts {

class VersionCompare {
public:
    /// The numeric parts of a version text, leading zeros dropped ("01" is "1"); none when it is not a
    /// version. Parts are kept as digit texts, so no part is too long to compare.
    static std::optional<std::vector<std::string>> Parse(std::string_view version);
    /// -1, 0 or 1 as `a` is older than, the same as or newer than `b`; none when either is not a version.
    static std::optional<int> Compare(std::string_view a, std::string_view b);
    /// True exactly when `appVersion` is older than the newest version of `listed`. Entries that are not
    /// versions are skipped with a warning; an empty list, a list with no version, or an app version that
    /// is not one (an error log) gives false.
    static bool IsOlderThanListed(std::string_view appVersion, const std::vector<std::string>& listed);
};

}  // namespace Loomkit::APIs::Scripts
