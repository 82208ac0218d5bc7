// Encoded pictures for tests: PNG and JPEG bytes of a solid colour made in memory, and hand-made headers.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

namespace picturebytes {

/// A width x height picture of one RGBA colour, encoded as PNG (or JPEG when `jpeg`).
inline std::string Encode(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255,
                          bool jpeg = false) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    std::vector<char> buffer(size_t(width) * size_t(height) * 4 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const int result = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 90) : IMG_SavePNG_RW(surface, out, 0);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (result != 0 || size <= 0) return {};
    return std::string(buffer.data(), size_t(size));
}

/// A width x height PNG of pseudo-random pixels (it hardly compresses: about 4 bytes a pixel).
inline std::string Noise(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    uint32_t state = 2463534242u;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            pixels[y * surface->pitch + x] = uint8_t(state);
        }
    std::vector<char> buffer(size_t(width) * size_t(height) * 5 + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const int result = IMG_SavePNG_RW(surface, out, 0);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (result != 0 || size <= 0) return {};
    return std::string(buffer.data(), size_t(size));
}

inline std::string Big32(uint32_t v) {
    return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

/// A PNG signature and IHDR chunk declaring width x height, with nothing after it.
inline std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1A\n", 8);
    bytes += Big32(13) + "IHDR" + Big32(width) + Big32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    bytes += Big32(0);  // CRC (not checked by a header reader)
    return bytes;
}

/// A valid PNG whose IHDR is edited to declare width x height (the rest is the small picture's).
inline std::string PngDeclaring(uint32_t width, uint32_t height) {
    std::string bytes = Encode(4, 4, 10, 20, 30);
    if (bytes.size() < 24) return bytes;
    bytes.replace(16, 4, Big32(width));
    bytes.replace(20, 4, Big32(height));
    return bytes;
}

}  // namespace picturebytes
