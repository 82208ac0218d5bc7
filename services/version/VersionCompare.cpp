/*
 * Orders version texts without turning a part into an integer, so a part of any length cannot
 * overflow. Parse cuts a text into digit strings, Compare parses both sides and walks the parts
 * from the left until one pair differs, and IsOlderThanListed runs Compare on the list until it
 * meets a newer entry. Text that is not a version travels up as an empty optional.
 */
#include "services/version/VersionCompare.h"

#include "platform/engine/Log.h"

namespace Loomkit::APIs::Scripts {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// -1, 0, 1 for two digit texts without leading zeros.
int CompareNumbers(const std::string& a, const std::string& b) {
    // With no leading zeros the longer text is the larger number: "10" beats "9" here, though as
    // plain text it would sort first.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::optional<std::vector<std::string>> VersionCompare::Parse(std::string_view version) {
    while (!version.empty() && IsSpace(version.front()))
        version.remove_prefix(1);
    while (!version.empty() && IsSpace(version.back()))
        version.remove_suffix(1);
    if (!version.empty() && (version.front() == 'v' || version.front() == 'V')) version.remove_prefix(1);
    if (version.empty()) return std::nullopt;
    std::vector<std::string> parts;
    size_t i = 0;
    while (true) {
        const size_t start = i;
        while (i < version.size() && IsDigit(version[i]))
            ++i;
        if (i == start) return std::nullopt;  // empty part: "1..2", ".1", "1."
        std::string_view digits = version.substr(start, i - start);
        // The last digit stays, so "000" becomes "0" and not an empty part.
        while (digits.size() > 1 && digits.front() == '0')
            digits.remove_prefix(1);
        parts.emplace_back(digits);
        if (i == version.size()) break;
        if (version[i] != '.') return std::nullopt;
        ++i;
    }
    return parts;
}

std::optional<int> VersionCompare::Compare(std::string_view a, std::string_view b) {
    auto left = Parse(a);
    auto right = Parse(b);
    if (!left || !right) return std::nullopt;
    const size_t n = std::max(left->size(), right->size());
    // Stands in for the parts the shorter version lacks: "1.2" against "1.2.1" ends on "0" against
    // "1" and gives -1.
    static const std::string zero = "0";
    for (size_t i = 0; i < n; ++i) {
        const std::string& x = i < left->size() ? (*left)[i] : zero;
        const std::string& y = i < right->size() ? (*right)[i] : zero;
        if (int c = CompareNumbers(x, y)) return c;
    }
    return 0;
}

bool VersionCompare::IsOlderThanListed(std::string_view appVersion, const std::vector<std::string>& listed) {
    if (listed.empty()) return false;
    // Checked before the loop, so a bad app version logs one error and a failed Compare below can
    // only be the entry's fault.
    if (!Parse(appVersion)) {
        Debug::LogError("Version check: the app's version '" + std::string(appVersion) +
                        "' is not a version; no update is asked for");
        return false;
    }
    for (const std::string& entry : listed) {
        auto order = Compare(appVersion, entry);
        if (!order) {
            Debug::LogWarning("Version check: skipped the listed version '" + entry +
                              "', which is not a version");
            continue;
        }
        if (*order < 0) return true;
    }
    return false;
}

}  // namespace Loomkit::APIs::Scripts
