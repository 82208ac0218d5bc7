/*
 * Encodes a texture's surface by handing SDL2_image an SDL_RWops whose callbacks work on a
 * std::string instead of a file. EncodePng keeps the MemoryFile on its stack and hangs it on the
 * handle, where the callbacks find it through FileOf. Reading, writing and seeking share one
 * position.
 */
#include "platform/render/PngEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/Texture.h"

namespace {

// A growing in-memory file for SDL_image to write into.
struct MemoryFile {
    // Borrowed: points at the string in EncodePng's result, which Write grows.
    std::string* out = nullptr;
    size_t position = 0;
};

MemoryFile& FileOf(SDL_RWops* rw) {
    return *static_cast<MemoryFile*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL SizeOf(SDL_RWops* rw) {
    return Sint64(FileOf(rw).out->size());
}

// Moves only the position. A target past the end is accepted, and a later Write fills the gap with
// zero bytes through resize.
Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryFile& file = FileOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = Sint64(file.position);
    else if (whence == RW_SEEK_END)
        base = Sint64(file.out->size());
    const Sint64 target = base + offset;
    // SDL_SetError returns -1, which is also how a seek reports failure.
    if (target < 0) return SDL_SetError("seek before the start of the PNG");
    file.position = size_t(target);
    return target;
}

size_t SDLCALL Read(SDL_RWops* rw, void* into, size_t size, size_t count) {
    MemoryFile& file = FileOf(rw);
    if (size == 0 || file.position >= file.out->size()) return 0;
    // Counts whole items only: with 10 bytes left and items of 4, it copies 2 items and leaves 2
    // bytes unread.
    const size_t whole = std::min(count, (file.out->size() - file.position) / size);
    std::memcpy(into, file.out->data() + file.position, whole * size);
    file.position += whole * size;
    return whole;
}

size_t SDLCALL Write(SDL_RWops* rw, const void* from, size_t size, size_t count) {
    MemoryFile& file = FileOf(rw);
    if (size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) return 0;
    const size_t bytes = size * count;
    // Grows only when the write passes the end, so going back to overwrite earlier bytes keeps
    // what follows them.
    if (file.position + bytes > file.out->size()) file.out->resize(file.position + bytes);
    std::memcpy(file.out->data() + file.position, from, bytes);
    file.position += bytes;
    return count;
}

int SDLCALL Close(SDL_RWops*) {
    return 0;  // the memory belongs to the caller; SDL_FreeRW frees the handle
}

}  // namespace

PngBytes EncodePng(const Texture& texture) {
    PngBytes result;
    SDL_Surface* surface = texture.surface();
    if (!surface) {
        result.error = "the texture has no pixels";
        return result;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        result.error = std::string("could not make a memory file: ") + SDL_GetError();
        return result;
    }
    MemoryFile file{&result.bytes, 0};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = SizeOf;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    // The 0 leaves the handle open, so it is freed below exactly once, while file still exists.
    const int failed = IMG_SavePNG_RW(surface, rw, 0);
    SDL_FreeRW(rw);
    if (failed != 0) {
        // Drops whatever was written before the failure, so a failed result carries no partial
        // PNG.
        result.bytes.clear();
        result.error = std::string("could not encode the PNG: ") + SDL_GetError();
        return result;
    }
    result.ok = true;
    return result;
}
