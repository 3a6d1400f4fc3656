#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace opdock {

class DockerPage;
class EngineQueue;
class EventHub;

/// The page's HTTP server on 127.0.0.1: serves the embedded page, the view, the icons and the
/// event stream, and takes the page's actions, all under a prefix of the run's own (`/s/SECRET/`,
/// where the first visit leads) that the token's cookie is confined to. Refuses every request
/// without the run's token, outside the prefix, or with another site's Host or Origin. One thread,
/// Listen's, polls every connection and never touches the page: every request that reads or changes
/// the docker is a task on the engine's queue, its connection set aside until the answer comes.
/// What one connection may hold is bounded before any token is looked at: its headers' memory, its
/// body, its time.
class WebServer {
public:
    WebServer(EngineQueue& engine, DockerPage& page, EventHub& events, std::string token);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Binds 127.0.0.1:port (0: any free port), never sharing it, and answers the port bound.
    /// Throws std::runtime_error when the port cannot be had.
    int Bind(int port);
    /// Serves until Stop; then the answers already given go out (for a moment at most) and
    /// every connection is closed.
    void Listen();
    /// Answers every request still waiting 503, ends every event stream and ends Listen, also
    /// when Listen has not begun yet; safe from any thread, more than once.
    void Stop();

    /// The largest body an action may have.
    static constexpr std::size_t kMostBody = 64 * 1024;

private:
    struct Routes;
    std::unique_ptr<Routes> routes_;
};

/// A random token of 32 hexadecimal digits from the kernel's generator.
std::string MakeToken();

} // namespace opdock
