#pragma once

#include <cstddef>

namespace bench {

/// Bytes live on the heap now, as this program's operator new counts them.
std::size_t HeapLive();
/// The most that was live since the last ResetHeapPeak.
std::size_t HeapPeak();
/// Starts a new peak from what is live now.
void ResetHeapPeak();

} // namespace bench
