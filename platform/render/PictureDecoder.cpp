/*
 * Recognises a picture by its leading bytes, reads the declared size by hand and lets SDL2_image
 * decode what passed. Decode runs the checks from cheap to costly: header, limits, for a PNG a
 * walk over its chunks, then the decoder, and last a comparison of the decoded size with the
 * declared one. The step that refuses fills the caller's error string, which stays as it was on
 * success. The helpers borrow the bytes and keep nothing between calls.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Reads four bytes, highest first. The cast through uint8_t matters where char is signed: 0x89
// would otherwise widen to 0xFFFFFF89 and spoil the higher bytes. Indexing is unchecked, so the
// caller makes sure that at + 4 lies within the view.
uint32_t Big32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint32_t Big16(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1]));
}

// Expects the signature to have been matched by ReadHeader. Width sits at 8 + 4 + 4 = 16 and
// height at 20, hence the minimum of 24 bytes.
std::optional<PictureHeader> PngHeader(std::string_view b, std::string& error) {
    // Signature (8), then the IHDR chunk: length 13, type, width, height.
    if (b.size() < 24) {
        error = "the PNG header is truncated";
        return std::nullopt;
    }
    if (Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
        error = "the PNG does not start with its IHDR chunk";
        return std::nullopt;
    }
    const uint32_t width = Big32(b, 16), height = Big32(b, 20);
    // The upper bound keeps the casts to int from turning negative; a negative side would slip
    // past the greater-than test in Fits.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        error = "the PNG declares an invalid size";
        return std::nullopt;
    }
    return PictureHeader{PictureFormat::Png, int(width), int(height)};
}

bool IsChunkType(std::string_view type) {
    for (char c : type)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

/// Whether every chunk of a PNG lies whole inside the bytes, up to its IEND, with image data before it.
/// The decoder reads chunk after chunk as their lengths say; a picture cut short inside a chunk can keep
/// it reading (and warning) without end, so such a picture never reaches it.
bool PngChunksComplete(std::string_view b, std::string& error) {
    // A chunk is length (4), type (4), data and checksum (4), so it takes 12 bytes besides its
    // data. The checksum is stepped over, not compared.
    size_t at = 8;
    bool imageData = false;
    while (at + 8 <= b.size()) {
        const uint32_t length = Big32(b, at);
        const std::string_view type = b.substr(at + 4, 4);
        if (length > 0x7FFFFFFFu || !IsChunkType(type)) {
            error = "the PNG has a broken chunk";
            return false;
        }
        // The first test keeps the subtraction from wrapping, and comparing the remainder avoids a
        // sum that could overflow. With 60 bytes and at = 33, 15 bytes remain for data, so a
        // length of 16 counts as truncated.
        if (b.size() < at + 12 || b.size() - at - 12 < length) break;
        if (type == "IEND") {
            if (imageData) return true;
            error = "the PNG has no image data";
            return false;
        }
        if (type == "IDAT") imageData = true;
        // Moves on by at least 12 bytes, so even empty chunks cannot stall the loop.
        at += 12 + size_t(length);
    }
    error = "the PNG is truncated";
    return false;
}

bool IsFrameMarker(uint8_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Hops from segment to segment until a frame header turns up. Running out of bytes breaks out to
// the shared truncation error at the end.
std::optional<PictureHeader> JpegHeader(std::string_view b, std::string& error) {
    size_t at = 2;  // after SOI
    while (true) {
        if (at >= b.size()) break;
        if (uint8_t(b[at]) != 0xFF) {
            error = "the JPEG has bytes where a marker belongs";
            return std::nullopt;
        }
        while (at < b.size() && uint8_t(b[at]) == 0xFF)
            ++at;  // fill bytes
        if (at >= b.size()) break;
        const uint8_t marker = uint8_t(b[at++]);
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) {
            error = "the JPEG has no frame header before its image data";
            return std::nullopt;
        }
        if (at + 2 > b.size()) break;
        const uint32_t length = Big16(b, at);
        // The length counts its own two bytes, so 0 or 1 cannot be real.
        if (length < 2) {
            error = "the JPEG has a segment of invalid length";
            return std::nullopt;
        }
        if (IsFrameMarker(marker)) {
            // length, precision, height, width
            if (length < 8 || at + 7 > b.size()) break;
            // Height is stored before width. From the length field at offset 0, precision is at 2,
            // height at 3 and width at 5.
            const uint32_t height = Big16(b, at + 3), width = Big16(b, at + 5);
            if (width == 0 || height == 0) {
                error = "the JPEG declares an invalid size";
                return std::nullopt;
            }
            return PictureHeader{PictureFormat::Jpeg, int(width), int(height)};
        }
        // Lands on the next marker: a segment whose length field is at 4 and holds 16 leads to 20.
        // This may pass the end, which the test at the top of the loop catches.
        at += length;
    }
    error = "the JPEG header is truncated";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureDecoder::ReadHeader(std::string_view b, std::string& error) {
    // The array has no terminating zero, so the comparison must pass the length 8 itself.
    static constexpr char kPng[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view(kPng, 8)) return PngHeader(b, error);
    if (b.size() >= 3 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF)
        return JpegHeader(b, error);
    error = b.empty() ? "the picture is empty" : "the picture is neither PNG nor JPEG";
    return std::nullopt;
}

bool PictureDecoder::Fits(const PictureHeader& header, std::size_t byteCount, const PictureLimits& limits,
                          std::string& error) {
    if (byteCount > limits.maxBytes) {
        error = "the picture has " + std::to_string(byteCount) + " bytes, more than " +
                std::to_string(limits.maxBytes);
        return false;
    }
    // The smaller bound wins, so raising maxSide cannot admit a picture beyond Texture::MaxSize.
    // Each side is compared alone: at a bound of 2048, 2048x2048 passes and 2049x1 does not.
    const int side = limits.maxSide < Texture::MaxSize ? limits.maxSide : Texture::MaxSize;
    if (header.width > side || header.height > side) {
        error = "the picture declares " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                " pixels, more than " + std::to_string(side) + " a side";
        return false;
    }
    return true;
}

TexturePtr PictureDecoder::Decode(std::string_view bytes, const PictureLimits& limits, bool opaque,
                                  std::string& error) {
    std::optional<PictureHeader> header = ReadHeader(bytes, error);
    if (!header || !Fits(*header, bytes.size(), limits, error)) return nullptr;
    if (header->format == PictureFormat::Png && !PngChunksComplete(bytes, error)) return nullptr;
    // SDL reads straight from the caller's memory without copying, so the bytes must stay alive
    // until the load below returns.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (source == nullptr) {
        error = std::string("the picture could not be read: ") + SDL_GetError();
        return nullptr;
    }
    // The argument 1 makes SDL2_image close the source on success and failure alike; closing it
    // here too would free it twice.
    SDL_Surface* surface = IMG_LoadTyped_RW(source, 1, header->format == PictureFormat::Png ? "PNG" : "JPG");
    if (surface == nullptr) {
        error = std::string("the picture does not decode: ") + IMG_GetError();
        return nullptr;
    }
    // Fits judged only the declared size, so a different decoded size would not have been held to
    // the limits.
    if (surface->w != header->width || surface->h != header->height) {
        error = "the picture decodes to another size than it declares";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (opaque) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        // The conversion made a new surface, so the old one is released before the result is
        // checked, which covers both outcomes.
        SDL_FreeSurface(surface);
        if (rgb == nullptr) {
            error = std::string("the picture could not be converted: ") + SDL_GetError();
            return nullptr;
        }
        surface = rgb;
    }
    TexturePtr texture = Texture::Adopt(surface);
    if (!texture) error = "the picture could not be made a texture";
    return texture;
}
