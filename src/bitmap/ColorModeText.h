#pragma once

#include <cstdint>
#include <string>

namespace Bitmap {

/// The colour mode of a raster as the bitmap section names it: by image type (18 for a DeviceN
/// image, whatever its raster), bits per pixel, the palette's entry count (0 without one) and,
/// for a paletted image, whether it is a duotone.
std::wstring GetColorModeText(std::int32_t imageType, std::int32_t bitsPerPixel,
                              std::int32_t paletteSize, bool duotone);

} // namespace Bitmap
