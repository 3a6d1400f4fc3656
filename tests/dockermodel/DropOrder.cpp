#include "dockermodel/DropOrder.h"

#include <algorithm>
#include <numeric>

namespace dockermodel {

std::vector<std::size_t> OrderAfterDrop(std::size_t count,
                                        const std::vector<std::size_t>& selection,
                                        std::size_t target, bool above) {
    std::vector<std::size_t> block, rest;
    for (std::size_t row = 0; row < count; ++row)
        (std::find(selection.begin(), selection.end(), row) != selection.end() ? block : rest)
            .push_back(row);
    if (block.empty() || target >= count) {
        std::vector<std::size_t> same(count);
        std::iota(same.begin(), same.end(), std::size_t{0});
        return same;
    }
    const auto fromAbove = static_cast<std::size_t>(
        std::count_if(block.begin(), block.end(), [&](std::size_t row) { return row < target; }));
    const bool targetMoves = std::find(block.begin(), block.end(), target) != block.end();
    const bool before = above || fromAbove == 0 || targetMoves;
    const std::size_t place = target - fromAbove + (before ? 0 : 1);
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(std::min(place, rest.size())),
                block.begin(), block.end());
    return rest;
}

} // namespace dockermodel
