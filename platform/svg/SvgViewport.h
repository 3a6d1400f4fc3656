#pragma once

#include <2geom/affine.h>

#include <optional>
#include <string_view>

namespace velor::svg {

struct ViewBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// "minx miny width height"; nullopt when it is not four numbers or its size is not positive
/// (a viewBox that cannot be used is taken as none).
std::optional<ViewBox> ParseViewBox(std::string_view text);

/// The map of the viewBox onto a viewport of that size at the origin, as preserveAspectRatio says
/// ("xMidYMid meet" when empty; "none" stretches; an unknown value counts as the default).
Geom::Affine ViewBoxTransform(const ViewBox& box, double width, double height,
                              std::string_view preserveAspectRatio);

} // namespace velor::svg
