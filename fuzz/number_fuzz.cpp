// The number parsers of remote and stored texts (booleans, integers, floats, doubles, colours, addresses),
// and the short forms that print the numbers they give, fed the input's bytes as numbers; and the debug
// panel's whole numbers, which must read back what they print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/AbbrevationUtility.h"
#include "core/utils/Utility.h"
#include "framework/popups/MenuHack.h"
#include "fuzz/FuzzSupport.h"

using Loomkit::Assistants::Helper::AbbrevationUtility;
using Loomkit::Assistants::Helper::Utility;

namespace {

template <class T>
T Take(const uint8_t* data, size_t size) {
    T value{};
    std::memcpy(&value, data, std::min(size, sizeof value));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    (void)Utility::GetBool(text);
    const int i = Utility::GetInt(text);
    const float f = Utility::GetFloat(text);
    const double d = Utility::GetDouble(text);
    (void)Utility::HexToColor(text);
    (void)Utility::GetUrlFilename(text);
    (void)Utility::CorrectString(text);

    // What the parses gave, and the raw bytes as numbers, through the printers.
    const float rawFloat = Take<float>(data, size);
    const int rawInt = Take<int>(data, size);
    const int places = size > 4 ? static_cast<int8_t>(data[4]) : 2;
    for (float value : {f, static_cast<float>(d), rawFloat, static_cast<float>(i)}) {
        (void)Utility::TimeFormat(value);
        (void)Utility::NormalizeFloat(value, places);
        (void)AbbrevationUtility::AbbrevationTimeHMS(value);
        (void)AbbrevationUtility::AbbrevationTimeAuto(value);
        (void)AbbrevationUtility::RoundToFloatDecimal(value, places);
    }
    (void)AbbrevationUtility::AbbreviateNumber(i);
    (void)AbbrevationUtility::AbbreviateNumber(rawInt);

    using LoomkitSample::_menuhack::MenuHack;
    if (std::optional<int32_t> whole = MenuHack::ParseWholeNumber(std::string(text)))
        if (MenuHack::ParseWholeNumber(std::to_string(*whole)) != whole) std::abort();
    return 0;
}
