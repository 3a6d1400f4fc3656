#pragma once

#include "platform/images/RgbaRaster.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace velor::images {

/// The raster as the bytes of an 8-bit RGBA PNG file, its resolution (dpi, when above 0) in the
/// pHYs chunk. Throws velor::PngError for an empty raster.
std::string EncodePng(const RgbaRaster& raster, std::int32_t dpi);

/// Writes the raster as an 8-bit RGBA PNG file, its resolution (dpi, when above 0) in the pHYs
/// chunk. Throws velor::PngError when the file cannot be written (nothing is left behind) or the
/// raster is empty.
void WritePng(const RgbaRaster& raster, const std::filesystem::path& file, std::int32_t dpi);

} // namespace velor::images
