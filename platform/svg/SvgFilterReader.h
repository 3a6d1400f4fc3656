#pragma once

#include "platform/svg/SvgEffectRow.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace velor::svg {

struct SvgFilterReadOptions {
    /// The color-interpolation-filters the filter element inherits from its ancestors (SVG's
    /// initial value unless the caller resolved another).
    std::string_view inheritedColourInterpolation = "linearRGB";
};

/// What a filter element is to the effects list.
struct SvgFilterRead {
    /// Every primitive is an effect's form, chained in order, or this editor's own record: the
    /// rows are the filter. Otherwise the caller keeps the filter as it is and lists no rows.
    bool recognised = false;
    /// For a filter not recognised: what was not, in a few words.
    std::string reason;
    /// Lowest first: the first primitive is the bottom row.
    std::vector<SvgEffectRow> rows;
};

/// Reads a filter element (of any document: nothing in it is trusted, nothing is changed).
SvgFilterRead ReadSvgFilter(pugi::xml_node filter, const SvgFilterReadOptions& options = {});

} // namespace velor::svg
