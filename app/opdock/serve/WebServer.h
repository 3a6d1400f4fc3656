#pragma once

#include <memory>
#include <string>

namespace opdock {

class DockerPage;
class EngineQueue;
class EventHub;

/// The page's HTTP server on 127.0.0.1: serves the embedded page, the view, the icons and the
/// event stream, and takes the page's actions. Refuses every request without the run's token or
/// with another site's Host or Origin. Its threads never touch the page: every request that reads
/// or changes the docker is a task on the engine's queue.
class WebServer {
public:
    WebServer(EngineQueue& engine, DockerPage& page, EventHub& events, std::string token);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Binds 127.0.0.1:port (0: any free port) and answers the port bound; throws
    /// std::runtime_error when the port cannot be had.
    int Bind(int port);
    /// Serves until Stop.
    void Listen();
    /// Ends Listen and every event stream, also when Listen has not begun yet; safe from any
    /// thread, more than once.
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
