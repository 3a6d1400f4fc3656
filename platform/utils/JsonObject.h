#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace velor {

/// Reads text that must be one JSON object. On anything else (malformed text, a number too large
/// for any type, another kind of value) answers nullopt and says why in error; never throws.
/// what names the object in that message ("a JSON object of preference keys").
std::optional<nlohmann::json> ParseJsonObject(std::string_view utf8, std::string_view what,
                                              std::string& error);

} // namespace velor
