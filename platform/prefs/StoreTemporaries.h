#pragma once

#include <filesystem>

namespace velor::prefs {

/// The new file a save of path writes before renaming it over path: "<path>.tmp<pid>-<attempt>",
/// with path's file name cut where the whole would be longer than a folder holds.
std::filesystem::path TemporaryPath(const std::filesystem::path& path, int attempt);

/// The lock file a save of path holds (StoreLock): "<path>.lock", with path's file name cut where
/// the whole would be longer than a folder holds.
std::filesystem::path LockPath(const std::filesystem::path& path);

/// Removes the temporaries of path's saves that were killed between writing and renaming: the
/// regular files beside path named as TemporaryPath names them, whatever their pid and attempt.
/// Links, folders and anything else of those names stay, as do other names. Call it only while
/// holding path's StoreLock; nothing that goes wrong here fails a save.
void RemoveStaleTemporaries(const std::filesystem::path& path);

} // namespace velor::prefs
