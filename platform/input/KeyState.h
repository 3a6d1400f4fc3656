#pragma once

namespace velor::input {

/// Presses or releases a virtual key for what GetKeyContext reports from then on.
void SetKeyDown(int virtualKey, bool down);
/// Releases every key.
void ReleaseAllKeys();

} // namespace velor::input
