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
int HexDigitValue(int c);

} // namespace velor
