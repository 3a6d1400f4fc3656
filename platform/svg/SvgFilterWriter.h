#pragma once

#include "host/styles/Style.h"
#include "platform/svg/SvgEffectRow.h"

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <span>

namespace velor::svg {

/// A rectangle in the user units of the object a filter applies to.
struct SvgBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct SvgFilterWriteOptions {
    /// The object's box: given, the filter's region is set to hold everything its rows draw
    /// (userSpaceOnUse); else the region attributes are left as they are.
    std::optional<SvgBox> objectBox;
};

struct SvgFilterWritten {
    /// Rows written as primitives: visible, with an SVG form their settings fit.
    std::size_t rendered = 0;
    /// Rows kept in the effects namespace only: hidden, or with no SVG form.
    std::size_t kept = 0;
    /// Setting values of a type with no written form, left out.
    std::size_t valuesLeftOut = 0;
};

/// Replaces the content of a filter element with the rows, lowest first: each visible row with an
/// SVG form its settings fit becomes its primitive, chained after the one below it; every other
/// row is kept in the effects namespace, where it renders as nothing. Every row carries its key,
/// name, settings and stacking data there, so ReadSvgFilter gives the same rows back. A filter
/// with nothing to render gets one primitive that passes the object through (SVG draws an object
/// whose filter has no primitive as nothing). The filter's own attributes stay, but for those that
/// would change what the primitives mean (primitiveUnits, href).
SvgFilterWritten WriteSvgFilter(std::span<const SvgEffectRow> rows, pugi::xml_node filter,
                                const SvgFilterWriteOptions& options = {});
/// The rows of a "StackedBitmapEffects" style, as the effects list shows them.
SvgFilterWritten WriteSvgFilter(const Styles::Style& stack, pugi::xml_node filter,
                                const SvgFilterWriteOptions& options = {});

/// The region that holds what the rows draw from an object in box: every step's result, as a
/// step is cut to the region before the next one takes it (a blur spreads three standard
/// deviations, an offset moves).
SvgBox SvgFilterRegion(std::span<const SvgEffectRow> rows, const SvgBox& box);

} // namespace velor::svg
