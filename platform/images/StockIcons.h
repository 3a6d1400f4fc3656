#pragma once

#include "platform/images/RgbaRaster.h"

#include <string>
#include <utility>
#include <vector>

namespace velor::images {

/// The host's stock icons, by key, each 16 x 16 pixels.
std::vector<std::pair<std::wstring, RgbaRaster>> StockIcons();

} // namespace velor::images
