#include "platform/prefs/StoreTemporaries.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace velor::prefs {

namespace {

constexpr std::string_view kTag = ".tmp";

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether name is "<store>.tmp<digits>-<digits>".
bool IsTemporaryOf(std::string_view name, std::string_view store) {
    if (!name.starts_with(store) || !name.substr(store.size()).starts_with(kTag))
        return false;
    name.remove_prefix(store.size() + kTag.size());
    const auto dash = name.find('-');
    return dash != std::string_view::npos && IsNumber(name.substr(0, dash)) &&
           IsNumber(name.substr(dash + 1));
}

} // namespace

std::filesystem::path TemporaryPath(const std::filesystem::path& path, int attempt) {
    auto temporary = path;
    temporary += std::string(kTag) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    return temporary;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    // Which temporaries are stale is decided by the lock alone. A save makes its temporary only
    // while it holds the store's lock, and renames or removes it before it lets go; the kernel
    // lets go of the lock of a process that dies. So while this process holds the lock, every
    // temporary of the store was left by a save that is no more. The pid in the name proves
    // nothing (pids are reused, and one of another machine sharing the folder, or of another
    // container, cannot be looked up), and no age is both short enough to matter and surely
    // longer than a slow save.
    const auto folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const auto store = path.filename().native();
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        if (!IsTemporaryOf(entry->path().filename().native(), store))
            continue;
        // lstat and unlink never follow a link, and unlink never removes a folder.
        struct stat status {};
        if (::lstat(entry->path().c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(entry->path().c_str());
    }
}

} // namespace velor::prefs
