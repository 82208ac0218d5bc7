// The input script of `--input FILE`.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script = ParseInputScript(Fuzz::Text(data, size), "fuzz.txt");
    for (size_t i = 1; i < script.events.size(); ++i)  // ordered by frame, then by line
        if (script.events[i].frame < script.events[i - 1].frame) std::abort();
    return 0;
}
