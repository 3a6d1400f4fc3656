#pragma once

#include <chrono>
#include <unordered_map>

struct MHD_Connection;

namespace opdock {

/// When each connection's next request must have its headers in. The HTTP library times out
/// only a connection that sends nothing; one that drips a byte a second would keep its place
/// for hours. Cut ends such a connection by shutting its socket down, which the library's thread
/// then sees and closes as any connection that went away. Every call comes from the library's
/// thread, which alone closes sockets: a socket is still its connection's until Closed.
class HeaderDeadlines {
public:
    using Clock = std::chrono::steady_clock;

    explicit HeaderDeadlines(Clock::duration allowed) : allowed_(allowed) {}

    /// A connection came, on socket fd: its first request's headers are due.
    void Opened(MHD_Connection* connection, int fd);
    /// Its request's headers are in: nothing is due until the request ends.
    void HeadersIn(MHD_Connection* connection);
    /// Its request ended: the next one's headers are due.
    void RequestEnded(MHD_Connection* connection);
    /// The library is closing it, and then its socket.
    void Closed(MHD_Connection* connection);
    /// Shuts down the socket of every connection past its deadline; answers how many.
    int Cut();

private:
    struct Due {
        int fd;
        Clock::time_point by;
    };
    const Clock::duration allowed_;
    std::unordered_map<MHD_Connection*, Due> due_;
};

} // namespace opdock
