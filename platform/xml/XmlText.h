#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace VlrXml {

// The trees hold UTF-8; host text is wide. These are the only conversions between the two.
// A wide unit that is no Unicode scalar value (a surrogate, or past U+10FFFF) would be written as
// bytes that read back as something else, so it is written as U+FFFD instead.
std::string ToUtf8(std::wstring_view text);
inline std::wstring ToWide(const char* text) {
    return pugi::as_wide(text);
}
inline std::wstring ToWide(const std::string& text) {
    return pugi::as_wide(text);
}

/// Whether text is an XML name (element or attribute name).
bool IsXmlName(std::wstring_view text);

} // namespace VlrXml
