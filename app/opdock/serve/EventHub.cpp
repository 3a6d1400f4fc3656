/*
 * Turns each event into one text frame and copies it onto the queue of every registered listener,
 * from which a stream takes frames one by one. The hub's lock is taken before a listener's, never
 * the other way round. Wake calls are collected under those locks and made after both are
 * released.
 */
#include "app/opdock/serve/EventHub.h"

#include <algorithm>

namespace opdock {
namespace {

// Wakes are called with no lock held: a wake takes its stream's lock, under which the stream
// takes frames (and so the listener's lock).
void Wake(const std::vector<std::function<void()>>& wakes) {
    for (const auto& wake : wakes)
        if (wake)
            wake();
}

} // namespace

std::optional<std::string> EventHub::Listener::Take() {
    std::lock_guard lock(mutex_);
    // Once the listener is closed, frames still queued are no longer handed out.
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

void EventHub::Listener::OnReady(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::shared_ptr<EventHub::Listener> EventHub::Listen() {
    auto listener = std::make_shared<Listener>();
    std::lock_guard lock(mutex_);
    // After Close a new listener starts closed and unlisted, so its stream can end instead of
    // waiting for a wake that would never come.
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
    Offer("event: " + name + "\ndata: " + data + "\n\n", false);
}

void EventHub::Ping() {
    Offer(": still here\n\n", true);
}

void EventHub::Offer(const std::string& frame, bool idleOnly) {
    std::vector<std::function<void()>> wakes;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [&](const std::shared_ptr<Listener>& listener) {
            std::lock_guard held(listener->mutex_);
            // Frames already waiting make a keep-alive needless, so this listener is kept and not
            // woken.
            if (idleOnly && !listener->frames_.empty())
                return false;
            // With 4096 frames held, the next one closes the listener instead of being queued; it
            // is still woken, so that its stream notices.
            if (listener->frames_.size() >= kMostPending)
                listener->open_ = false;
            else
                listener->frames_.push_back(frame);
            wakes.push_back(listener->wake_);
            return !listener->open_;
        });
    }
    Wake(wakes);
}

void EventHub::Close() {
    std::vector<std::function<void()>> wakes;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (const auto& listener : listeners_) {
            std::lock_guard held(listener->mutex_);
            listener->open_ = false;
            wakes.push_back(listener->wake_);
        }
        listeners_.clear();
    }
    Wake(wakes);
}

} // namespace opdock
