#pragma once

#include <pugixml.hpp>

#include <string>

namespace velor {
class SvgDrawing;
}

namespace opdock {

/// Prefixed to every id of a drawing shown in the page, so that no id of the file can stand for
/// one of the page's own elements.
inline constexpr const char* kDrawingIdPrefix = "op-d-";

/// The drawing's SVG as the page may show it inline: SVG elements alone (no scripts, no
/// `foreignObject`, no animations, nothing of another namespace), no event attributes, no link
/// that is not to a fragment of the drawing or an embedded PNG, JPEG or GIF (an image's link to
/// a PNG or JPEG file beside the drawing is embedded, InlinedImage), no CSS that fetches
/// or imports; inline styles become presentation attributes (the page's policy applies no
/// inline CSS). Every object's element carries its object id in `data-op-id`. The drawing's
/// style sheets come apart from it, cleaned the same way, for the page to apply through its own
/// sheets.
struct SanitisedDrawing {
    std::string svg;
    std::string css;
};
SanitisedDrawing SanitisedSvg(const velor::SvgDrawing& drawing);

/// An `svg` element made here rather than read from the file (one holding a filter written from
/// an effects stack), cleaned as a drawing is: its text. Its ids get the drawing's prefix too.
std::string SanitisedMarkup(pugi::xml_node svg);

} // namespace opdock
