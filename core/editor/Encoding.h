// Text to and from UTF-16 code units, two bytes each, little-endian (the order the phone's runtime keeps
// them in memory), for files and peers that store text that way.
//
//   Encoding::Result r = Encoding::GetBytes("Orchard 🍊");   // r.bytes: 'O',0,'r',0, ..., 0x3C,0xD8,0x4A,0xDF
//   Encoding::Text t = Encoding::GetString(r.bytes);          // t.text == "Orchard 🍊"
//
// Characters beyond the basic plane become surrogate pairs. Invalid UTF-8 (a stray continuation byte, a
// truncated or overlong sequence, an encoded surrogate, a value past U+10FFFF), an odd byte count or an
// unpaired surrogate is an error: `ok` false, `error` says what and where, and no partial result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Loomkit::Assistants::Helper {

class Encoding {
public:
    struct Result {
        bool ok = true;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    struct Text {
        bool ok = true;
        std::string text;  ///< UTF-8
        std::string error;
    };

    /// The UTF-16LE bytes of a UTF-8 text.
    static Result GetBytes(std::string_view utf8);
    /// The UTF-8 text of UTF-16LE bytes.
    static Text GetString(const std::vector<uint8_t>& bytes);
};

}  // namespace Loomkit::Assistants::Helper
