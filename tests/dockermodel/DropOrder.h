#pragma once

#include <cstddef>
#include <vector>

namespace dockermodel {

/// Where the effects list puts its rows when the selected ones are dropped on row `target`,
/// above it or below it: the old positions of the rows, top first. The selected rows move as
/// one block, in their order in the list, to the line the drop was drawn at (above the row, or
/// below it), whichever way they move.
std::vector<std::size_t> OrderAfterDrop(std::size_t count,
                                        const std::vector<std::size_t>& selection,
                                        std::size_t target, bool above);

} // namespace dockermodel
