// The date parsers: the free form of DateTime::TryParse, and TryParseExact with a pattern taken from the
// input (the text before the first newline). A date that reads is printed in the round-trip form "o",
// which must read back to the same instant, and in the pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/DateTime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = Fuzz::Text(data, size);
    DateTime parsed;
    if (DateTime::TryParse(input, parsed)) {
        DateTime again;
        if (!DateTime::TryParse(parsed.ToString("o"), again) || again.Ticks() != parsed.Ticks()) std::abort();
    }
    const size_t cut = input.find('\n');
    if (cut == std::string_view::npos) return 0;
    const std::string_view format = input.substr(0, cut), text = input.substr(cut + 1);
    DateTime exact;
    if (DateTime::TryParseExact(text, format, exact)) (void)exact.ToString(format);
    (void)parsed.ToString(format);
    return 0;
}
