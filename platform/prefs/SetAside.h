#pragma once

#include <cstddef>
#include <filesystem>

namespace velor::prefs {

/// How many set-aside copies of a store are kept, so that a store found broken at every start
/// does not fill the disk.
inline constexpr std::size_t kKeptSetAsideCopies = 10;

/// Moves a malformed store file out of the way, beside itself: to "<file>.bad", or, when anything
/// bears a name of that kind already, to "<file>.bad.<n>" with n one more than the highest there
/// ("<file>.bad" counting as 1). No name in use is ever replaced. Then removes the oldest copies
/// past kKeptSetAsideCopies: regular files of those names only, never the one just made. Answers
/// the path the file now has; throws std::system_error naming the path it could not move it to.
/// Call it under the store's lock, so that two saves never pick one name.
std::filesystem::path SetAside(const std::filesystem::path& file);

} // namespace velor::prefs
