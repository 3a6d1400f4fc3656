#pragma once

#include <mutex>
#include <unordered_set>
#include <vector>

struct MHD_Connection;

namespace opdock {

/// The connections set aside (suspended) until their answer, or an event, comes. Every call into
/// the HTTP library is made on the one thread that runs it; other threads only ask for a
/// connection to be woken, and the descriptor WakeFd becomes readable to bring that thread round
/// to resume it.
class Suspensions {
public:
    Suspensions();
    ~Suspensions();
    Suspensions(const Suspensions&) = delete;
    Suspensions& operator=(const Suspensions&) = delete;

    /// The library's thread, in a callback for connection: sets it aside.
    void Suspend(MHD_Connection* connection);
    /// Any thread: asks for connection to be resumed, if it is still set aside then.
    void Wake(MHD_Connection* connection);
    /// Any thread: brings the library's thread round, with nothing to resume.
    void Nudge();

    /// Readable while there is something for the library's thread to do.
    int WakeFd() const { return fd_; }
    /// The library's thread: resumes the connections woken.
    void ResumeWoken();
    /// The library's thread: resumes every connection still set aside, as the library may not
    /// stop while one is; answers whether there was one.
    bool ResumeAll();

private:
    const int fd_;
    std::mutex mutex_;
    std::unordered_set<MHD_Connection*> suspended_;
    std::vector<MHD_Connection*> woken_;
};

} // namespace opdock
