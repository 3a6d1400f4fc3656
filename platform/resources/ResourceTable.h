#pragma once

#include "platform/resources/ResourceModule.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velor::resources {

/// A table larger than this is not a resource table; refusing it keeps a stray file from being
/// read into memory whole.
inline constexpr std::size_t kMaxTableBytes = 16 * 1024 * 1024;

/// Reads a resource table, UTF-8 JSON of the form
///     {"language": "en", "texts": {"60d7ce35-3622-4d03-bbbb-25d4c29478d1": "%d words", ...}}
/// "language" is optional. Every key is a GUID string (either case; two keys may not differ in
/// case only) and every text a string. Anything else answers nullopt with the reason in error.
std::optional<ResourceModule> ReadResourceTable(std::string_view utf8, std::string& error);

/// Reads the table in a file (a symbolic link is followed); a missing, unreadable, oversized or
/// malformed file, or one that is not a regular file (a folder, device, FIFO, loop of links),
/// answers nullopt with the file and the reason in error.
std::optional<ResourceModule> LoadResourceTable(const std::filesystem::path& file,
                                                std::string& error);

/// Whether text is a GUID string: 36 hexadecimal digits and hyphens in the 8-4-4-4-12 pattern.
bool IsGuidString(std::wstring_view text);

/// The form keys are stored in: ASCII letters in lower case.
std::wstring NormalizeKey(std::wstring_view key);

} // namespace velor::resources
