/*
 * Reads a viewBox and builds the map from its coordinates to a viewport of a given size.
 * ViewBoxTransform divides by the box's width and height, which ParseViewBox guarantees to be
 * finite and above zero.
 */
#include "platform/svg/SvgViewport.h"

#include "platform/svg/SvgNumbers.h"

#include <2geom/transforms.h>

#include <algorithm>
#include <cmath>

namespace velor::svg {

std::optional<ViewBox> ParseViewBox(std::string_view text) {
    const auto numbers = ParseNumberList(text);
    if (!numbers || numbers->size() != 4)
        return std::nullopt;
    const ViewBox box{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!(box.width > 0) || !(box.height > 0) || !std::isfinite(box.width) ||
        !std::isfinite(box.height) || !std::isfinite(box.x) || !std::isfinite(box.y))
        return std::nullopt;
    return box;
}

Geom::Affine ViewBoxTransform(const ViewBox& box, double width, double height,
                              std::string_view preserveAspectRatio) {
    std::string_view align = "xMidYMid";
    bool slice = false;
    {
        std::string_view rest = Trim(preserveAspectRatio);
        if (rest.starts_with("defer"))
            rest = Trim(rest.substr(5));
        const std::size_t blank = rest.find_first_of(" \t\r\n");
        const std::string_view first = rest.substr(0, blank);
        if (!first.empty())
            align = first;
        if (blank != std::string_view::npos)
            slice = Trim(rest.substr(blank)) == "slice";
    }
    double sx = width / box.width;
    double sy = height / box.height;
    // These offsets stand only for "none", where each axis is stretched on its own.
    double tx = -box.x * sx;
    double ty = -box.y * sy;
    if (align != "none") {
        // A 100 by 50 box in a 200 by 200 viewport has scales 2 and 4. The smaller leaves 100
        // spare in y, so YMid shifts by 50; slice takes 4, and extraX is -200, so xMid shifts by
        // -100.
        const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        const double extraX = width - box.width * s;
        const double extraY = height - box.height * s;
        // Any alignment not recognised counts as centred on that axis.
        const double fx = align.starts_with("xMin") ? 0.0 : align.starts_with("xMax") ? 1.0 : 0.5;
        const double fy = align.ends_with("YMin") ? 0.0 : align.ends_with("YMax") ? 1.0 : 0.5;
        tx = -box.x * s + extraX * fx;
        ty = -box.y * s + extraY * fy;
    }
    return Geom::Affine(sx, 0, 0, sy, tx, ty);
}

} // namespace velor::svg
