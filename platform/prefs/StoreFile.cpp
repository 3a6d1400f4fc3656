#include "platform/prefs/StoreFile.h"

#include "platform/prefs/StoreTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velor::prefs {

namespace {

/// The kernel gives up after 40 links; so do we, and call it a loop.
constexpr int kMaxLinks = 40;

/// How often a lock that waits for a time tries again.
constexpr std::chrono::milliseconds kLockRetry{10};

std::string Describe(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a regular file";
    if (S_ISCHR(mode))
        return "is a character device, not a regular file";
    if (S_ISBLK(mode))
        return "is a block device, not a regular file";
    if (S_ISSOCK(mode))
        return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string Reason(int error) {
    return error == ELOOP ? "is a loop of symbolic links" : std::strerror(error);
}

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    /// Closes now, answering the error close reported (0 for none).
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

/// Writes all of data; answers 0 or the error.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

/// Opens the regular file at path, never through a link, and never waiting on a FIFO put there.
Descriptor OpenRegular(const std::filesystem::path& path, int access, struct stat& status) {
    Descriptor fd(::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0)
        Fail(errno, path.string());
    if (::fstat(fd.Get(), &status) != 0)
        Fail(errno, path.string());
    if (!S_ISREG(status.st_mode))
        Fail(EINVAL, path.string() + " " + Describe(status.st_mode));
    return fd;
}

} // namespace

StoreTarget ResolveStoreTarget(const std::filesystem::path& file) {
    StoreTarget target;
    target.path = file;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.path.c_str(), &status) != 0) {
            const int error = errno;
            if (error == ENOENT) {
                target.kind = StoreTarget::Kind::Missing;
            } else {
                target.kind =
                    error == ELOOP ? StoreTarget::Kind::Refused : StoreTarget::Kind::Unreachable;
                target.problem = Reason(error);
            }
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (S_ISREG(status.st_mode)) {
                target.kind = StoreTarget::Kind::Regular;
            } else {
                target.kind = StoreTarget::Kind::Refused;
                target.problem = Describe(status.st_mode);
            }
            return target;
        }
        if (links == kMaxLinks) {
            // A loop has no end to name: wherever the count ran out is no truer than the start.
            target.kind = StoreTarget::Kind::Refused;
            target.path = file;
            target.throughLink = false;
            target.problem = Reason(ELOOP);
            return target;
        }
        std::error_code ec;
        const auto link = std::filesystem::read_symlink(target.path, ec);
        if (ec) {
            target.kind = StoreTarget::Kind::Unreachable;
            target.problem = ec.message();
            return target;
        }
        target.path = link.is_absolute() ? link : target.path.parent_path() / link;
        target.throughLink = true;
    }
}

StoreFileText ReadStoreFile(const std::filesystem::path& path, std::size_t maxBytes) {
    StoreFileText file;
    // O_NONBLOCK: a FIFO put there since the path was looked at opens at once and is refused.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error == ENOENT) {
            file.result = StoreFileText::Result::Missing;
        } else {
            file.result = StoreFileText::Result::Refused;
            // O_NOFOLLOW: a link put there since its links were followed.
            file.problem = error == ELOOP ? "was replaced by a symbolic link meanwhile"
                                          : std::string("cannot be read: ") + Reason(error);
        }
        return file;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        file.result = StoreFileText::Result::Refused;
        file.problem = std::string("cannot be read: ") + Reason(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.result = StoreFileText::Result::Refused;
        file.problem = Describe(status.st_mode);
        return file;
    }
    char buffer[65536];
    while (file.text.size() <= maxBytes) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            file.result = StoreFileText::Result::Refused;
            file.problem = std::string("cannot be read: ") + Reason(errno);
            file.text.clear();
            return file;
        }
        if (got == 0)
            break;
        file.text.append(buffer, static_cast<std::size_t>(got));
    }
    file.result = StoreFileText::Result::Read;
    file.tooLarge = file.text.size() > maxBytes;
    if (file.tooLarge)
        file.text.resize(maxBytes);
    // A file nobody may write is one its owner protected: not even a process that could replace
    // it anyway (root, or anyone through the rename) overwrites it.
    file.readOnly =
        (status.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
    file.mode = status.st_mode & 07777;
    file.owner = status.st_uid;
    file.group = status.st_gid;
    file.links = status.st_nlink;
    return file;
}

StoreLock::StoreLock(const std::filesystem::path& path) : lockFile_(LockPath(path)) {
    Take(nullptr);
}

StoreLock::StoreLock(const std::filesystem::path& path, const StoreLockWait& wait)
    : lockFile_(LockPath(path)) {
    Take(&wait);
}

void StoreLock::Take(const StoreLockWait* wait) {
    const auto deadline =
        std::chrono::steady_clock::now() + (wait ? wait->longest : std::chrono::milliseconds(0));
    bool toldOfWait = false;
    // Whether fd now holds the lock; false when the wait ran out.
    const auto lock = [&](int fd) {
        if (!wait) {
            while (::flock(fd, LOCK_EX) != 0)
                if (errno != EINTR)
                    Fail(errno, lockFile_.string());
            return true;
        }
        // flock cannot wait for a time: try again and again until the deadline.
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                Fail(errno, lockFile_.string());
            if (!toldOfWait && wait->onWait)
                wait->onWait();
            toldOfWait = true;
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return false;
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(deadline - now, kLockRetry));
        }
    };
    // A handful of tries is plenty: each failure means another holder removed the file in between.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        Descriptor fd(::open(lockFile_.c_str(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                             0600));
        if (fd.Get() < 0)
            Fail(errno, lockFile_.string());
        struct stat held {};
        if (::fstat(fd.Get(), &held) != 0)
            Fail(errno, lockFile_.string());
        if (!S_ISREG(held.st_mode))
            Fail(EINVAL, lockFile_.string() + " " + Describe(held.st_mode));
        if (!lock(fd.Get()))
            Fail(ETIMEDOUT, lockFile_.string());
        struct stat named {};
        if (::lstat(lockFile_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            fd_ = fd.Release();
            return;
        }
        // The last holder removed the file we locked: lock the one there now.
    }
    Fail(EAGAIN, lockFile_.string());
}

StoreLock::~StoreLock() {
    // Removed while still held, so no one can lock this file after it left the folder unnoticed.
    ::unlink(lockFile_.c_str());
    ::close(fd_);
}

void ReplaceFile(const std::filesystem::path& path, const std::string& text,
                 const std::optional<FileIdentity>& keep) {
    std::filesystem::path temporary;
    int opened = -1;
    for (int attempt = 0; opened < 0; ++attempt) {
        temporary = TemporaryPath(path, attempt);
        opened =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (opened < 0 && (errno != EEXIST || attempt == 100))
            Fail(errno, path.string());
    }
    Descriptor fd(opened);
    int error = WriteAll(fd.Get(), text.data(), text.size());
    if (error == 0 && keep) {
        // The owner first: changing it may clear permission bits that the mode then restores.
        struct stat made {};
        if (::fstat(fd.Get(), &made) == 0 &&
            (made.st_uid != keep->owner || made.st_gid != keep->group)) {
            // Only root may give a file away; anyone else's new file stays their own.
            [[maybe_unused]] const bool givenAway =
                ::fchown(fd.Get(), keep->owner, keep->group) == 0;
        }
        if (::fchmod(fd.Get(), keep->mode) != 0)
            error = errno;
    }
    if (error == 0 && ::fsync(fd.Get()) != 0)
        error = errno;
    if (const int closed = fd.Close(); error == 0)
        error = closed;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail(error, path.string());
    }
    // The rename is durable once the folder is.
    const auto folder = path.parent_path();
    Descriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0)
        ::fsync(directory.Get());
}

void WriteInPlace(const std::filesystem::path& path, const std::string& text) {
    struct stat status {};
    Descriptor fd = OpenRegular(path, O_WRONLY, status);
    // Room for the whole text first, where the filesystem can promise it, so that a full disk
    // fails the save before the file changes.
    if (!text.empty() &&
        ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(text.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        Fail(errno, path.string());
    // The new text goes over the old from the start, padded with spaces (which JSON ignores) to
    // the old length, and the file is cut to the text after. So a process killed at any point
    // leaves a file that reads as the old text or the new one, except that a text of more than a
    // page may be cut between pages, old pages after new ones. A crash of the machine before the
    // sync may leave any mix of old and new blocks; the next start then most likely finds the
    // file malformed, and a save sets it aside.
    std::string padded = text;
    if (status.st_size > 0 && padded.size() < static_cast<std::size_t>(status.st_size))
        padded.resize(static_cast<std::size_t>(status.st_size), ' ');
    int error = WriteAll(fd.Get(), padded.data(), padded.size());
    if (error == 0 && ::ftruncate(fd.Get(), static_cast<off_t>(text.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd.Get()) != 0)
        error = errno;
    if (const int closed = fd.Close(); error == 0)
        error = closed;
    if (error != 0)
        Fail(error, path.string());
}

void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct stat status {};
    Descriptor in = OpenRegular(from, O_RDONLY, status);
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        Fail(errno, to.string());
    int error = 0;
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(in.Get(), buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        error = WriteAll(out.Get(), buffer, static_cast<std::size_t>(got));
    }
    if (error == 0 && ::fchmod(out.Get(), status.st_mode & 0777) != 0)
        error = errno;
    if (error == 0 && ::fsync(out.Get()) != 0)
        error = errno;
    if (const int closed = out.Close(); error == 0)
        error = closed;
    if (error != 0) {
        ::unlink(to.c_str());
        Fail(error, to.string());
    }
}

} // namespace velor::prefs
