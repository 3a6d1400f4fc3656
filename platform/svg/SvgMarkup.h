#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace velor::svg {

/// Where an element lies in the text it was parsed from: its start tag, its content and its end
/// tag, as byte offsets.
struct SvgElementSpan {
    /// Its '<'.
    std::size_t start = 0;
    /// Just after the start tag's '>'.
    std::size_t tagEnd = 0;
    /// Where its end tag starts; tagEnd for an element written empty ("<x/>").
    std::size_t contentEnd = 0;
    /// Just after its end tag (or the start tag of an empty element).
    std::size_t end = 0;
    bool empty = false;
};

/// One attribute of a start tag as written.
struct SvgAttributeSpan {
    std::string_view name;
    /// Where the blanks before its name start.
    std::size_t from = 0;
    /// Where its value starts (just after the opening quote) and ends (at the closing quote).
    std::size_t valueFrom = 0;
    std::size_t valueTo = 0;
    /// Just after its closing quote.
    std::size_t to = 0;
};

struct SvgStartTag {
    /// Just after the element's name.
    std::size_t nameEnd = 0;
    std::vector<SvgAttributeSpan> attributes;
};

/// The element whose start tag begins at start ('<') in text: its tags found by a scan of the
/// markup, which counts nested elements and passes over comments, CDATA sections, processing
/// instructions and quoted values. Nullopt when text there is not an element's markup.
std::optional<SvgElementSpan> ElementSpanAt(std::string_view text, std::size_t start);

/// The attributes of the start tag beginning at start; nullopt when that is no start tag.
std::optional<SvgStartTag> StartTagAt(std::string_view text, std::size_t start);

} // namespace velor::svg
