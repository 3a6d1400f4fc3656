#pragma once

namespace opdock {

/// The default session, carried inside the program (samples/default-session.ops).
extern const char* const kDefaultSession;
/// The drawing the default session walks through (samples/default.json).
extern const char* const kDefaultDrawing;

} // namespace opdock
