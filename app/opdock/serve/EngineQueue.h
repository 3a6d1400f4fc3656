#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace opdock {

/// Tasks carried out one at a time on the thread that calls Run: the engine thread, which alone
/// owns the host and the module. Any thread may Post; a task hands its answer on itself, so no
/// thread waits on the queue.
class EngineQueue {
public:
    /// Queues work for the engine thread. If the queue stops before work begins, dropped is
    /// called instead (by the stopping thread), so whoever waits for the work always hears of
    /// it. Answers false, calling neither, once the queue has stopped. Neither may throw.
    bool Post(std::function<void()> work, std::function<void()> dropped = {});
    /// Tasks queued and not yet begun.
    std::size_t Waiting() const;
    /// Carries out tasks until Stop.
    void Run();
    /// Ends Run after the task under way and drops every task not begun: their dropped calls are
    /// made before Stop returns. Safe from any thread, more than once.
    void Stop();

private:
    struct Task {
        std::function<void()> work, dropped;
    };
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool stopped_ = false;
};

} // namespace opdock
