/*
 * Computes which pixels of a horizontal strip belong to one image. Each cell has the image's size
 * scaled to the strip's resolution, so the index alone fixes its place; nothing is drawn here.
 */
#include "platform/images/ImageStrip.h"

#include "host/images/IDeviceContext.h"
#include "host/images/IImage.h"
#include "host/images/IMetrics.h"

#include <algorithm>
#include <limits>

namespace velor::images {

std::optional<CRect> StripCell(Framework::IDeviceContext* strip, const Framework::IImage& image,
                               std::int32_t index) {
    if (!strip || index < 0 || !image.IsValid())
        return std::nullopt;
    const std::int64_t dpi = strip->GetMetrics().GetDPI();
    if (dpi <= 0)
        return std::nullopt;
    // Adding 48 rounds to the nearest pixel: 16 at 144 dpi gives (2304 + 48) / 96 = 24. A tiny
    // image still gets one pixel.
    const std::int64_t w = std::max<std::int64_t>(1, (image.GetWidth() * dpi + 48) / 96);
    const std::int64_t h = std::max<std::int64_t>(1, (image.GetHeight() * dpi + 48) / 96);
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    // Checked in 64 bits before the narrowing casts below, since w * (index + 1) is the cell's
    // right edge.
    if (w > limit || h > limit || w * (std::int64_t{index} + 1) > limit)
        return std::nullopt;
    return CRect{static_cast<std::int32_t>(w * index), 0,
                 static_cast<std::int32_t>(w * (index + 1)), static_cast<std::int32_t>(h)};
}

} // namespace velor::images
