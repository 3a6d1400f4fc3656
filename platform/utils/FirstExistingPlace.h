#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace velor {

/// Where a binary finds what it reads: relative to its own folder, in each layout it may run from
/// (as installed, then as built), so no absolute path is compiled in and an install works from any
/// prefix. Answers the first place that exists; the first place when none does, so that an error
/// names where an installed binary looks.
std::filesystem::path FirstExistingPlace(const std::filesystem::path& folder,
                                         std::initializer_list<std::string_view> relatives);

} // namespace velor
