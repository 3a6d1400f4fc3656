#pragma once

#include "platform/drawing/RasterData.h"
#include "platform/utils/ControlText.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace velor {

/// A PNG file that cannot be used; what() says why.
class PngError : public std::runtime_error {
public:
    /// Control characters of the echoed file name are written out (what() ends at a NUL).
    explicit PngError(const std::string& what) : std::runtime_error(EscapeControls(what)) {}
};

/// Reads a PNG into a bitmap image: the colour type and bit depth give the raster type, planes and
/// bits per plane; the palette and the pHYs resolution are kept; an alpha channel becomes the
/// mask. Throws PngError for a file that cannot be read or is not a sound PNG.
_UDIIMG LoadPng(const std::filesystem::path& file);
_UDIIMG DecodePng(std::span<const std::uint8_t> data);

} // namespace velor
