// Pictures that arrive from outside the program (downloaded icons and promotion pictures): their header
// is read first, so a picture that declares a size past the limits is refused before a single pixel is
// decoded; only then does SDL2_image decode it, as the format the header named and no other.
//
//   std::string why;
//   TexturePtr icon = PictureDecoder::Decode(bytes, PictureLimits{}, /*opaque=*/true, why);
//   if (!icon) Debug::LogWarning("icon refused: " + why);
//
// PNG and JPEG are taken; every other format is refused. Safe to call from any thread (it touches no
// shared state), though the game decodes on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

/// The formats a picture from outside may have.
enum class PictureFormat { Png, Jpeg };

/// What a picture's header declares.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0;
    int height = 0;
};

/// How large a picture from outside may be.
struct PictureLimits {
    /// Largest encoded picture, in bytes.
    std::size_t maxBytes = 4u * 1024u * 1024u;
    /// Largest declared width and height, in pixels.
    int maxSide = 2048;
};

class PictureDecoder {
public:
    /// Reads the format and the declared size from the first bytes of a PNG (its IHDR chunk) or a JPEG
    /// (its first frame header); nothing (with `error` set) for any other format, a truncated header or
    /// a size of 0. Decodes nothing.
    static std::optional<PictureHeader> ReadHeader(std::string_view bytes, std::string& error);
    /// Whether a header fits the limits (`error` says why not).
    static bool Fits(const PictureHeader& header, std::size_t byteCount, const PictureLimits& limits,
                     std::string& error);
    /// Checks the bytes against the limits, then decodes them as the format the header named. `opaque`
    /// drops the alpha channel (an RGB picture, every pixel fully opaque). Nothing (with `error` set) when
    /// the header is refused, the data does not decode, or the decoded size is not the declared one.
    static TexturePtr Decode(std::string_view bytes, const PictureLimits& limits, bool opaque,
                             std::string& error);
};
