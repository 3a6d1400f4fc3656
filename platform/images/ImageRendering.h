#pragma once

#include "host/geometry/CSize.h"
#include "platform/images/RgbaRaster.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Framework {
class IImage;
class ImageListBase;
} // namespace Framework

namespace velor::images {

/// The resolutions an image can be rendered at.
inline constexpr std::int32_t MinRenderDpi = 1;
inline constexpr std::int32_t MaxRenderDpi = 9600;

/// The image drawn at dpi into a transparent raster of its own, as a control would show it:
/// centred, normal effect. The raster is the image's design size scaled to dpi unless a size is
/// given. Throws std::invalid_argument for a dpi outside MinRenderDpi..MaxRenderDpi or a size
/// below one pixel, std::length_error for a raster past RgbaRaster's limits.
RgbaRaster RenderImage(Framework::IImage& image, std::int32_t dpi,
                       std::optional<CSize> size = std::nullopt);

/// The list's image of that name (made on demand as GetItem makes it) rendered as RenderImage
/// does; nullopt when the list has no such image.
std::optional<RgbaRaster> RenderListEntry(Framework::ImageListBase& list, std::wstring_view name,
                                          std::int32_t dpi,
                                          std::optional<CSize> size = std::nullopt);

} // namespace velor::images
