#include "app/opdock/sections/DropLine.h"

#include <algorithm>

namespace opdock {

ModuleDrop DropAtLine(std::uint64_t count, const std::vector<std::uint64_t>& dragged,
                      std::uint64_t line) {
    const auto isDragged = [&dragged](std::uint64_t row) {
        return std::find(dragged.begin(), dragged.end(), row) != dragged.end();
    };
    // Dropped before the first row that stays, at or after the line: the rule puts every dragged
    // row there, in order, from either side.
    for (std::uint64_t row = std::min(line, count); row < count; ++row)
        if (!isDragged(row))
            return {row, kDropBefore};
    // Below every row that stays. When dragged rows already follow the last of them, dropping
    // before the first of those keeps them there and brings the others after the last that stays.
    std::uint64_t end = count;
    while (end > 0 && isDragged(end - 1))
        --end;
    if (end < count)
        return {end, kDropBefore};
    // The last row stays: every dragged row is above it, where "after" holds for any set.
    return {count - 1, kDropAfter};
}

} // namespace opdock
