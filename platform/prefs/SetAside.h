#pragma once

#include <cstddef>
#include <filesystem>

namespace velor::prefs {

/// How many set-aside copies of a store are kept, so that a store found broken at every start
/// does not fill the disk.
inline constexpr std::size_t kKeptSetAsideCopies = 10;

/// How a file is set aside.
enum class AsideBy {
    Rename, // the file itself moves: the store's name is free for a new file
    Copy,   // a copy is made, for a file of several names that is then written over in place
};

/// Keeps a malformed store file beside itself, moved or copied: as "<file>.bad", or, when anything
/// bears a name of that kind already, as "<file>.bad.<n>" with n one more than the highest there
/// ("<file>.bad" counting as 1). No name in use is ever replaced. Then removes the oldest copies
/// past kKeptSetAsideCopies: regular files of those names only, never the one just made. Answers
/// the path of the copy; throws std::system_error naming the path it could not make.
/// Call it under the store's lock, so that two saves never pick one name.
std::filesystem::path SetAside(const std::filesystem::path& file, AsideBy by);

} // namespace velor::prefs
