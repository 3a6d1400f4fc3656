#pragma once

#include "host/utils/Any.h"

#include <nlohmann/json_fwd.hpp>

namespace velor {

/// Style property values the drawing model knows how to compare and write out: bool, the integer
/// types, double, and wide or UTF-8 text.
bool SameValue(const VlrUtils::Any& a, const VlrUtils::Any& b);
/// The value as JSON; a value of another type as {"type": its C++ type name}.
nlohmann::json ValueToJson(const VlrUtils::Any& value);
/// A JSON scalar as a style value: true/false as bool, integers as int (int64 when they do not
/// fit), other numbers as double, text as wide text. Throws std::invalid_argument for other JSON.
VlrUtils::Any ValueFromJson(const nlohmann::json& value);

} // namespace velor
