// Textures: RGBA pixels in memory, drawn by the renderer. A target makes its own SDL texture from one the
// first time it draws it and keeps it until the pixels change.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Math.h"

struct SDL_Surface;

/// An RGBA picture owned through shared_ptr (make one with Create or Adopt). Pixel coordinates are y up:
/// (0, 0) is the bottom-left pixel, as sprite rectangles and texture coordinates count them.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// The largest side accepted, in pixels.
    static constexpr int MaxSize = 8192;

    /// A width x height texture filled with `fill`; nullptr (logged) for an empty or too large size.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::clear());
    /// Takes ownership of an SDL surface (freed here on every path), converted to RGBA; nullptr (logged)
    /// when it is null, empty, too large or cannot be converted.
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    /// A number no other texture of the program has (targets key their cached copies by it).
    uint64_t id() const { return _id; }
    /// Raised by every change of the pixels; targets refresh their copy when it moved.
    unsigned version() const { return _version; }

    /// The pixel at (x, y), y up; clear outside the picture.
    Color GetPixel(int x, int y) const;
    /// Sets one pixel (y up); outside the picture it does nothing.
    void SetPixel(int x, int y, Color c);
    /// Sets every pixel.
    void Fill(Color c);
    /// The pixels, rows top down in SDL_PIXELFORMAT_RGBA32 (owned by the texture). Call MarkChanged
    /// after writing to them directly.
    SDL_Surface* surface() const { return _surface; }
    /// Tells the targets that the pixels changed.
    void MarkChanged() { ++_version; }

private:
    struct Token {};

public:
    Texture(Token, SDL_Surface* surface);

private:
    SDL_Surface* _surface = nullptr;
    int _width = 0, _height = 0;
    uint64_t _id = 0;
    unsigned _version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;
