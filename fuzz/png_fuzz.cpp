// PNG files come from drawings: whatever the bytes, decoding gives a bitmap whose pixels fill its
// rows, or one PngError.
#include "platform/drawing/PngImage.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const _UDIIMG image = velor::DecodePng(std::span<const std::uint8_t>(data, size));
        const _RIMAGE& base = image.base;
        if (base.width <= 0 || base.height <= 0 ||
            base.pixels.size() < base.RowBytes() * static_cast<std::size_t>(base.height))
            __builtin_trap();
        if (image.mask && (image.mask->width != base.width || image.mask->height != base.height ||
                           image.mask->pixels.size() <
                               image.mask->RowBytes() * static_cast<std::size_t>(base.height)))
            __builtin_trap();
    } catch (const velor::PngError&) {
    }
    return 0;
}
