#pragma once

#include <cstdint>
#include <vector>

namespace opdock {

/// A drop as the effects list's module takes it: the row under the pointer and the drop position
/// code written through "OnDropPosition".
struct ModuleDrop {
    std::uint64_t row = 0;
    std::int32_t position = 0;
};

/// The module's drop position codes: before the row under the pointer, after it.
inline constexpr std::int32_t kDropBefore = 3;
inline constexpr std::int32_t kDropAfter = 1;

/// The module's rule puts a downward drop before or after its row as the code says, but an upward
/// one always before it, and a set of rows from both sides of an "after" row out of order. So the
/// host maps the line a person sees (0: above the first of count rows, count: below the last)
/// to a row and code that land the dragged rows, in their order, exactly there.
ModuleDrop DropAtLine(std::uint64_t count, const std::vector<std::uint64_t>& dragged,
                      std::uint64_t line);

} // namespace opdock
