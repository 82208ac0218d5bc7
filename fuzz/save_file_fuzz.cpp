// A save file of the game data: the first byte picks the key (every key of the model, each with its own
// value type and default), the rest is the file's plain text, scrambled with the device identifier as
// the game writes it. The key is then loaded as the game loads it at start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/DataField.h"
#include "framework/data/eData.h"
#include "framework/save/SaveGameData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceId.h"

namespace {

using namespace LoomkitSample::GameDataScripts::Scripts;
using Loomkit::GameDataScripts::SaveGameData;
using Loomkit::GameDataScripts::SaveUtility;
namespace SaveFiles = Loomkit::GameDataScripts::SaveFiles;

struct Key {
    const char* name;
    std::function<void()> load;
};

const std::vector<Key>& Keys() {
    static const std::vector<Key> keys = {
#define ORCHARD_FUZZ_KEY_(value, name, type, def, kind) \
    {#name, [] {                                        \
         type variable = def;                           \
         SaveGameData::LoadData(eData::name, variable); \
     }},
        ORCHARD_GAME_DATA_KEYS(ORCHARD_FUZZ_KEY_)
#undef ORCHARD_FUZZ_KEY_
    };
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    DeviceId::Override("0f4c2a9e-fuzz-device");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Key& key = Keys()[data[0] % Keys().size()];
    DataFolder::SetRoot(Fuzz::FreshFolder("data"));

    const std::string scrambleKey = SaveFiles::ScrambleKeyFor(DeviceId::Get());
    Loomkit::GameDataScripts::Bytes bytes(data + 1, data + size);
    SaveFiles::Scramble(bytes, scrambleKey);
    Fuzz::WriteFile(DataFolder::PathOf(SaveFiles::FileName(key.name, scrambleKey)),
                    std::string(bytes.begin(), bytes.end()));

    key.load();
    key.load();  // a repaired file loads again without a fault
    return 0;    // the data folder stays on the temporary one, which the next input empties
}
