/*
 * Provides the bounds-checked pixel access and the blending that the painters build on.
 * Single-pixel calls ignore positions outside the raster, while rectangle calls first clip with
 * Intersect and then visit what is left. Blend and BlendRect both end in BlendPixel, which holds
 * the colour arithmetic.
 */
#include "platform/images/RgbaRaster.h"

#include <algorithm>
#include <stdexcept>

namespace velor::images {

RgbaRaster::RgbaRaster(std::int32_t width, std::int32_t height, std::uint32_t fill) {
    // Checked before any memory is taken, with the product in 64 bits. Both limits matter: 16384 x
    // 4096 is exactly MaxPixels and passes, while 16384 x 16384 is within MaxSide but four times
    // too many pixels.
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide ||
        std::int64_t{width} * height > MaxPixels)
        throw std::length_error("a raster of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels is too large");
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

std::uint32_t RgbaRaster::At(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void RgbaRaster::Set(std::int32_t x, std::int32_t y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = rgba;
}

void RgbaRaster::Blend(std::int32_t x, std::int32_t y, Framework::Theme::ARGB color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint32_t& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(x)];
    pixel = BlendPixel(pixel, color);
}

void RgbaRaster::BlendRect(const CRect& rect, Framework::Theme::ARGB color) {
    const CRect area = Intersect(rect, Bounds());
    for (std::int32_t y = area.top; y < area.bottom; ++y)
        for (std::int32_t x = area.left; x < area.right; ++x)
            Blend(x, y, color);
}

bool RgbaRaster::AnyPainted(const CRect& rect) const {
    const CRect area = Intersect(rect, Bounds());
    // Only the low byte, the alpha, is tested, so a pixel with colour but zero alpha counts as
    // unpainted.
    for (std::int32_t y = area.top; y < area.bottom; ++y)
        for (std::int32_t x = area.left; x < area.right; ++x)
            if ((At(x, y) & 0xFFu) != 0)
                return true;
    return false;
}

std::uint32_t BlendPixel(std::uint32_t below, Framework::Theme::ARGB color) {
    const std::uint32_t sa = color.Alpha();
    if (sa == 0xFF)
        return color.value;
    // Besides saving work, this keeps outA at 1 or more, so the division in channel cannot be by
    // zero.
    if (sa == 0)
        return below;
    const std::uint32_t da = below & 0xFFu;
    // Non-premultiplied source-over, in 0..255 steps: out = src·sa + dst·da·(1 − sa).
    const std::uint32_t dw = da * (255 - sa) / 255;
    // dw is the share the lower pixel keeps. With sa = 128 over an opaque pixel, dw = 255 * 127 /
    // 255 = 127 and outA = 255, so opaque stays opaque.
    const std::uint32_t outA = sa + dw;
    auto channel = [&](int shift) {
        const std::uint32_t s = (color.value >> shift) & 0xFFu;
        const std::uint32_t d = (below >> shift) & 0xFFu;
        // A weighted mean with weights sa and dw; outA / 2 rounds it to nearest. In the case
        // above, white over black gives (32640 + 127) / 255 = 128.
        return ((s * sa + d * dw + outA / 2) / outA) & 0xFFu;
    };
    return channel(24) << 24 | channel(16) << 16 | channel(8) << 8 | outA;
}

CRect Intersect(const CRect& rect, const CRect& bounds) {
    CRect r{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
            std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
    // Rectangles that only touch count as apart: 0..10 and 10..20 give left 10 and right 10.
    // Returning the zero rectangle spares callers an inverted one.
    if (r.right <= r.left || r.bottom <= r.top)
        return {};
    return r;
}

} // namespace velor::images
