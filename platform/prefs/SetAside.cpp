#include "platform/prefs/SetAside.h"

#include "platform/prefs/StoreFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velor::prefs {

namespace {

namespace fs = std::filesystem;

/// The number of a set-aside copy of store from its name: 1 for "<store>.bad", n for
/// "<store>.bad.<n>" (decimal, no leading zero, below a billion); none for any other name.
std::optional<unsigned> CopyNumber(std::string_view name, std::string_view store) {
    constexpr std::string_view suffix = ".bad";
    if (!name.starts_with(store) || !name.substr(store.size()).starts_with(suffix))
        return std::nullopt;
    name.remove_prefix(store.size() + suffix.size());
    if (name.empty())
        return 1;
    if (name.size() < 2 || name.size() > 10 || name[0] != '.' || name[1] == '0')
        return std::nullopt;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return number;
}

fs::path CopyPath(const fs::path& file, unsigned number) {
    auto path = file;
    path += number == 1 ? ".bad" : ".bad." + std::to_string(number);
    return path;
}

/// Renames from to to unless to names something: answers 0 or the error.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A filesystem that cannot refuse to replace: look first. Every save of a store holds its
    // lock, so none of them can make the name in between.
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool IsRegularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

fs::path SetAside(const fs::path& file, AsideBy by) {
    const auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const auto store = file.filename().string();
    struct Copy {
        unsigned number;
        fs::path path;
    };
    std::vector<Copy> copies; // the regular files among them
    unsigned highest = 0;
    std::error_code ec;
    // A folder that cannot be listed still takes the file: the rename never replaces a name.
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const auto number = CopyNumber(entry->path().filename().native(), store);
        if (!number)
            continue;
        highest = std::max(highest, *number);
        if (IsRegularFile(entry->path()))
            copies.push_back({*number, entry->path()});
    }

    fs::path aside;
    for (unsigned number = highest + 1;; ++number) {
        aside = CopyPath(file, number);
        int error = 0;
        if (by == AsideBy::Rename) {
            error = RenameWithoutReplacing(file, aside);
        } else {
            try {
                CopyFile(file, aside);
            } catch (const std::system_error& e) {
                error = e.code().value();
            }
        }
        if (error == 0)
            break;
        // A name made since the folder was listed, by something that does not take the lock.
        if (error != EEXIST || number > highest + 100)
            throw std::system_error(error, std::generic_category(), aside.string());
    }

    // The copy just made is the newest and not among them: it is always kept.
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.number < b.number; });
    const std::size_t keptOlder = kKeptSetAsideCopies - 1;
    for (std::size_t n = 0; n + keptOlder < copies.size(); ++n)
        if (IsRegularFile(copies[n].path)) // unlink never follows a link nor removes a folder
            ::unlink(copies[n].path.c_str());
    return aside;
}

} // namespace velor::prefs
