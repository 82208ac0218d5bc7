// Pictures from outside (downloaded icons and promotion pictures): the header reader, the limit check, and
// the decode that only runs once the declared size has passed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/render/PictureDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = Fuzz::Text(data, size);
    std::string error;
    const std::optional<PictureHeader> header = PictureDecoder::ReadHeader(bytes, error);
    if (!header) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    if (header->width <= 0 || header->height <= 0) __builtin_trap();
    // Small limits keep every decode quick; what passes them decodes at its declared size or not at all.
    PictureLimits limits;
    limits.maxBytes = 256u * 1024u;
    limits.maxSide = 256;
    const bool fits = PictureDecoder::Fits(*header, size, limits, error);
    TexturePtr picture = PictureDecoder::Decode(bytes, limits, (size & 1) != 0, error);
    if (picture && !fits) __builtin_trap();
    if (picture && (picture->width() != header->width || picture->height() != header->height)) __builtin_trap();
    return 0;
}
