// PNG encoding of textures in memory, for tools that save the pictures they make.
#pragma once

#include <string>

class Texture;

/// The bytes of a PNG file, or why there are none.
struct PngBytes {
    bool ok = false;
    std::string bytes;  ///< the whole file (RGBA, 8 bits a channel) when ok
    std::string error;  ///< what failed when not ok
};

/// Encodes the texture's pixels as a PNG file in memory (the top row first, as PNG files store it). Nothing
/// is logged: the caller reports a failure in its own words.
PngBytes EncodePng(const Texture& texture);
