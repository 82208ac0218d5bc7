// The version texts and store links of the remote record "UpdateConfig": the input's lines are the app's
// version, then the listed versions; each line is also tried as a store link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/device/UrlLauncher.h"
#include "services/version/NewVersionUpdatePopup.h"
#include "services/version/VersionCompare.h"

using Loomkit::APIs::Scripts::NewVersionUpdatePopup;
using Loomkit::APIs::Scripts::VersionCompare;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string app = lines.front();
    const std::vector<std::string> listed(lines.begin() + 1, lines.end());
    const bool older = VersionCompare::IsOlderThanListed(app, listed);
    bool anyNewer = false;
    for (const std::string& entry : listed) {
        // The order is antisymmetric, and a version equals itself.
        const auto forward = VersionCompare::Compare(app, entry);
        const auto backward = VersionCompare::Compare(entry, app);
        if (forward.has_value() != backward.has_value()) std::abort();
        if (forward && *forward != -*backward) std::abort();
        if (forward && *forward < 0) anyNewer = true;
        if (VersionCompare::Parse(entry) && VersionCompare::Compare(entry, entry) != 0) std::abort();
        // An allowed https link is a web address the browser may take.
        if (NewVersionUpdatePopup::IsStoreLinkAllowed(entry) && entry.rfind("https://", 0) == 0 &&
            !UrlLauncher::IsWebAddress(entry))
            std::abort();
    }
    if (older != anyNewer) std::abort();
    return 0;
}
