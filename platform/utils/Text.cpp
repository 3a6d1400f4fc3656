/*
 * Converts between wide text and UTF-8 through pugixml, and checks UTF-8 by hand. IsUtf8 takes one
 * sequence at a time: the lead byte sets the length and the top bits, each continuation byte adds
 * six more, and the finished code point is checked for range.
 */
#include "platform/utils/Text.h"

#include <pugixml.hpp>

#include <cstdint>

namespace velor {

std::string ToUtf8(std::wstring_view text) {
    return pugi::as_utf8(std::wstring(text));
}

std::wstring FromUtf8(std::string_view text) {
    return pugi::as_wide(std::string(text));
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms of ASCII, so no two-byte case is needed in the
        // overlong test below.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // For E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

} // namespace velor
