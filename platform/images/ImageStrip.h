#pragma once

#include "host/geometry/CRect.h"

#include <cstdint>
#include <optional>

namespace Framework {
class IDeviceContext;
class IImage;
} // namespace Framework

namespace velor::images {

/// Cell index of a strip for the image: the image's design size scaled to the strip's
/// resolution, cells laid out from the strip's left edge; nullopt for a null strip, a negative
/// index, an invalid image or a cell past the 32-bit range.
std::optional<CRect> StripCell(Framework::IDeviceContext* strip, const Framework::IImage& image,
                               std::int32_t index);

} // namespace velor::images
