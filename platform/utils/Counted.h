#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velor {

/// A count with its noun, as a person reads it: "1 object", "2 objects", "1 property",
/// "2 properties", "0 checks". The noun is given in the singular; of a phrase ("other kind") the
/// last word takes the plural. English rules: a consonant and "y" become "ies"; "s", "x", "z",
/// "ch" and "sh" take "es"; every other word takes "s".
std::string Counted(std::size_t count, std::string_view noun);
std::wstring Counted(std::size_t count, std::wstring_view noun);

} // namespace velor
