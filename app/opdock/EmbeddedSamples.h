#pragma once

namespace opdock {

/// The default session, carried inside the program (samples/default-session.ops).
extern const char* const kDefaultSession;

} // namespace opdock
