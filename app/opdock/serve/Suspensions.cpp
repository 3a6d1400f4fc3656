/*
 * Parks connections of the HTTP library and resumes them on the library's own thread. Wake queues
 * a connection and then writes to an eventfd; the thread polling it calls ResumeWoken, which does
 * the resuming. One mutex guards both containers and is released before each library call.
 */
#include "app/opdock/serve/Suspensions.h"

#include <microhttpd.h>

#include <cstdint>
#include <stdexcept>

#include <sys/eventfd.h>
#include <unistd.h>

namespace opdock {

Suspensions::Suspensions() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0)
        throw std::runtime_error("no event descriptor for the page server");
}

Suspensions::~Suspensions() {
    ::close(fd_);
}

void Suspensions::Suspend(MHD_Connection* connection) {
    {
        std::lock_guard lock(mutex_);
        suspended_.insert(connection);
    }
    MHD_suspend_connection(connection);
}

void Suspensions::Wake(MHD_Connection* connection) {
    {
        std::lock_guard lock(mutex_);
        woken_.push_back(connection);
    }
    Nudge();
}

void Suspensions::Nudge() {
    const std::uint64_t one = 1;
    // A full counter already makes the descriptor readable: nothing is lost if this fails.
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void Suspensions::ResumeWoken() {
    std::uint64_t count = 0;
    // Drained before the list is taken: a Wake arriving in between leaves the descriptor readable,
    // so its entry is not stranded. Non-blocking, so it returns at once when nothing was written.
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
    std::vector<MHD_Connection*> woken;
    {
        std::lock_guard lock(mutex_);
        woken.swap(woken_);
    }
    for (MHD_Connection* connection : woken) {
        // Only a connection still set aside is resumed: the library forbids resuming another.
        bool aside = false;
        {
            std::lock_guard lock(mutex_);
            // Woken twice, a connection is erased once: the second erase gives 0 and skips it.
            aside = suspended_.erase(connection) != 0;
        }
        if (aside)
            MHD_resume_connection(connection);
    }
}

bool Suspensions::ResumeAll() {
    std::unordered_set<MHD_Connection*> aside;
    {
        std::lock_guard lock(mutex_);
        aside.swap(suspended_);
        // Pending wakes are moot, since all still set aside are resumed below.
        woken_.clear();
    }
    for (MHD_Connection* connection : aside)
        MHD_resume_connection(connection);
    return !aside.empty();
}

} // namespace opdock
