#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace opdock {

/// Tasks carried out one at a time on the thread that calls Run: the engine thread, which alone
/// owns the host and the module. Any thread may Call; it waits for the task's answer.
class EngineQueue {
public:
    /// A task given after Stop, or left undone by it.
    class Stopped : public std::runtime_error {
    public:
        Stopped() : std::runtime_error("the server is stopping") {}
    };

    /// Runs task on the engine thread and answers what it answered; rethrows what it threw.
    template <class Task> std::invoke_result_t<Task> Call(Task task) {
        using Result = std::invoke_result_t<Task>;
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> answer = packaged->get_future();
        {
            std::lock_guard lock(mutex_);
            if (stopped_)
                throw Stopped();
            tasks_.push_back([packaged] { (*packaged)(); });
        }
        ready_.notify_one();
        try {
            return answer.get();
        } catch (const std::future_error&) {
            throw Stopped(); // dropped by Stop before it ran
        }
    }

    /// Carries out tasks until Stop; the tasks left then are dropped (their callers hear Stopped).
    void Run();
    /// Ends Run after the task under way; safe from any thread, more than once.
    void Stop();

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    bool stopped_ = false;
};

} // namespace opdock
