#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace opdock {

/// Hands each published event to every listening page (one Server-Sent Events stream each).
/// A listener that falls too far behind is dropped rather than let memory grow without end.
/// Nothing here waits: a listener is told through its wake call that it has something to take.
class EventHub {
public:
    class Listener {
    public:
        /// The next frame ("event: NAME\ndata: JSON\n\n", or a keep-alive comment), if any.
        std::optional<std::string> Take();
        /// False once the listener was dropped or the hub closed.
        bool Open() const;
        /// Called, with no lock of the hub's held, whenever a frame comes or the listener
        /// closes; set once, before the listener is handed frames.
        void OnReady(std::function<void()> wake);

    private:
        friend class EventHub;
        mutable std::mutex mutex_;
        std::deque<std::string> frames_;
        std::function<void()> wake_;
        bool open_ = true;
    };

    /// Frames a listener may hold before it is dropped.
    static constexpr std::size_t kMostPending = 4096;

    std::shared_ptr<Listener> Listen();
    void Forget(const std::shared_ptr<Listener>& listener);
    /// Sends "event: name" with data, a line of JSON, to every listener.
    void Publish(const std::string& name, const std::string& data);
    /// Gives every listener with nothing to send a comment line, which finds pages that went away.
    void Ping();
    /// Ends every stream: the server is stopping.
    void Close();

private:
    /// Offers frame to every listener (to those holding nothing, when idleOnly), dropping the
    /// ones too far behind, then wakes them.
    void Offer(const std::string& frame, bool idleOnly);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    bool closed_ = false;
};

} // namespace opdock
