// prefs.json, the preference store's file: loaded as at start, read, changed and saved, then loaded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = Fuzz::FreshFolder("data");
    DataFolder::SetRoot(folder);
    Fuzz::WriteFile(folder / std::string(PlayerPrefs::FileName), Fuzz::Text(data, size));
    PlayerPrefs::Reload();

    for (const char* key : {"FruitList", "Music", "Sound", "a", ""}) {
        (void)PlayerPrefs::HasKey(key);
        (void)PlayerPrefs::GetInt(key, 7);
        (void)PlayerPrefs::GetFloat(key, 0.5f);
        (void)PlayerPrefs::GetString(key, "none");
    }
    PlayerPrefs::SetString("fuzz.text", "kept");
    PlayerPrefs::SetInt("fuzz.int", 42);
    const bool saved = PlayerPrefs::Save();
    PlayerPrefs::Reload();
    // What a successful save wrote reads back as it was set, whatever the file held before.
    if (saved && (PlayerPrefs::GetString("fuzz.text") != "kept" || PlayerPrefs::GetInt("fuzz.int") != 42))
        std::abort();
    return 0;  // the store stays on the temporary folder, which the next input empties
}
