#pragma once

#include "platform/svg/FileStamp.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velor::svg {

/// The bytes of a file a drawing links to, or why there are none. Only a regular file is read: what
/// stat calls anything else is not opened, and the file is opened without waiting (should a FIFO
/// or a device be swapped in meanwhile, it answers at once) and refused by what fstat says of the
/// opened file.
struct LinkedBytes {
    std::vector<std::uint8_t> bytes;
    /// Empty when the bytes were read: "no such file or directory", "not a regular file", ...
    std::string problem;
    /// The file read (its hash of the bytes read), when they were.
    FileStamp stamp;
};

/// The whole file; a larger one than maxBytes is refused.
LinkedBytes ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);
/// At most its first bytes, whatever its size: enough to tell what a file is.
LinkedBytes ReadRegularFileHead(const std::filesystem::path& file, std::size_t bytes);

} // namespace velor::svg
