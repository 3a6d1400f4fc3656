#include "platform/svg/RegularFile.h"

#include "platform/drawing/DrawingReader.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velor::svg {
namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

LinkedBytes Read(const std::filesystem::path& file, std::size_t maxBytes, bool head) {
    LinkedBytes out;
    // What is no regular file is not even opened: opening a FIFO lets its writer go on, and some
    // devices act when opened. The opened file is checked again below, as it may have changed.
    struct stat before {};
    if (::stat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        out.problem = "not a regular file";
        return out;
    }
    errno = 0;
    const Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) {
        out.problem = LastFileErrorText();
        return out;
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) {
        out.problem = LastFileErrorText();
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.problem = "not a regular file";
        return out;
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > maxBytes && !head) {
        out.problem = "larger than " + std::to_string(maxBytes >> 20) + " MB";
        return out;
    }
    out.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    std::size_t got = 0;
    while (got < out.bytes.size()) {
        const ssize_t n = ::read(d.fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.problem = LastFileErrorText();
            out.bytes.clear();
            return out;
        }
        if (n == 0)
            break; // shrank since fstat: what is there
        got += static_cast<std::size_t>(n);
    }
    out.bytes.resize(got);
    out.stamp = FileStamp::Of(
        st, std::string_view(reinterpret_cast<const char*>(out.bytes.data()), out.bytes.size()));
    return out;
}

} // namespace

LinkedBytes ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    return Read(file, maxBytes, false);
}

LinkedBytes ReadRegularFileHead(const std::filesystem::path& file, std::size_t bytes) {
    return Read(file, bytes, true);
}

} // namespace velor::svg
