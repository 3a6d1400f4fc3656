/*
 * Records what a file was and later tells whether it changed, trying the cheap tests first: the
 * status alone, then the size, and the content hash last. std::hash is only bound to repeat its
 * values within one run of the program, so stamps are not for storing.
 */
#include "platform/svg/FileStamp.h"

#include "platform/svg/RegularFile.h"

#include <functional>
#include <limits>

namespace velor::svg {

FileStamp FileStamp::Of(const struct stat& status, std::string_view bytes) {
    FileStamp stamp;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.modifiedSeconds = status.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = status.st_mtim.tv_nsec;
    stamp.hash = std::hash<std::string_view>{}(bytes);
    return stamp;
}

bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    if (status.st_dev == stamp.device && status.st_ino == stamp.inode &&
        static_cast<std::uint64_t>(status.st_size) == stamp.size &&
        status.st_mtim.tv_sec == stamp.modifiedSeconds &&
        status.st_mtim.tv_nsec == stamp.modifiedNanoseconds)
        return false;
    if (static_cast<std::uint64_t>(status.st_size) != stamp.size)
        return true;
    // A new inode or time alone decides nothing: a copy with the same size and hash counts as
    // unchanged. A file that cannot be read counts as changed.
    const LinkedBytes now = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
    if (!now.problem.empty())
        return true;
    const std::string_view text(reinterpret_cast<const char*>(now.bytes.data()), now.bytes.size());
    return std::hash<std::string_view>{}(text) != stamp.hash;
}

} // namespace velor::svg
