/*
 * Keeps one deadline per connection, set when it opens and again after each request, and moved to
 * the end of time while a request is under way; Cut shuts down the sockets whose deadline has
 * passed.
 */
#include "app/opdock/serve/HeaderDeadlines.h"

#include <sys/socket.h>

namespace opdock {

void HeaderDeadlines::Opened(MHD_Connection* connection, int fd) {
    due_[connection] = {fd, Clock::now() + allowed_};
}

void HeaderDeadlines::HeadersIn(MHD_Connection* connection) {
    if (auto found = due_.find(connection); found != due_.end())
        found->second.by = Clock::time_point::max();
}

void HeaderDeadlines::RequestEnded(MHD_Connection* connection) {
    if (auto found = due_.find(connection); found != due_.end())
        found->second.by = Clock::now() + allowed_;
}

void HeaderDeadlines::Closed(MHD_Connection* connection) {
    due_.erase(connection);
}

int HeaderDeadlines::Cut() {
    const Clock::time_point now = Clock::now();
    int cut = 0;
    for (auto& [connection, due] : due_)
        if (due.by <= now) {
            ::shutdown(due.fd, SHUT_RDWR);
            // The entry stays until Closed, but later calls no longer match it or count it again.
            due.by = Clock::time_point::max();
            ++cut;
        }
    return cut;
}

} // namespace opdock
