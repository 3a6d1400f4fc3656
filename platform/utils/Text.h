#pragma once

#include <string>
#include <string_view>

namespace velor {

/// Host text (wide) to and from UTF-8, for files, terminals and error messages.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
/// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

/// The value of a hexadecimal digit (either case); -1 for any other character, wide ones too.
/// Inline: GUIDs and escapes call it for every digit.
constexpr int HexDigitValue(int c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace velor
