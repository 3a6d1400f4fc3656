#pragma once

#include <cstddef>

namespace velor {

/// Walks over fewer objects than this stay on the calling thread. Measured in
/// bench/traverse_bench.cpp; settable so the benchmark can find the crossover.
std::size_t TraverseParallelCutoff();
void SetTraverseParallelCutoff(std::size_t objects);

} // namespace velor
