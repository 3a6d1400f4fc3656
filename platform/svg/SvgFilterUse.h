#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace velor::svg {

/// The reference inside a `filter` property that is one `url(...)` ("#blur", quotes taken off);
/// nullopt for `none`, filter functions, a list of several filters, or anything malformed, which
/// the effects list does not show.
std::optional<std::string_view> FilterReference(std::string_view value);

/// The color-interpolation-filters a filter element inherits from its ancestors: the nearest one
/// that sets it (style sheets aside), else SVG's initial linearRGB.
std::string InheritedColourInterpolation(pugi::xml_node filter);

} // namespace velor::svg
