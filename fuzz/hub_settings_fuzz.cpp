// The services hub's settings files: assets/LoomkitSettings.json (the advertisement table, mediations,
// back-off base and unit ids) and assets/APIPlayerSetting.json (which names the advertisement settings to
// load). The first byte picks the file, the rest is its text. Whatever the text: nothing throws; a text
// that does not read gives exactly the code defaults; the back-off base is a usable number of seconds;
// the resource loader reads the same settings as the text reader; and settings that read write back to a
// text that reads the same again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "services/hub/LoomkitSettings.h"

using Loomkit::APIs::Scripts::APIPlayerSetting;
using Loomkit::APIs::Scripts::LoomkitSettings;

namespace {

std::string Written(const LoomkitSettings& settings) {
    std::string text, error;
    if (!TryToJsonText(settings, text, error)) std::abort();  // every text kept came from valid JSON
    return text;
}

void CheckUsable(const LoomkitSettings& settings) {
    if (!std::isfinite(settings.timeRetryLoadAds) || settings.timeRetryLoadAds < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool playerSetting = (data[0] & 1) != 0;
    const std::string text(Fuzz::Text(data + 1, size - 1));
    LogCapture log;
    const std::string defaults = Written(LoomkitSettings{});

    const std::filesystem::path assets = Fuzz::FreshFolder("assets");
    const std::filesystem::path oldRoot = Resources::Root();
    Resources::SetRoot(assets);

    if (!playerSetting) {
        const LoomkitSettings parsed = LoomkitSettings::FromJsonText(text, "fuzz");
        CheckUsable(parsed);
        std::string error;
        LoomkitSettings probe;
        const bool reads = TryFromJsonText(text, probe, error);
        if (!reads && Written(parsed) != defaults) std::abort();

        Fuzz::WriteFile(assets / "LoomkitSettings.json", text);
        const LoomkitSettings loaded = LoomkitSettings::Load();
        if (Written(loaded) != Written(parsed)) std::abort();

        if (reads) {
            const LoomkitSettings again = LoomkitSettings::FromJsonText(Written(parsed), "again");
            if (Written(again) != Written(parsed)) std::abort();
        }
    } else {
        // The named advertisement settings exist and read; the player setting decides whether they load.
        Fuzz::WriteFile(assets / "LoomkitSettings.json", R"({"timeRetryLoadAds": 3, "useBackfill": true})");
        Fuzz::WriteFile(assets / "APIPlayerSetting.json", text);
        const APIPlayerSetting setting = APIPlayerSetting::Instance();
        CheckUsable(setting.LoomkitSetting());
        const std::string written = Written(setting.LoomkitSetting());
        std::string named = Written(LoomkitSettings::Load());
        std::string error;
        if (std::optional<Json> file = ParseJsonObject(text, error)) {
            auto it = file->find("_loomkitSetting");
            if (it != file->end() && it->is_string())
                named = Written(LoomkitSettings::Load(it->get<std::string>()));
        }
        if (written != defaults && written != named) std::abort();
    }
    Resources::SetRoot(oldRoot);
    return 0;
}
