/*
 * Feeds one listener's frames to the HTTP library through a pull callback. Write copies out the
 * current frame in pieces, takes the next when that is used up, and suspends the connection when
 * there is none. The listener's wake call then clears the suspended flag and resumes it. The
 * stream lives as long as the library's response holds it; after Release, later wakes do nothing.
 */
#include "app/opdock/serve/EventStream.h"

#include "app/opdock/serve/Suspensions.h"

#include <microhttpd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace opdock {
namespace {

struct Stream {
    MHD_Connection* connection;
    std::shared_ptr<Suspensions> suspensions;
    std::shared_ptr<EventHub::Listener> listener;
    std::function<void()> ended;
    std::mutex mutex;
    std::string frame; // being written, from offset on
    std::size_t offset = 0;
    bool started = false;
    // Set aside by the library's thread when there is nothing to write; whoever clears it owes
    // the connection its wake. A connection set aside stays valid until then.
    bool suspended = false;
};

ssize_t Write(void* cls, std::uint64_t, char* buffer, std::size_t most) {
    Stream& stream = **static_cast<std::shared_ptr<Stream>*>(cls);
    std::lock_guard lock(stream.mutex);
    if (stream.offset == stream.frame.size()) {
        stream.frame.clear();
        stream.offset = 0;
        if (!stream.started) {
            stream.started = true;
            stream.frame = ": listening\n\n";
        } else if (auto next = stream.listener->Take()) {
            stream.frame = std::move(*next);
        } else if (!stream.listener->Open()) {
            return MHD_CONTENT_READER_END_OF_STREAM;
        } else {
            // Under the lock, so a wake cannot come between finding nothing and suspending.
            stream.suspended = true;
            stream.suspensions->Suspend(stream.connection);
            // Zero means no bytes yet, not the end: the library asks again once the connection is
            // resumed.
            return 0;
        }
    }
    // A frame longer than the buffer goes out over several calls: 10000 bytes with room for 4096
    // leave as 4096, 4096 and 1808.
    const std::size_t size = std::min(most, stream.frame.size() - stream.offset);
    std::memcpy(buffer, stream.frame.data() + stream.offset, size);
    stream.offset += size;
    return static_cast<ssize_t>(size);
}

void Release(void* cls) {
    auto* stream = static_cast<std::shared_ptr<Stream>*>(cls);
    (*stream)->ended();
    delete stream;
}

} // namespace

MHD_Response* MakeEventStream(MHD_Connection* connection, std::shared_ptr<Suspensions> suspensions,
                              std::shared_ptr<EventHub::Listener> listener,
                              std::function<void()> ended) {
    auto stream = std::make_shared<Stream>();
    stream->connection = connection;
    stream->suspensions = std::move(suspensions);
    stream->listener = listener;
    stream->ended = std::move(ended);
    // Held weakly: the stream owns the listener and the listener owns this call, so a strong
    // pointer would keep both alive.
    listener->OnReady([weak = std::weak_ptr<Stream>(stream)] {
        const std::shared_ptr<Stream> stream = weak.lock();
        if (!stream)
            return;
        bool resume = false;
        {
            std::lock_guard lock(stream->mutex);
            // Only the call that finds the flag set resumes, so two wakes cannot resume one
            // suspension twice.
            resume = std::exchange(stream->suspended, false);
        }
        if (resume)
            stream->suspensions->Wake(stream->connection);
    });
    auto* held = new std::shared_ptr<Stream>(stream);
    MHD_Response* response =
        MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &Write, held, &Release);
    // Without a response Release is never called, so the holder is freed here.
    if (!response)
        delete held;
    return response;
}

} // namespace opdock
