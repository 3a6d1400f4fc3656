#include "app/opdock/serve/EventHub.h"

#include <algorithm>

namespace opdock {

std::optional<std::string> EventHub::Listener::Next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, wait, [this] { return !open_ || !frames_.empty(); });
    if (!open_ || frames_.empty())
        return std::nullopt;
    std::string frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

bool EventHub::Listener::Open() const {
    std::lock_guard lock(mutex_);
    return open_;
}

std::shared_ptr<EventHub::Listener> EventHub::Listen() {
    auto listener = std::make_shared<Listener>();
    std::lock_guard lock(mutex_);
    if (closed_)
        listener->open_ = false;
    else
        listeners_.push_back(listener);
    return listener;
}

void EventHub::Forget(const std::shared_ptr<Listener>& listener) {
    std::lock_guard lock(mutex_);
    std::erase(listeners_, listener);
}

void EventHub::Publish(const std::string& name, const std::string& data) {
    const std::string frame = "event: " + name + "\ndata: " + data + "\n\n";
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [&frame](const std::shared_ptr<Listener>& listener) {
        std::lock_guard held(listener->mutex_);
        if (listener->frames_.size() >= kMostPending)
            listener->open_ = false;
        else
            listener->frames_.push_back(frame);
        listener->ready_.notify_one();
        return !listener->open_;
    });
}

void EventHub::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (const auto& listener : listeners_) {
        std::lock_guard held(listener->mutex_);
        listener->open_ = false;
        listener->ready_.notify_one();
    }
    listeners_.clear();
}

} // namespace opdock
