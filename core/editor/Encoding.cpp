/*
 * Converts between UTF-8 and little-endian UTF-16, checking the input strictly in both directions.
 * GetBytes decodes one character at a time into a code point and writes it with PutUnit, as one
 * unit or a surrogate pair. GetString does the reverse, joining pairs before PutUtf8 encodes them.
 * Both stop at the first error and return a fresh object, which drops whatever was already
 * converted.
 */
#include "core/editor/Encoding.h"

namespace Loomkit::Assistants::Helper {

namespace {

// Writes the low byte first, so 0xD83C becomes 3C D8. The unit must fit in 16 bits, as higher bits
// are lost.
void PutUnit(std::vector<uint8_t>& out, uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
}

// Picks the shortest form for the code point: 0x20AC falls in the three-byte range and gives E2 82
// AC. It checks nothing, so callers must pass no surrogate and nothing above 0x10FFFF.
void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

Encoding::Result Encoding::GetBytes(std::string_view utf8) {
    Result result;
    // Enough for any valid input: one to three UTF-8 bytes give two bytes, and four give four.
    result.bytes.reserve(utf8.size() * 2);
    auto fail = [&](size_t at, const char* what) {
        Result bad;
        bad.ok = false;
        bad.error = std::string("invalid UTF-8 at byte ") + std::to_string(at) + ": " + what;
        return bad;
    };
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = static_cast<uint8_t>(utf8[i]);
        size_t length;
        uint32_t cp;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return fail(i, lead >= 0x80 && lead < 0xC0 ? "a continuation byte without a lead byte"
                                                       : "a byte that never starts a character");
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead.
        if (i + length > utf8.size()) return fail(i, "a character cut short");
        for (size_t k = 1; k < length; ++k) {
            const uint8_t next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return fail(i + k, "a character cut short");
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 has a valid shape but decodes to
        // 0.
        if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000))
            return fail(i, "an overlong form");
        if (cp >= 0xD800 && cp <= 0xDFFF) return fail(i, "an encoded surrogate");
        if (cp > 0x10FFFF) return fail(i, "a value past U+10FFFF");
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            PutUnit(result.bytes, 0xD800 | (v >> 10));
            PutUnit(result.bytes, 0xDC00 | (v & 0x3FF));
        } else {
            PutUnit(result.bytes, cp);
        }
        i += length;
    }
    return result;
}

Encoding::Text Encoding::GetString(const std::vector<uint8_t>& bytes) {
    Text result;
    auto fail = [&](std::string what) {
        Text bad;
        bad.ok = false;
        bad.error = std::move(what);
        return bad;
    };
    // An even count also keeps the read of byte 2 * k + 1 in range.
    if (bytes.size() % 2 != 0)
        return fail("an odd number of bytes (" + std::to_string(bytes.size()) + ") is no UTF-16 text");
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) { return static_cast<uint32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8)); };
    for (size_t k = 0; k < units; ++k) {
        const uint32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // The bounds test comes first, so the next unit is read only if there is one.
            if (k + 1 >= units || unit(k + 1) < 0xDC00 || unit(k + 1) > 0xDFFF)
                return fail("an unpaired high surrogate at byte " + std::to_string(2 * k));
            // For D83C DF4A this is 0x10000 + 0xF000 + 0x34A = 0x1F34A; the extra step of k then
            // skips the low half.
            PutUtf8(result.text, 0x10000 + ((u - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return fail("an unpaired low surrogate at byte " + std::to_string(2 * k));
        } else {
            PutUtf8(result.text, u);
        }
    }
    return result;
}

}  // namespace Loomkit::Assistants::Helper
