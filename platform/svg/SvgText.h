#pragma once

#include "platform/svg/SvgNamespaces.h"

#include <2geom/rect.h>
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace velor::svg {

/// What a text element holds and where it is thought to be. The editor has no fonts: a line's
/// box is estimated from its font size, from 0.8 em above its baseline to 0.2 em below, and half
/// an em wide for each character, placed by its text-anchor.
struct TextReading {
    /// The characters, blanks collapsed as XML space handling does, a line break between lines
    /// (a tspan or flow paragraph that starts a new line).
    std::string content;
    /// In the text's own user space; empty for a text with no characters.
    Geom::OptRect box;
};

/// How the text's lines are laid out: from its x and y (and its tspans' x and y), or as
/// paragraphs wrapped to a width (inline-size), in which case each line holds as many characters
/// as the width takes.
struct TextLayout {
    double x = 0;
    double y = 0;
    double fontSize = 16;
    /// "start", "middle" or "end".
    std::string_view anchor = "start";
    /// The width the text wraps to; 0 when it does not wrap.
    double wrapWidth = 0;
};

/// Reads a `text` element (with its tspan, tref, textPath and a children), or the paragraphs of a
/// `flowRoot` (flowPara, flowDiv, flowSpan), in one pass over its characters.
TextReading ReadText(pugi::xml_node element, const Namespaces& names, const TextLayout& layout);

} // namespace velor::svg
