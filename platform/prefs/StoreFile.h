#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace velor::prefs {

/// Where a store's path leads once its symbolic links are followed, and what is there.
struct StoreTarget {
    enum class Kind {
        Missing,     // nothing there yet: a save makes a file
        Regular,     // a regular file
        Refused,     // something that is never read nor replaced: a folder, device, FIFO,
                     // socket or loop of links
        Unreachable, // the path cannot be looked at (a file in place of a folder, no permission)
    };
    Kind kind = Kind::Missing;
    /// The path at the end of the links: the one read and replaced (for a loop, the path given).
    std::filesystem::path path;
    /// Whether a link was followed to get there (never for a loop).
    bool throughLink = false;
    /// For Refused: what is there ("is a FIFO, not a regular file"); for Unreachable: why
    /// ("Not a directory").
    std::string problem;
};

/// Follows the links of file, never opening anything.
StoreTarget ResolveStoreTarget(const std::filesystem::path& file);

/// What reading a store's target found.
struct StoreFileText {
    enum class Result { Read, Missing, Refused };
    Result result = Result::Missing;
    std::string text;
    /// Read: more than the limit was there; text holds only the first bytes.
    bool tooLarge = false;
    /// Read: the file gives no write permission (to anyone, or to this process).
    bool readOnly = false;
    /// Read: the file's permission bits and owner, kept by the file that replaces it.
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    /// Read: how many names (hard links) the file has.
    nlink_t links = 0;
    /// Refused: why.
    std::string problem;
};

/// Reads the regular file at path (a link's target; a link there now is refused), at most
/// maxBytes and one more. A FIFO or device is never opened for long enough to block.
StoreFileText ReadStoreFile(const std::filesystem::path& path, std::size_t maxBytes);

/// How long a StoreLock waits for another holder, and whom it tells that it waits.
struct StoreLockWait {
    std::chrono::milliseconds longest{0};
    /// Called once, when the lock is found held by another, before waiting for it.
    std::function<void()> onWait;
};

/// An advisory lock (flock) held on the lock file beside path (LockPath) from construction to
/// destruction. Every save of a store or drawing takes it before it reads the file it is about to
/// replace, so saves of several processes follow one another. The lock file is removed while still
/// locked; a waiter that then gets the lock on the removed file sees that and tries again. The
/// kernel lets go of the lock of a process that dies, so a lock file left behind blocks nobody.
class StoreLock {
public:
    /// Blocks until the lock is held; throws std::system_error when the lock file cannot be made.
    explicit StoreLock(const std::filesystem::path& path);
    /// Waits at most wait.longest for another holder to let go; then throws std::system_error
    /// with std::errc::timed_out.
    StoreLock(const std::filesystem::path& path, const StoreLockWait& wait);
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock();

private:
    void Take(const StoreLockWait* wait);

    std::filesystem::path lockFile_;
    int fd_ = -1;
};

/// Permissions and owner for the file that replaces another.
struct FileIdentity {
    mode_t mode;
    uid_t owner;
    gid_t group;
};

/// Replaces (or makes) path with text: a new file beside it, written and synced, renamed over it,
/// and the folder synced. With keep, the new file takes those permissions and (as far as allowed)
/// that owner. Throws std::system_error; nothing is left behind on failure. Call it only while
/// holding path's StoreLock: a temporary found while the lock is held is taken for a leftover.
void ReplaceFile(const std::filesystem::path& path, const std::string& text,
                 const std::optional<FileIdentity>& keep);

/// Writes text over the regular file at path, in place: for a file of several names (hard links),
/// which a rename would split, the other names keeping the old text. Keeps the file's permissions
/// and owner. Not atomic: see the definition for what a crash midway leaves. Throws
/// std::system_error.
void WriteInPlace(const std::filesystem::path& path, const std::string& text);

/// Makes to a copy of the regular file from, with its read, write and execute bits, synced. Never
/// replaces anything: throws std::system_error with EEXIST when to names something, or another
/// error, leaving no copy then.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace velor::prefs
