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
// The longest name a folder holds on Linux's filesystems.
constexpr std::size_t kNameMax = 255;

/// The part of a store's name its temporary with that suffix starts with: the whole name, or as
/// much of it as leaves room for the suffix.
std::string_view StorePart(std::string_view store, std::size_t suffix) {
    return store.substr(0, suffix < kNameMax ? std::min(store.size(), kNameMax - suffix) : 0);
}

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether name is "<store>.tmp<digits>-<digits>", the store's name cut as TemporaryPath cuts it.
bool IsTemporaryOf(std::string_view name, std::string_view store) {
    const auto tag = name.rfind(kTag);
    if (tag == std::string_view::npos)
        return false;
    store = StorePart(store, name.size() - tag);
    if (tag != store.size() || !name.starts_with(store))
        return false;
    name.remove_prefix(store.size() + kTag.size());
    const auto dash = name.find('-');
    return dash != std::string_view::npos && IsNumber(name.substr(0, dash)) &&
           IsNumber(name.substr(dash + 1));
}

} // namespace

std::filesystem::path TemporaryPath(const std::filesystem::path& path, int attempt) {
    const std::string suffix =
        std::string(kTag) + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // A store of a long name still saves: its name is cut to leave room for the suffix.
    const std::string store = path.filename().native();
    return path.parent_path() / (std::string(StorePart(store, suffix.size())) + suffix);
}

std::filesystem::path LockPath(const std::filesystem::path& path) {
    constexpr std::string_view kSuffix = ".lock";
    const std::string store = path.filename().native();
    return path.parent_path() /
           (std::string(StorePart(store, kSuffix.size())) + std::string(kSuffix));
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
