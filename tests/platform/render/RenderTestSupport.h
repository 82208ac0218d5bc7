// Helpers of the rendering tests: a temporary folder, reading PNG files back and reading pixels.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TempFolder.h"

/// The rendering tests' temporary folder.
struct RenderTempFolder : TempFolder {
    RenderTempFolder() : TempFolder("orchard-render") {}
};

/// Red, green, blue and alpha bytes of one pixel.
using Rgba = std::array<int, 4>;

/// A surface in one known format (ARGB8888), owned.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Loads a PNG file back with SDL2_image in ARGB8888; null when it is not a readable image.
inline OwnedSurface LoadPng(const std::string& path) {
    OwnedSurface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return OwnedSurface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

/// The pixel at (x, y), rows from the top, of an ARGB8888 surface; all -1 outside it.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return {-1, -1, -1, -1};
    SDL_LockSurface(s);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    uint32_t value = 0;
    SDL_memcpy(&value, row + size_t(x) * 4, 4);
    SDL_UnlockSurface(s);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}
