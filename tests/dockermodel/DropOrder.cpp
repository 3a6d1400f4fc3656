/*
 * Parts the rows into the selected block and the rest, both in list order, and inserts the block
 * at the drop line.
 */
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
    const std::size_t line = target + (above ? 0 : 1);
    const auto place = static_cast<std::size_t>(
        std::count_if(rest.begin(), rest.end(), [&](std::size_t row) { return row < line; }));
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(place), block.begin(), block.end());
    return rest;
}

} // namespace dockermodel
