// A folder of this process's own under $TMPDIR (default /tmp) for targets that read and write
// files: made on first use, removed at exit, so parallel fuzzing jobs never share files and nothing
// is left behind. Saves sync to disk; a long run is far faster with TMPDIR on a memory filesystem.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzing {

inline const std::filesystem::path& ScratchFolder(const char* prefix) {
    static const std::filesystem::path folder = [prefix] {
        const char* const tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::error_code ec;
        const auto made = std::filesystem::canonical(pattern, ec);
        if (ec)
            std::abort();
        return made;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

/// Empties folder except the files named in keep.
template <typename Names> void ClearFolder(const std::filesystem::path& folder, const Names& keep) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        bool kept = false;
        for (const auto& name : keep)
            kept = kept || it->path().filename() == name;
        if (!kept) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
}

/// Writes bytes to file, replacing it; false when it cannot.
inline bool WriteFile(const std::filesystem::path& file, const std::uint8_t* data,
                      std::size_t size) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

} // namespace fuzzing
