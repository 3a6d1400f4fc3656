/*
 * Tests whether wide text is an XML name by looking its characters up in two range tables: the
 * first must be in kNameStart, later ones may be in either, and empty text is no name.
 */
#include "platform/xml/XmlText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace VlrXml {
namespace {

using Range = std::pair<char32_t, char32_t>;

// The XML 1.0 (fifth edition) name character classes.
constexpr std::array<Range, 16> kNameStart{{{U':', U':'},
                                            {U'A', U'Z'},
                                            {U'_', U'_'},
                                            {U'a', U'z'},
                                            {0xC0, 0xD6},
                                            {0xD8, 0xF6},
                                            {0xF8, 0x2FF},
                                            {0x370, 0x37D},
                                            {0x37F, 0x1FFF},
                                            {0x200C, 0x200D},
                                            {0x2070, 0x218F},
                                            {0x2C00, 0x2FEF},
                                            {0x3001, 0xD7FF},
                                            {0xF900, 0xFDCF},
                                            {0xFDF0, 0xFFFD},
                                            {0x10000, 0xEFFFF}}};

// Allowed after the first character only, so "a1" is a name and "1a" is not. The first range
// covers both '-' and '.', which are neighbours.
constexpr std::array<Range, 5> kNameOther{
    {{U'-', U'.'}, {U'0', U'9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}}};

template <std::size_t N> bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [c](const Range& r) { return c >= r.first && c <= r.second; });
}

} // namespace

bool IsXmlName(std::wstring_view text) {
    if (text.empty() || !InRanges(kNameStart, static_cast<char32_t>(text.front())))
        return false;
    // Each wchar_t is taken as a whole code point. Surrogates fall in the gap between 0xD7FF and
    // 0xF900, so where wchar_t has 16 bits a name with a character past U+FFFF is refused.
    return std::all_of(text.begin() + 1, text.end(), [](wchar_t w) {
        const auto c = static_cast<char32_t>(w);
        return InRanges(kNameStart, c) || InRanges(kNameOther, c);
    });
}

} // namespace VlrXml
