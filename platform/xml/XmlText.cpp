/*
 * Converts wide text to UTF-8 in two steps: a copy is cleaned unit by unit, keeping its length,
 * and pugixml then encodes it.
 */
#include "platform/xml/XmlText.h"

#include <algorithm>

namespace VlrXml {
namespace {

bool IsScalarValue(wchar_t w) {
    const auto c = static_cast<char32_t>(w);
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}

} // namespace

std::string ToUtf8(std::wstring_view text) {
    std::wstring units(text);
    std::replace_if(
        units.begin(), units.end(), [](wchar_t w) { return !IsScalarValue(w); }, L'\uFFFD');
    return pugi::as_utf8(units);
}

} // namespace VlrXml
