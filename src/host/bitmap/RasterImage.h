#pragma once

#include <cstdint>
#include <vector>

/// A raster image of the host's raster library. Made and owned by the bitmap object it belongs to.
struct _RIMAGE;

/// The image types of the raster library.
enum RIP_IMAGE_TYPE : std::int32_t {
    RIP_TYPE_BLACK_WHITE = 1, // 1 bit per pixel
    RIP_TYPE_RGB = 3,         // 8 bits per channel
    RIP_TYPE_GRAYSCALE = 5,   // 8 bits
    RIP_TYPE_RGB48 = 6,       // 16 bits per channel
    RIP_TYPE_PALETTE = 10,    // 1 to 8 bits indexing a palette
    RIP_TYPE_CMYK = 11,       // 8 bits per channel
    RIP_TYPE_GRAYSCALE16 = 14,
    RIP_TYPE_DEVICEN = 18, // spot-colour channels
};

/// The colour table of a paletted image.
struct RIP_PALETTE {
    /// The number of entries.
    std::int16_t count = 0;
    /// 0xRRGGBB each.
    std::vector<std::uint32_t> entries;
};

std::int32_t RIPGetWidth(const _RIMAGE* image);
std::int32_t RIPGetHeight(const _RIMAGE* image);
std::int32_t RIPGetImageType(const _RIMAGE* image);
/// The palette of a paletted image; null for any other image (or a null one).
const RIP_PALETTE* RIPGetPalette(const _RIMAGE* image);
std::int32_t RIPGetPlanes(const _RIMAGE* image);
std::int32_t RIPGetBitsPerPlane(const _RIMAGE* image);
