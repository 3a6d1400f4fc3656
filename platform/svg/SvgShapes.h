#pragma once

#include <2geom/pathvector.h>
#include <2geom/point.h>
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace velor::svg {

/// What the lengths of an element are measured against.
struct LengthContext {
    /// The nearest viewport's size in user units, for percentages.
    Geom::Point viewport{0, 0};
    /// The element's font size in user units, for em and ex.
    double fontSize = 16;
};

/// The outline of a basic shape or path (rect, circle, ellipse, line, polyline, polygon, path) in
/// its own user space, before its transform; rounded corners and markers leave the geometric box
/// alone, so they are not drawn. A shape that draws nothing (a size of zero, no path data) gives
/// an empty path. nullopt, with why in problem, for an attribute that cannot be read.
std::optional<Geom::PathVector> ShapeOutline(std::string_view name, pugi::xml_node element,
                                             const LengthContext& lengths, std::string& problem);

/// A length attribute of the element in user units (default when absent); nullopt, with why in
/// problem, when it is written wrong. axis: 0 x, 1 y, 2 neither (percentages of the diagonal).
std::optional<double> LengthAttribute(pugi::xml_node element, const char* name, int axis,
                                      const LengthContext& lengths, double fallback,
                                      std::string& problem);

} // namespace velor::svg
