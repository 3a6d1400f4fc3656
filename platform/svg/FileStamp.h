#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <sys/stat.h>

namespace velor::svg {

/// What a file was when a drawing was read from it or saved to it, to tell whether anyone changed
/// it since: which file, its size, its modification time and a hash of its content.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::size_t hash = 0;

    /// The stamp of the file fstat or stat described, holding bytes.
    static FileStamp Of(const struct stat& status, std::string_view bytes);
};

/// Whether the file at path is no longer what stamp says: gone, another file, or other content. A
/// file whose size and time are unchanged is taken as unchanged without reading it; one touched
/// without a change of content is read and found unchanged.
bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp);

} // namespace velor::svg
