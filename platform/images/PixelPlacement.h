#pragma once

#include "host/images/DazoParams.h"
#include "platform/images/RgbaRaster.h"

#include <cstdint>

namespace velor::images {

/// Where an image of width x height pixels, designed at 96 pixels per inch, goes in the
/// parameters' rectangle at their resolution: scaled to the resolution, shrunk to fit (keeping
/// its proportions) unless stretched, and placed by the placement bits.
CRect PlacePixels(std::int32_t width, std::int32_t height, const Framework::DazoParams& params);

/// Lays pixels over target within dest, scaled by nearest neighbour; the disabled effect greys
/// them and halves their alpha.
void DrawPixels(RgbaRaster& target, const RgbaRaster& pixels, const CRect& dest,
                std::uint32_t effect);

} // namespace velor::images
