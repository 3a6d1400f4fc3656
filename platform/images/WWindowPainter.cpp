/*
 * Paints rectangles and ellipses by blending pixels straight into the raster behind a device
 * context; a context without such a raster, or an empty rectangle, is left alone. Ellipse edges
 * are not smoothed: the position of a pixel's centre decides whether it gets the line colour, the
 * fill colour or nothing.
 */
#include "host/images/WWindowPainter.h"

#include "platform/images/RasterContext.h"

#include <cmath>

void WWindowPainter::FillSolidRect(Framework::IDeviceContext* dc, const CRect& rect,
                                   Framework::Theme::ARGB color) const {
    velor::images::RgbaRaster* raster = velor::images::RasterOf(dc);
    if (!raster || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    raster->BlendRect(rect, color);
}

void WWindowPainter::DazoEllipse(Framework::IDeviceContext* dc, const CRect& rect, float lineWidth,
                                 Framework::Theme::ARGB line, Framework::Theme::ARGB fill) const {
    velor::images::RgbaRaster* raster = velor::images::RasterOf(dc);
    if (!raster || rect.Width() <= 0 || rect.Height() <= 0 || !std::isfinite(lineWidth))
        return;
    // The line straddles the ellipse's edge. For a rectangle 10 wide and a line of 2, the radius
    // of 5 becomes 6 outside and 4 inside, so the line reaches one pixel beyond the rectangle.
    const double halfLine = lineWidth > 0 ? lineWidth / 2.0 : 0.0;
    const double cx = (double(rect.left) + rect.right) / 2.0;
    const double cy = (double(rect.top) + rect.bottom) / 2.0;
    const double rx = rect.Width() / 2.0;
    const double ry = rect.Height() / 2.0;
    const double outerX = rx + halfLine;
    const double outerY = ry + halfLine;
    const double innerX = rx - halfLine;
    const double innerY = ry - halfLine;
    // Inside an ellipse of radii (a, b): strictly, so that a pixel centre on the edge stays out.
    auto inside = [&](double dx, double dy, double a, double b) {
        // A line thicker than the ellipse makes the inner radii zero or negative. Nothing is then
        // inside, so the line covers the whole shape, and the division by zero is avoided.
        return a > 0 && b > 0 && (dx * dx) / (a * a) + (dy * dy) / (b * b) < 1.0;
    };
    // Converting a double outside the 32-bit range to an integer is undefined, hence the limits
    // before the casts. Rounding outwards keeps the pixels at the rim among those tested.
    const CRect reach = velor::images::Intersect(
        CRect{static_cast<std::int32_t>(std::floor(std::max(cx - outerX, -2147483648.0))),
              static_cast<std::int32_t>(std::floor(std::max(cy - outerY, -2147483648.0))),
              static_cast<std::int32_t>(std::ceil(std::min(cx + outerX, 2147483647.0))),
              static_cast<std::int32_t>(std::ceil(std::min(cy + outerY, 2147483647.0)))},
        raster->Bounds());
    for (std::int32_t y = reach.top; y < reach.bottom; ++y) {
        for (std::int32_t x = reach.left; x < reach.right; ++x) {
            // Measured from the pixel's centre: in a rectangle from 0 to 4, pixel 0 lies at -1.5
            // and pixel 3 at 1.5, which keeps the shape symmetric.
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            if (!inside(dx, dy, outerX, outerY))
                continue;
            // Each pixel is blended once, so a translucent line shows the background through it,
            // not the fill.
            if (halfLine > 0 && !inside(dx, dy, innerX, innerY))
                raster->Blend(x, y, line);
            else
                raster->Blend(x, y, fill);
        }
    }
}
