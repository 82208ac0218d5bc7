// The remote configuration's outside texts: the service's server file (assets/remote-config-server.json),
// each record's JSON text as the reader takes it (carriage returns removed, then parsed into its record),
// the single keys as their readers parse them, and the defaults file (assets/remote-config-defaults.json).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/utils/Utility.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/JsonText.h"
#include "platform/vendor/RemoteConfig.h"
#include "services/remote_config/APIExtention.h"
#include "services/remote_config/FirebaseRemote.h"

namespace {

using namespace LoomkitSample::Scripts::FirebaseServices;

// Follows one record's text from the parsed server values to its typed form and back to JSON. An
// absent key, or a text CorrectString gives no result for, ends the check quietly; neither counts
// as a failure.
template <class T>
void ReadRecord(const std::map<std::string, std::string>& values, const char* key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    const std::optional<std::string> text = APIExtention::CorrectString(it->second);
    if (!text) return;
    T record;
    std::string error;
    // The error string is new for this call, so an empty one means the parser itself gave no
    // reason. A refused record is still written out below, so the writer must cope with whatever
    // state the parse left.
    if (!TryFromJsonText(*text, record, error) && error.empty()) __builtin_trap();  // a refusal says why
    (void)ToJsonText(record);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

// The same bytes serve as server file and as defaults file; the defaults check runs even when the
// server text is refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    std::map<std::string, std::string> values;
    std::string error;
    if (RemoteConfig::ParseServerText(text, values, error)) {
        ReadRecord<ApiInfor>(values, "ApiInfor");
        // The key differs from the type's name here: StoreConfig is stored under "UpdateConfig".
        ReadRecord<StoreConfig>(values, "UpdateConfig");
        ReadRecord<GameRemote>(values, "GameRemote");
        ReadRecord<SpinConfig>(values, "SpinConfig");
        ReadRecord<DailyRewardConfig>(values, "DailyRewardConfig");
        ReadRecord<SkinConfig>(values, "SkinConfig");
        ReadRecord<DailyRewardData>(values, "DailyRewardData");
        // Each single key's text goes through both readers whatever its intended type, so "true"
        // also reaches GetInt.
        for (const std::string& key : FirebaseRemote::SingleKeys()) {
            auto it = values.find(key);
            if (it == values.end()) continue;
            (void)Loomkit::Assistants::Helper::Utility::GetInt(std::optional<std::string>(it->second));
            (void)Loomkit::Assistants::Helper::Utility::GetBool(std::optional<std::string>(it->second));
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    const FirebaseRemote::Values defaults = FirebaseRemote::ParseDefaults(std::string(text));
    // ParseDefaults reports no error, so the count is the check: one text per single key, even for
    // empty or malformed input.
    if (defaults.texts.size() != FirebaseRemote::SingleKeys().size()) __builtin_trap();
    return 0;
}
