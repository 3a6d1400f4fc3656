#pragma once

#include "app/opdock/serve/EventHub.h"

#include <functional>
#include <memory>

struct MHD_Connection;
struct MHD_Response;

namespace opdock {

class Suspensions;

/// The response of one page's Server-Sent Events stream: it writes what the page's listener is
/// handed and, with nothing to write, suspends its connection (holding no thread) until the
/// listener wakes it. The stream ends when the listener closes. `ended` is called once, when the
/// HTTP library is done with the response. The caller queues the response and destroys its
/// handle, as with any other; nullptr (and no `ended`) when the library has no memory for it.
MHD_Response* MakeEventStream(MHD_Connection* connection, std::shared_ptr<Suspensions> suspensions,
                              std::shared_ptr<EventHub::Listener> listener,
                              std::function<void()> ended);

} // namespace opdock
