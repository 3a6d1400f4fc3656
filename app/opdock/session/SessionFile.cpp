#include "app/opdock/session/SessionFile.h"

#include "platform/svg/SvgDetect.h"
#include "platform/utils/Text.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace opdock {
namespace {

/// The first bytes of a regular file; the system's reason when it cannot be read.
std::string ReadHead(const std::filesystem::path& file, std::string& problem) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        problem = std::generic_category().message(errno);
        return {};
    }
    std::array<char, 64 * 1024> buffer{};
    std::string head;
    while (head.size() < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size() - head.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            problem = std::generic_category().message(errno);
            break;
        }
        if (n == 0)
            break;
        head.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return head;
}

/// Whether the head is UTF-8 text, a character cut at its end allowed for.
bool IsUtf8Head(std::string_view head, bool whole) {
    if (!whole) {
        // Drop up to three bytes of a character the end of the head cut short.
        std::size_t back = 0;
        while (back < 3 && back < head.size() &&
               (static_cast<unsigned char>(head[head.size() - 1 - back]) & 0xC0) == 0x80)
            ++back;
        if (back < head.size() && static_cast<unsigned char>(head[head.size() - 1 - back]) >= 0xC0)
            head.remove_suffix(back + 1);
    }
    return velor::IsUtf8(head);
}

} // namespace

SessionFileCheck CheckSessionFile(const std::filesystem::path& file) {
    SessionFileCheck check;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        check.problem = error.message();
        return check;
    }
    // A folder opens as a stream that reads nothing: it would pass as an empty session.
    if (std::filesystem::is_directory(status)) {
        check.problem = "is a folder";
        return check;
    }
    // A pipe is read as it comes; a device (/dev/zero) or a socket is no session: it would be
    // read without end.
    if (std::filesystem::is_fifo(status))
        return check;
    if (!std::filesystem::is_regular_file(status)) {
        check.problem = "not a regular file or a pipe";
        return check;
    }
    if (velor::svg::IsSvgFile(file)) {
        check.isDrawing = true;
        return check;
    }
    constexpr std::size_t kHead = 64 * 1024;
    const std::string head = ReadHead(file, check.problem);
    if (!check.problem.empty())
        return check;
    if (!IsUtf8Head(head, head.size() < kHead)) {
        check.problem = "not UTF-8 text";
        return check;
    }
    // No command starts with a brace: a file that does is a drawing.
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    check.isDrawing = first != std::string::npos && head[first] == '{';
    return check;
}

} // namespace opdock
