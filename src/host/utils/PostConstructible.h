#pragma once

#include <functional>
#include <vector>

namespace VlrUtils {

/// An object whose set-up finishes after construction, once its most derived type is complete:
/// constructors queue steps, and the creator calls PostConstruct() to run them, in order, once.
class PostConstructible {
public:
    PostConstructible() = default;
    // A copy is already set up: it never runs the original's steps again.
    PostConstructible(const PostConstructible&) {}
    PostConstructible(PostConstructible&&) noexcept {}
    PostConstructible& operator=(const PostConstructible&) { return *this; }
    PostConstructible& operator=(PostConstructible&&) noexcept { return *this; }
    virtual ~PostConstructible() = default;

    /// Runs the queued steps in the order they were queued; later calls do nothing.
    virtual void PostConstruct() {
        auto steps = std::move(steps_);
        steps_.clear();
        for (auto& step : steps)
            step();
    }

protected:
    void CallOnPostConstruct(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    std::vector<std::function<void()>> steps_;
};

} // namespace VlrUtils
