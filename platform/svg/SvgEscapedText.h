#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velor::svg {

/// Wide text as an XML attribute value that reads back exactly: what XML cannot hold or would
/// change (controls, line breaks, surrogates, values past Unicode) and the backslash itself are
/// written "\u{HEX}" and "\\"; the rest is UTF-8.
std::string EscapeText(std::wstring_view text);
/// Nullopt for a malformed escape.
std::optional<std::wstring> UnescapeText(std::string_view text);

/// Bytes (a narrow text, not necessarily UTF-8) likewise: printable ASCII as it is, any other
/// byte "\x{HEX}".
std::string EscapeBytes(std::string_view bytes);
std::optional<std::string> UnescapeBytes(std::string_view text);

} // namespace velor::svg
