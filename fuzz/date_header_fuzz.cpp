// A web site's Date header, as the network-time source reads it. A value that reads must be UTC and print
// back, in the HTTP date form, to the text it was read from (the case of the names aside).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/time/NetworkTimeSource.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/DateTime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view value = Fuzz::Text(data, size);
    DateTime time(7);
    std::string error;
    if (!QuorrinUlts::DateTimeScripts::NetworkTimeSource::ReadDateHeader(value, time, error)) {
        if (error.empty() || time != DateTime(7)) std::abort();
        // The line quotes at most 64 printable characters of the value.
        for (const char c : error)
            if (c < 0x20 || c >= 0x7f) std::abort();
        if (error.size() > 120) std::abort();
        return 0;
    }
    if (time.Kind() != DateTimeKind::Utc) std::abort();
    // Day and month names read whatever the case of their letters; everything else is exact.
    const std::string printed = time.ToString("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    if (printed.size() != value.size()) std::abort();
    for (size_t i = 0; i < printed.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(printed[i])) !=
            std::tolower(static_cast<unsigned char>(value[i])))
            std::abort();
    return 0;
}
