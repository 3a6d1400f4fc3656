#pragma once

#include "host/bitmap/RasterImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A raster: its shape, its pixels packed row by row (each row padded to whole bytes), and the
/// resolution its file gave.
struct _RIMAGE {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t type = RIP_TYPE_RGB;
    std::int32_t planes = 3;
    std::int32_t bitsPerPlane = 8;
    std::optional<RIP_PALETTE> palette;
    std::vector<std::uint8_t> pixels;
    /// Pixels per metre from the file; 0 when it gave none.
    std::uint32_t xPixelsPerMeter = 0;
    std::uint32_t yPixelsPerMeter = 0;

    std::size_t RowBytes() const {
        return (static_cast<std::size_t>(width) * planes * bitsPerPlane + 7) / 8;
    }
};

/// The image of a bitmap object.
struct _UDIIMG {
    _RIMAGE base;
    /// The transparency (alpha) of the pixels, 8 bits each; absent for an opaque image.
    std::optional<_RIMAGE> mask;
    bool deviceN = false;
    bool duotone = false;
    bool externallyLinked = false;
};
