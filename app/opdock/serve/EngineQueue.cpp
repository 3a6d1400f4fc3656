/*
 * Passes closures from the posting threads to the one thread inside Run, with one mutex guarding
 * both the queue and the stop flag. Closures are called with that mutex released, so a task may
 * itself post.
 */
#include "app/opdock/serve/EngineQueue.h"

#include <utility>

namespace opdock {

bool EngineQueue::Post(std::function<void()> work, std::function<void()> dropped) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return false;
        tasks_.push_back({std::move(work), std::move(dropped)});
    }
    ready_.notify_one();
    return true;
}

std::size_t EngineQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void EngineQueue::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopped_ || !tasks_.empty(); });
            // Tested before the queue is looked at, so tasks still waiting are left for Stop to
            // drop, not begun.
            if (stopped_)
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task.work();
    }
}

void EngineQueue::Stop() {
    std::deque<Task> left;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        left.swap(tasks_);
    }
    ready_.notify_all();
    // Outside the lock: a dropped call may post nothing more, but it may take locks of its own.
    for (Task& task : left)
        if (task.dropped)
            task.dropped();
}

} // namespace opdock
