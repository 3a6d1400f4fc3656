#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct MHD_Connection;

namespace opdock {

class Suspensions;

/// An answer of the page's server: status, body and its type. Answers go uncompressed: on
/// loopback compressing costs far more than it saves.
struct Reply {
    int status = 200;
    std::string body;
    const char* type = "application/json; charset=utf-8";
};

/// One request between the HTTP library's calls to the server: its body as it comes, then its
/// answer, which the engine's thread (or a stop) gives while the connection is set aside.
class Exchange {
public:
    Exchange(MHD_Connection* connection, std::shared_ptr<Suspensions> suspensions, bool action)
        : begun(std::chrono::steady_clock::now()), receiving(action), connection_(connection),
          suspensions_(std::move(suspensions)) {}

    const std::chrono::steady_clock::time_point begun;
    // Touched by the library's thread only.
    bool receiving; // an action whose body is still coming
    std::string body;
    std::uint64_t received = 0;

    /// Gives the answer, unless one was given already, and wakes the connection if it was set
    /// aside waiting for it. Any thread.
    void Answer(Reply reply);
    /// From the library's thread, in the handler: sets the connection aside until the answer
    /// comes, unless it has.
    void AwaitAnswer();
    std::optional<Reply> Answered() const;

private:
    MHD_Connection* const connection_;
    const std::shared_ptr<Suspensions> suspensions_;
    mutable std::mutex mutex_;
    std::optional<Reply> reply_;
    bool suspended_ = false;
};

} // namespace opdock
