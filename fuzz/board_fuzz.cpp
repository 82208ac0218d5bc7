// The saved board: the text the preference store keeps under "FruitList", read as the game reads it to
// put the fruits back. A board that reads is written again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/data/GameDataRecords.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/JsonText.h"

using LoomkitSample::GameDataScripts::Scripts::FruitListWrapper;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FruitListWrapper board;
    std::string error;
    if (!TryFromJsonText(Fuzz::Text(data, size), board, error)) return 0;
    std::string text;
    if (!TryToJsonText(board, text, error)) return 0;
    FruitListWrapper again;
    if (!TryFromJsonText(text, again, error)) std::abort();  // a board we wrote must read back
    std::string textAgain;
    if (!TryToJsonText(again, textAgain, error) || textAgain != text) std::abort();
    return 0;
}
