// The attribution SDK's conversion data as it arrives from outside: JSON text handed to the conversion
// callbacks, logged under the SDK's label and parsed into a text dictionary. A parsed dictionary written
// back as a JSON object of texts must parse again to the same dictionary.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/JsonText.h"
#include "platform/vendor/Attribution.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    Attribution::AFLog("didReceiveConversionData", text);
    const std::optional<AttributionParams> parsed = Attribution::CallbackStringToDictionary(text);
    if (parsed) {
        Json back = Json::object();
        for (const auto& entry : *parsed)
            back[entry.first] = entry.second;
        const std::optional<AttributionParams> again =
            Attribution::CallbackStringToDictionary(back.dump(-1, ' ', false, Json::error_handler_t::strict));
        if (!again || *again != *parsed) __builtin_trap();
    }
    Attribution::Reset();  // the call record would otherwise grow with every input
    return 0;
}
