#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velor::svg {

/// The declarations of a style attribute ("a: b; c: d !important"): each property's name in
/// lower case and its value without blanks around it or "!important". Nullopt for text this
/// simple reading could get wrong (comments, quotes, escapes, blocks, a declaration without a
/// name or a colon): a caller then knows nothing of what it sets.
std::optional<std::vector<std::pair<std::string, std::string>>>
ParseStyleAttribute(std::string_view text);

/// ASCII lower case, as CSS compares keywords.
std::string AsciiLower(std::string_view text);

} // namespace velor::svg
