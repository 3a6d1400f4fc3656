#include "app/opdock/serve/Exchange.h"

#include "app/opdock/serve/Suspensions.h"

#include <utility>

namespace opdock {

void Exchange::Answer(Reply reply) {
    bool resume = false;
    {
        std::lock_guard lock(mutex_);
        if (reply_)
            return;
        reply_ = std::move(reply);
        resume = std::exchange(suspended_, false);
    }
    // A connection set aside stays valid until it is resumed, and only this wakes it.
    if (resume)
        suspensions_->Wake(connection_);
}

void Exchange::AwaitAnswer() {
    // Under the lock, so an answer cannot come between finding none and suspending.
    std::lock_guard lock(mutex_);
    if (!reply_) {
        suspended_ = true;
        suspensions_->Suspend(connection_);
    }
}

std::optional<Reply> Exchange::Answered() const {
    std::lock_guard lock(mutex_);
    return reply_;
}

} // namespace opdock
