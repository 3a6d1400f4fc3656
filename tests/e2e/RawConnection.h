#pragma once

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace e2e_test {

/// One TCP connection to 127.0.0.1:port that sends exactly the bytes given, for what no HTTP
/// client sends: floods of headers, bodies dripped or lied about, connections left idle.
class RawConnection {
public:
    explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (fd_ < 0)
            throw std::runtime_error("no socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot connect to port " + std::to_string(port));
        }
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Sends all of text; false once the server has closed the connection (or stopped reading
    /// for `wait`: a server that reads no more is as good as closed).
    bool Send(std::string_view text, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        while (!text.empty()) {
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0)
                return false;
            const ssize_t sent = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            text.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// What the server sends until it closes the connection; `wait` only keeps a server that
    /// never answers from hanging the test. `closed` tells which of the two ended the read.
    std::string ReadUntilClosed(std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        return ReadUntil({}, wait);
    }

    /// What the server sends until `marker` came (when it is not empty), the server closed the
    /// connection, or `wait` passed.
    std::string ReadUntil(std::string_view marker,
                          std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd ready{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return text;
            char buffer[16384];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) {
                closed = true;
                return text;
            }
            text.append(buffer, static_cast<std::size_t>(got));
            if (!marker.empty() && text.find(marker) != std::string::npos)
                return text;
        }
    }

    bool closed = false;

private:
    int fd_;
};

/// The status of an HTTP answer ("HTTP/1.1 400 ..."), 0 when there is none.
inline int StatusOf(std::string_view answer) {
    if (!answer.starts_with("HTTP/1.") || answer.size() < 12)
        return 0;
    return std::stoi(std::string(answer.substr(9, 3)));
}

/// The body of an HTTP answer with its length given (everything after the blank line).
inline std::string BodyOf(std::string_view answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string() : std::string(answer.substr(end + 4));
}

} // namespace e2e_test
