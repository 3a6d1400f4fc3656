#include "app/opdock/serve/EngineQueue.h"

namespace opdock {

void EngineQueue::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopped_ || !tasks_.empty(); });
            if (stopped_)
                break;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
    // A dropped packaged task breaks its promise: the waiting caller gets future_error, which
    // the server answers as a stop. Drop them outside the lock.
    std::deque<std::function<void()>> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(tasks_);
    }
}

void EngineQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    ready_.notify_all();
}

} // namespace opdock
