#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velor {
class Document;
class Node;
} // namespace velor

namespace opdock {

class ValueText;

/// A value a panel of the stack shows beside the module's own fields, read-only: the stand-in
/// has no editor for it.
struct PanelValue {
    std::string label;
    std::string value;
    std::string swatch; // "#rrggbb" for a colour, else empty
};

/// What the panel of that title shows of the selection's first object: for the panels of a style
/// category, the values its style sets in that category; for an object's own panel, its box and
/// the numbers of its kind. Empty for any other panel, or nothing selected.
std::vector<PanelValue> PanelValues(const velor::Document& document, std::string_view panel,
                                    const ValueText& values);

/// The colour a style value names, as "#rrggbb": a colour style of the document by name, or a
/// colour written out ("#rgb", "#rrggbb"); empty for anything else.
std::string SwatchOf(const velor::Document& document, std::string_view text);

/// The fill colour of an object's style, as SwatchOf gives it.
std::string FillOf(const velor::Node& node);

} // namespace opdock
