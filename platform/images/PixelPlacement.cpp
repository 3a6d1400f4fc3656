/*
 * Draws a raster into another in two steps: PlacePixels works out the destination rectangle from
 * the size, resolution and placement bits, and DrawPixels resamples the source into that
 * rectangle. An empty rectangle from the first step makes the second draw nothing.
 */
#include "platform/images/PixelPlacement.h"

#include <algorithm>

namespace velor::images {

CRect PlacePixels(std::int32_t width, std::int32_t height, const Framework::DazoParams& params) {
    using namespace Framework::DazoPlacement;
    const CRect& r = params.rect;
    const std::int64_t roomW = r.Width();
    const std::int64_t roomH = r.Height();
    if (width <= 0 || height <= 0 || roomW <= 0 || roomH <= 0 || params.dpi <= 0)
        return {};
    if (params.placement & Stretch)
        return r;
    std::int64_t w = std::max<std::int64_t>(1, (std::int64_t{width} * params.dpi + 48) / 96);
    std::int64_t h = std::max<std::int64_t>(1, (std::int64_t{height} * params.dpi + 48) / 96);
    // Cross-multiplying compares w / roomW with h / roomH without losing fractions, and the
    // tighter side decides. For 32 x 16 in a room of 20 x 20, 640 > 320, so h becomes 16 * 20 / 32
    // = 10 and w becomes 20.
    if (w > roomW || h > roomH) {
        // Shrink to fit, keeping the proportions.
        if (w * roomH > h * roomW) {
            h = std::max<std::int64_t>(1, h * roomW / w);
            w = roomW;
        } else {
            w = std::max<std::int64_t>(1, w * roomH / h);
            h = roomH;
        }
    }
    const std::int64_t left =
        r.left + ((params.placement & CenterHorizontally) ? (roomW - w) / 2 : 0);
    const std::int64_t top = r.top + ((params.placement & CenterVertically) ? (roomH - h) / 2 : 0);
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
            static_cast<std::int32_t>(left + w), static_cast<std::int32_t>(top + h)};
}

void DrawPixels(RgbaRaster& target, const RgbaRaster& pixels, const CRect& dest,
                std::uint32_t effect) {
    const std::int64_t w = dest.Width();
    const std::int64_t h = dest.Height();
    if (w <= 0 || h <= 0 || pixels.Width() <= 0 || pixels.Height() <= 0)
        return;
    // Clipping limits only the loops. Source positions are still counted from dest, so a partly
    // hidden image is cut off, not squeezed.
    const CRect visible = Intersect(dest, target.Bounds());
    for (std::int32_t y = visible.top; y < visible.bottom; ++y) {
        // y - dest.top stays below h, so sy stays below the source height: with 16 rows over 24,
        // the last row gives 23 * 16 / 24 = 15.
        const auto sy =
            static_cast<std::int32_t>((std::int64_t{y} - dest.top) * pixels.Height() / h);
        for (std::int32_t x = visible.left; x < visible.right; ++x) {
            const auto sx =
                static_cast<std::int32_t>((std::int64_t{x} - dest.left) * pixels.Width() / w);
            std::uint32_t p = pixels.At(sx, sy);
            if (effect == Framework::DazoEffect::Disabled) {
                // The weights add up to 100, which keeps grey within 0..255: 0x2F6FB7FF gives 9972
                // / 100 = 99, and its alpha becomes 127.
                const std::uint32_t grey =
                    (((p >> 24) & 0xFF) * 30 + ((p >> 16) & 0xFF) * 59 + ((p >> 8) & 0xFF) * 11) /
                    100;
                p = grey << 24 | grey << 16 | grey << 8 | ((p & 0xFF) / 2);
            }
            target.Blend(x, y, Framework::Theme::ARGB(p));
        }
    }
}

} // namespace velor::images
