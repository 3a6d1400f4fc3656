#pragma once

#include "host/geometry/CRect.h"
#include "host/images/ARGB.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velor::images {

/// Pixels, row by row from the top, each 0xRRGGBBAA (not premultiplied): what the painters draw
/// into and the PNG writer writes.
class RgbaRaster {
public:
    /// The largest raster made, so that a request for a huge image fails instead of exhausting
    /// memory.
    static constexpr std::int32_t MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = std::int64_t{64} << 20;

    RgbaRaster() = default;
    /// Throws std::length_error for a side below 0 or past the limits.
    RgbaRaster(std::int32_t width, std::int32_t height, std::uint32_t fill = 0);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    CRect Bounds() const { return {0, 0, width_, height_}; }

    /// The pixel at (x, y); 0 (transparent) outside the raster.
    std::uint32_t At(std::int32_t x, std::int32_t y) const;
    /// Overwrites a pixel; nothing outside the raster.
    void Set(std::int32_t x, std::int32_t y, std::uint32_t rgba);
    /// Lays colour over the pixel by its alpha; nothing outside the raster.
    void Blend(std::int32_t x, std::int32_t y, Framework::Theme::ARGB color);
    /// Blends colour over every pixel of rect that lies in the raster.
    void BlendRect(const CRect& rect, Framework::Theme::ARGB color);

    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    /// Whether any pixel of rect (clipped to the raster) is not fully transparent.
    bool AnyPainted(const CRect& rect) const;

    bool operator==(const RgbaRaster&) const = default;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

/// Source-over of colour on an existing 0xRRGGBBAA pixel.
std::uint32_t BlendPixel(std::uint32_t below, Framework::Theme::ARGB color);

/// rect with its edges limited to bounds; empty when they do not meet.
CRect Intersect(const CRect& rect, const CRect& bounds);

} // namespace velor::images
