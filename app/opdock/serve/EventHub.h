#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace opdock {

/// Hands each published event to every listening page (one Server-Sent Events stream each).
/// A listener that falls too far behind is dropped rather than let memory grow without end.
class EventHub {
public:
    class Listener {
    public:
        /// The next event's frame ("event: NAME\ndata: JSON\n\n"); nothing when none came within
        /// the wait, or when the listener was dropped or the hub closed (then Open is false).
        std::optional<std::string> Next(std::chrono::milliseconds wait);
        bool Open() const;

    private:
        friend class EventHub;
        mutable std::mutex mutex_;
        std::condition_variable ready_;
        std::deque<std::string> frames_;
        bool open_ = true;
    };

    /// Frames a listener may hold before it is dropped.
    static constexpr std::size_t kMostPending = 4096;

    std::shared_ptr<Listener> Listen();
    void Forget(const std::shared_ptr<Listener>& listener);
    /// Sends "event: name" with data, a line of JSON, to every listener.
    void Publish(const std::string& name, const std::string& data);
    /// Ends every stream: the server is stopping.
    void Close();

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Listener>> listeners_;
    bool closed_ = false;
};

} // namespace opdock
