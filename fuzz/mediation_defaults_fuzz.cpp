// The simulated advertisement SDK's run defaults (assets/mediation-simulator.json): the text is parsed,
// then loaded by name as the game loads it at start-up, and the simulator is put back afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/Resources.h"
#include "platform/vendor/MediationRunDefaults.h"
#include "platform/vendor/MediationSdk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    MediationRunDefaults defaults;
    std::string error;
    if (ParseMediationRunDefaults(text, defaults, error)) {
        (void)defaults.units.size();
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }

    const std::filesystem::path root = Fuzz::FreshFolder("assets");
    Resources::SetRoot(root);
    Fuzz::WriteFile(root / "mediation-simulator.json", text);
    MediationSdk::LoadRunDefaults();
    (void)MediationSdk::GetAdaptiveBannerHeight();
    MediationSdk::Reset();
    Resources::SetRoot({});
    return 0;
}
