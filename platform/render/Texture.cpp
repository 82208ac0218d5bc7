/*
 * Holds each picture as one SDL surface in RGBA32 and does the size checks, conversion and pixel
 * access on it. Create and Adopt both hand a checked surface to the constructor, which numbers the
 * texture, and the destructor frees that surface. SetPixel and Fill write bytes and then raise the
 * version, the signal by which cached copies are known to be stale.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <cmath>

#include "platform/engine/Log.h"

namespace {

// Starts at 1 and only grows, so the id of a destroyed texture does not come back for a new one.
uint64_t g_nextTextureId = 1;

Uint8 Byte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

bool SizeOk(int width, int height) {
    return width > 0 && height > 0 && width <= Texture::MaxSize && height <= Texture::MaxSize;
}

}  // namespace

// Takes over the surface, which must not be null because its size is read here. The private Token
// keeps outside code from calling this, while make_shared still can.
Texture::Texture(Token, SDL_Surface* surface)
    : _surface(surface), _width(surface->w), _height(surface->h), _id(g_nextTextureId++) {}

Texture::~Texture() {
    if (_surface) SDL_FreeSurface(_surface);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    if (!SizeOk(width, height)) {
        Debug::LogError("Texture: a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels cannot be made");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Debug::LogError(std::string("Texture: could not make the pixels: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(Token{}, s);
    texture->Fill(fill);
    return texture;
}

std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface) {
    if (!surface) {
        Debug::LogError("Texture: no picture to adopt");
        return nullptr;
    }
    if (!SizeOk(surface->w, surface->h)) {
        Debug::LogError("Texture: a picture of " + std::to_string(surface->w) + "x" +
                        std::to_string(surface->h) + " pixels cannot be a texture");
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // A conversion makes a new surface, so the old one is freed whether or not it succeeded.
        SDL_FreeSurface(surface);
        if (!rgba) {
            Debug::LogError(std::string("Texture: could not convert the picture: ") + SDL_GetError());
            return nullptr;
        }
    }
    return std::make_shared<Texture>(Token{}, rgba);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    // Rows are stored top down while y counts up: in a picture 4 high, y = 0 reads row 3. The row
    // step is the pitch, since SDL may pad rows beyond width * 4 bytes.
    const auto* row =
        static_cast<const Uint8*>(_surface->pixels) + size_t(_height - 1 - y) * size_t(_surface->pitch);
    const Uint8* p = row + size_t(x) * 4;  // RGBA32 is R, G, B, A in byte order
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    auto* row = static_cast<Uint8*>(_surface->pixels) + size_t(_height - 1 - y) * size_t(_surface->pitch);
    Uint8* p = row + size_t(x) * 4;
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = Byte(c.a);
    MarkChanged();
}

void Texture::Fill(Color c) {
    // The colour is converted once and then copied to each pixel; no y flip is needed, as the rows
    // all get the same bytes.
    const Uint8 px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (int y = 0; y < _height; ++y) {
        auto* row = static_cast<Uint8*>(_surface->pixels) + size_t(y) * size_t(_surface->pitch);
        for (int x = 0; x < _width; ++x)
            SDL_memcpy(row + size_t(x) * 4, px, 4);
    }
    MarkChanged();
}
